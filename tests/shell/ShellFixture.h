// A running application object with the main window built, as after the first Start command.
#pragma once

#include <gtest/gtest.h>

#include "platform/controls/Registration.h"
#include "platform/ui/Application.h"
#include "shell/multi1.h"
#include "support/Form1Access.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterControlClasses();
        FLive = TObject::LiveCount();
        Application = Ref<TApplication>(new TApplication());
        Application->Create(nullptr);
        Application->CreateRegisteredForms();  // from now on CreateForm creates at once
    }
    void TearDown() override {
        Ref<TApplication> app = std::move(Application);
        app->DisposeOf();
        app = nullptr;
        Form1 = nullptr;
        EXPECT_EQ(TObject::LiveCount(), FLive) << "objects leaked";
    }
    TForm1& MainWindow() {
        if (!Form1) Application->CreateForm(&TForm1::ClassInfo, Form1);
        return *Form1;
    }
    TForm* Shown() { return TForm1Access::ActiveForm(MainWindow()).Get(); }

private:
    std::size_t FLive = 0;
};

// The tests' one way into the main window's private screen state (TForm1 befriends this struct).
#pragma once

#include "shell/multi1.h"

struct TForm1Access {
    static void FormOpen(TForm1& form, TComponentClass cls) { form.FormOpen(cls); }
    static const Ref<TForm>& ActiveForm(const TForm1& form) { return form.FActiveForm; }
};

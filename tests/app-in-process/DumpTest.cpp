// The state report: each control writes its own fields, in a fixed order, between the fields every
// control has and its children; a control the report has never heard of writes its own as well.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/android/Dump.h"
#include "platform/rtl/Json.h"
#include "shell/multi1.h"
#include "support/AppHarness.h"

namespace {

constexpr THarnessDevice Phone{};
constexpr THarnessDevice DockedTablet{1600, 2560, 320, false, false, TScreenOrientation::Landscape};

// The text of the node called `name`, from its "visible" field up to its "children".
std::string StateText(const std::string& dump, const std::string& name) {
    const size_t node = dump.find("\"name\":\"" + name + "\",");
    if (node == std::string::npos) return "no node " + name;
    const size_t from = dump.find("\"visible\":", node);
    const size_t to = dump.find("\"children\":", from);
    return dump.substr(from, to - from);
}

struct TDumpCase {
    const char* State;
    THarnessDevice Device;
    std::function<void(TAppHarness&)> Reach;
    const char* Node;
    const char* Expected;
};

void Nothing(TAppHarness&) {}
void Opening(TAppHarness& app) {
    app.Tap(29, 29);
    app.Wait(75);
}
void Closing(TAppHarness& app) {
    app.Tap(29, 29);
    app.Wait(300);
    app.Tap(350, 500);
    app.Wait(75);
}
// The drawer open and a finger held on its third entry past the hold time.
void EntryHeld(TAppHarness& app) {
    app.Tap(29, 29);
    app.Wait(300);
    app.Down(100, 110);
    app.Wait(300);
}
void ButtonDown(TAppHarness& app) {
    app.Down(29, 29);
    app.Wait(20);
}

const TDumpCase Cases[] = {
    {"closed", Phone, Nothing, "MultiView1", R"("visible":false,"presentation":"drawer","state":"closed",)"},
    {"opening", Phone, Opening, "MultiView1", R"("visible":true,"presentation":"drawer","state":"opening",)"},
    {"closing", Phone, Closing, "MultiView1", R"("visible":true,"presentation":"drawer","state":"closing",)"},
    {"docked", DockedTablet, Nothing, "MultiView1", R"("visible":true,"presentation":"docked","state":"open",)"},
    {"closed", Phone, Nothing, "ToolBar1", R"("visible":true,)"},
    {"closed", Phone, Nothing, "Button1", R"("visible":true,"text":"Button1","pressed":false,)"},
    {"button down", Phone, ButtonDown, "Button1", R"("visible":true,"text":"Button1","pressed":true,)"},
    {"docked", DockedTablet, Nothing, "Button1", R"("visible":false,"text":"Button1","pressed":false,)"},
    {"closed", Phone, Nothing, "ListBox1", R"("visible":true,"itemIndex":-1,)"},
    {"entry held", Phone, EntryHeld, "ListBox1", R"("visible":true,"itemIndex":2,)"},
    {"closed", Phone, Nothing, "ListBoxItem3", R"("visible":true,"text":"Menu 3","pressed":false,"selected":false,)"},
    {"entry held", Phone, EntryHeld, "ListBoxItem3",
     R"("visible":true,"text":"Menu 3","pressed":true,"selected":true,)"},
};

TEST(Dump, EachControlWritesItsOwnStateInItsOrder) {
    for (const TDumpCase& c : Cases) {
        SCOPED_TRACE(std::string(c.State) + ", " + c.Node);
        TAppHarness app(c.Device);
        c.Reach(app);
        EXPECT_EQ(StateText(DumpJson(app.Device(), &app.Window(), "tree"), c.Node), c.Expected);
    }
}

// A control of the app's own: the report knows nothing of it, yet shows its state.
class TGauge : public TControl {
    DECLARE_CLASS()
public:
    int Level = 3;
    void DumpState(TJsonWriter& json) const override { json.Field("level", Level).Field("unit", "bar"); }
};
const TClass TGauge::ClassInfo{"TGauge", &TControl::ClassInfo, &NewObject<TGauge>};

TEST(Dump, AControlUnknownToTheReportWritesItsOwnState) {
    TAppHarness app;
    TForm1& form = app.MainWindow();
    Ref<TGauge> gauge = As<TGauge>(TComponent::CreateInstance(TGauge::ClassInfo, &form));
    gauge->SetName("Gauge1");
    form.Layoutprincipal->AddObject(gauge.Get());
    const std::string dump = DumpJson(app.Device(), &app.Window(), "tree");
    EXPECT_NE(dump.find(R"("class":"TGauge","name":"Gauge1",)"), std::string::npos) << dump;
    EXPECT_EQ(StateText(dump, "Gauge1"), R"("visible":true,"level":3,"unit":"bar",)");
}

}  // namespace

#include "shell/multi1.h"

#include <string>

#include "platform/rtl/Modules.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/Resources.h"
#include "platform/ui/Application.h"
#include "screens/lycliente.h"
#include "screens/lyempleados.h"
#include "screens/lyempresa.h"

KEEP_DESIGN(multi1);

namespace {
constexpr TPublishedField Fields[] = {
    PUBLISHED_FIELD(TForm1, MultiView1),      PUBLISHED_FIELD(TForm1, Base),
    PUBLISHED_FIELD(TForm1, Layoutprincipal), PUBLISHED_FIELD(TForm1, ToolBar1),
    PUBLISHED_FIELD(TForm1, Button1),         PUBLISHED_FIELD(TForm1, ListBox1),
    PUBLISHED_FIELD(TForm1, ListBoxItem1),    PUBLISHED_FIELD(TForm1, ListBoxItem2),
    PUBLISHED_FIELD(TForm1, ListBoxItem3),
};
constexpr TPublishedMethod Methods[] = {
    PUBLISHED_METHOD(TForm1, ListBoxItem1Click),
    PUBLISHED_METHOD(TForm1, ListBoxItem2Click),
    PUBLISHED_METHOD(TForm1, ListBoxItem3Click),
};
TModuleCounter Counter;
}  // namespace

const TClass TForm1::ClassInfo{"TForm1", &TForm::ClassInfo, &NewObject<TForm1>, {}, Fields, Methods};

Ref<TForm1> Form1;

void TForm1::ListBoxItem1Click(TObject* Sender) {
    Ref<TObject> sender(Sender);
    FormOpen(&Tempresa::ClassInfo);
}

void TForm1::ListBoxItem2Click(TObject* Sender) {
    Ref<TObject> sender(Sender);
    FormOpen(&Tcliente::ClassInfo);
}

void TForm1::ListBoxItem3Click(TObject* Sender) {
    Ref<TObject> sender(Sender);
    FormOpen(&Templeados::ClassInfo);
}

void TForm1::FormOpen(TComponentClass aForm) {
    // A screen is known by its class's name: a class of the same name counts as the screen shown.
    bool shown = false;
    if (FActiveForm) {
        std::string activeName = FActiveForm->ClassName();
        std::string wantedName = aForm->Name();
        shown = activeName == wantedName;
    }
    if (!shown) {
        // Empty the host from the last control to the first, so that each index stays inside the
        // shrinking list; the count is read once, the list afresh in each pass.
        const int32_t count = Layoutprincipal->ControlsCount();
        for (int32_t i = count - 1; i >= 0; --i) {
            Ref<TControl> control = Layoutprincipal->Controls(i);
            Layoutprincipal->RemoveObject(control.Get());
        }
        // The old screen goes before the new one is made.
        ::DisposeOf(FActiveForm);
        FActiveForm = nullptr;
        Application->CreateForm(aForm, FActiveForm);
        // The content layout moves into the host; a form without one leaves the host empty.
        Ref<TComponent> content = FActiveForm->FindComponent("Layouthijo");
        Layoutprincipal->AddObject(content.Get());
    }
    MultiView1->HideMaster();
}

namespace multi1 {
void Initialization() {
    Counter.Initialization([] {});
}
void Finalization() {
    Counter.Finalization([] { Form1 = nullptr; });
}
}  // namespace multi1

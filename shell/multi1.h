// The main window: toolbar with the drawer button, the drawer with the menu, and the host layout
// that shows the chosen screen.
#pragma once

#include "platform/controls/Button.h"
#include "platform/controls/Layout.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListBoxItem.h"
#include "platform/controls/MultiView.h"
#include "platform/controls/ToolBar.h"
#include "platform/ui/Form.h"

class TForm1 : public TForm {
    DECLARE_CLASS()
public:
    // Published: the form loader sets the fields and binds the handlers by name.
    Ref<TMultiView> MultiView1;
    Ref<TLayout> Base;
    Ref<TLayout> Layoutprincipal;
    Ref<TToolBar> ToolBar1;
    Ref<TButton> Button1;
    Ref<TListBox> ListBox1;
    Ref<TListBoxItem> ListBoxItem1;
    Ref<TListBoxItem> ListBoxItem2;
    Ref<TListBoxItem> ListBoxItem3;
    void ListBoxItem1Click(TObject* Sender);
    void ListBoxItem2Click(TObject* Sender);
    void ListBoxItem3Click(TObject* Sender);

private:
    // The screen form now shown; empty until the first menu choice.
    Ref<TForm> FActiveForm;
    // Shows the screen of the given class in the host layout and closes the drawer.
    void FormOpen(TComponentClass aForm);

    friend struct TForm1Access;  // tests open screens and look at the shown one (tests/support)
};

extern Ref<TForm1> Form1;

namespace multi1 {
void Initialization();
void Finalization();
}  // namespace multi1

/*
 * Enters the control classes into the class registry and takes them out again, both from one
 * table.
 */
#include "platform/controls/Registration.h"

#include "platform/controls/Button.h"
#include "platform/controls/Layout.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListBoxItem.h"
#include "platform/controls/MultiView.h"
#include "platform/controls/ToolBar.h"

namespace {
// A control missing here cannot be found by name through TClassRegistry. Registering twice does no
// harm, since the registry skips known descriptors.
const TClass* const ControlClasses[] = {
    &TLayout::ClassInfo,  &TToolBar::ClassInfo,     &TButton::ClassInfo,
    &TListBox::ClassInfo, &TListBoxItem::ClassInfo, &TMultiView::ClassInfo,
};
}  // namespace

void RegisterControlClasses() {
    for (const TClass* cls : ControlClasses) TClassRegistry::Register(*cls);
}

void UnregisterControlClasses() {
    for (const TClass* cls : ControlClasses) TClassRegistry::Unregister(*cls);
}

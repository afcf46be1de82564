/*
 * Defines a bar aligned to its parent's top, with a height fixed by its style.
 */
#include "platform/controls/ToolBar.h"

#include "platform/style/AndroidStyle.h"

const TClass TToolBar::ClassInfo{"TToolBar", &TControl::ClassInfo, &NewObject<TToolBar>};

void TToolBar::Create(TComponent* owner) {
    TControl::Create(owner);
    SetAlign(TAlignLayout::Top);
}

TSizeF TToolBar::DefaultSize() const { return {100, AndroidStyle::ToolBarHeight}; }

std::string TToolBar::DefaultStyleName() const { return std::string(AndroidStyle::ToolBarStyleName); }

// toolbarstyle gives every toolbar its height.
void TToolBar::ConstrainSize(float&, float& height) const {
    // Overrides any requested height, but only under the default style; with another style the
    // height stays as given.
    if (ResolvedStyleLookup() == AndroidStyle::ToolBarStyleName) height = AndroidStyle::ToolBarHeight;
}

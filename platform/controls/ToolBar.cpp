#include "platform/controls/ToolBar.h"

#include "platform/style/Painters.h"

const TClass TToolBar::ClassInfo{"TToolBar", &TControl::ClassInfo, &NewObject<TToolBar>};

void TToolBar::Create(TComponent* owner) {
    TControl::Create(owner);
    SetAlign(TAlignLayout::Top);
}

void TToolBar::ConstrainSize(float&, float& height) const {
    if (ResolvedStyleLookup() == "toolbarstyle") height = FixedHeight;
}

void TToolBar::Paint(TCanvas& canvas) {
    TStyleSnapshot state;
    state.Bounds = LocalRect();
    PaintToolBar(canvas, state);
}

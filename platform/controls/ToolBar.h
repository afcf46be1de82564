// TToolBar: a bar across the top of its parent; its style fixes its height.
#pragma once

#include "platform/ui/Control.h"

class TToolBar : public TControl {
    DECLARE_CLASS()
public:
    void Create(TComponent* owner) override;
    TSizeF DefaultSize() const override { return {100, FixedHeight}; }
    void Paint(TCanvas& canvas) override;

    // The height the Android style's toolbarstyle gives every toolbar.
    static constexpr float FixedHeight = 48;

protected:
    void ConstrainSize(float& width, float& height) const override;
};

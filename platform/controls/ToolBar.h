// TToolBar: a bar across the top of its parent; its style fixes its height.
#pragma once

#include "platform/ui/Control.h"

class TToolBar : public TControl {
    DECLARE_CLASS()
public:
    void Create(TComponent* owner) override;
    TSizeF DefaultSize() const override;

protected:
    std::string DefaultStyleName() const override;
    void ConstrainSize(float& width, float& height) const override;
};

// TLayout: a see-through container; it draws nothing and lets touches through to what lies beneath.
#pragma once

#include "platform/ui/Control.h"

class TLayout : public TControl {
    DECLARE_CLASS()
public:
    void Create(TComponent* owner) override;
    TSizeF DefaultSize() const override { return {50, 50}; }
};

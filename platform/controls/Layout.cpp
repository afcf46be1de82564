/*
 * Sets up a container that is created with hit testing off.
 */
#include "platform/controls/Layout.h"

const TClass TLayout::ClassInfo{"TLayout", &TControl::ClassInfo, &NewObject<TLayout>};

void TLayout::Create(TComponent* owner) {
    TControl::Create(owner);
    SetHitTest(false);
}

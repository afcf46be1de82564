/*
 * Builds a form from its stored design and keeps the record of what must be redrawn. Create reads
 * the design, whose properties arrive through the table's setters. While Loading() holds, layout
 * and the stored visibility are put off, and Loaded carries them out. Afterwards a change of
 * client size realigns the children and damages the whole client area; damage gathers in FDamage
 * until ClearDamage, and the window is told of each addition.
 */
#include "platform/ui/Form.h"

#include "platform/ui/FormWindow.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Published.h"
#include "platform/ui/DesignReader.h"

namespace {
// Same order as the TDeviceKind bits: Desktop 1, Phone 2, Tablet 4.
constexpr std::string_view DeviceNames[] = {"Desktop", "Phone", "Tablet"};

// Setters that take several values pass the form's current ones for the rest, so a design may
// store position and size in any order.
constexpr TPropertyInfo FormProperties[] = {
    STORED_PROPERTY(TForm, "Left", Integer,
                    self.SetBounds(float(value.Integer), self.Top(), self.ClientWidth(), self.ClientHeight())),
    STORED_PROPERTY(TForm, "Top", Integer,
                    self.SetBounds(self.Left(), float(value.Integer), self.ClientWidth(), self.ClientHeight())),
    STORED_PROPERTY(TForm, "Caption", String, self.SetCaption(value.Text)),
    STORED_PROPERTY(TForm, "ClientWidth", Integer, self.SetClientSize(StoredExtent(value), self.ClientHeight())),
    STORED_PROPERTY(TForm, "ClientHeight", Integer, self.SetClientSize(self.ClientWidth(), StoredExtent(value))),
    STORED_PROPERTY(TForm, "FormFactor.Width", Integer, self.FormFactor().Width = StoredExtent(value)),
    STORED_PROPERTY(TForm, "FormFactor.Height", Integer, self.FormFactor().Height = StoredExtent(value)),
    STORED_CHOICE(TForm, "FormFactor.Devices", Set, DeviceNames, self.FormFactor().Devices = SetMask(value)),
    // A setting of the design tool: read and discarded.
    STORED_PROPERTY(TForm, "DesignerMasterStyle", Integer, ),
    STORED_PROPERTY(TForm, "Visible", Boolean, self.SetStoredVisible(value.Boolean)),
};

// More separate rectangles than this are drawn as their union.
constexpr std::size_t MaxDamageRects = 8;
}  // namespace

const TClass TForm::ClassInfo{"TForm", &TUiObject::ClassInfo, &NewObject<TForm>, FormProperties};

void TForm::Create(TComponent* owner) {
    TUiObject::Create(owner);
    Ref<TForm> hold(this);  // the caller's reference may be the only one; keep it through the clean-up
    try {
        ReadComponentDesigns(*this, TForm::ClassInfo);
    } catch (...) {
        // Nothing half-built stays: the components read so far go, and the form leaves its owner.
        DisposeOf();
        throw;
    }
}

// Negative extents become 0. An unchanged size returns early, costing neither layout nor a frame.
void TForm::SetClientSize(float width, float height) {
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    if (width == FClientWidth && height == FClientHeight) return;
    FClientWidth = width;
    FClientHeight = height;
    Realign();
    InvalidateAbsolute({0, 0, FClientWidth, FClientHeight});
}

// Moving alone causes no damage, since damage is in client coordinates.
void TForm::SetBounds(float left, float top, float width, float height) {
    FLeft = left;
    FTop = top;
    SetClientSize(width, height);
}

void TForm::SetVisible(bool visible) {
    if (visible == FVisible) return;
    FVisible = visible;
    VisibleChanged();
}

// During loading the value is only kept. A design that stores no Visible leaves the form hidden,
// as FStoredVisible starts false.
void TForm::SetStoredVisible(bool visible) {
    FStoredVisible = visible;
    if (!Loading()) SetVisible(visible);
}

void TForm::Realign() {
    if (Loading()) return ForgetAlignedClient();
    AlignChildren({0, 0, FClientWidth, FClientHeight});
}

void TForm::InvalidateAbsolute(const TRectF& rect) {
    if (rect.IsEmpty()) return;
    // Fold overlapping rectangles together; past a handful, keep one union.
    TRectF merged = rect;
    // With (0,0,10,10) stored, adding (5,5,20,20) leaves the single entry (0,0,20,20). The grown
    // rectangle is what later entries are tested against.
    for (auto it = FDamage.begin(); it != FDamage.end();) {
        if (it->Intersects(merged)) {
            merged = merged.Union(*it);
            it = FDamage.erase(it);
        } else {
            ++it;
        }
    }
    FDamage.push_back(merged);
    // The ninth separate rectangle collapses the list to one, which may cover undamaged ground but
    // loses nothing.
    if (FDamage.size() > MaxDamageRects) {
        TRectF all = DamageBounds();
        FDamage.assign(1, all);
    }
    // Both calls follow the update of FDamage, so whoever is told finds the new damage there.
    DamageChanged();
    if (FWindow) FWindow->FormDamaged();
}

TRectF TForm::DamageBounds() const {
    TRectF all;
    for (const TRectF& r : FDamage) all = all.Union(r);
    return all;
}

void TForm::Loaded() {
    TUiObject::Loaded();
    Realign();
    // Comes last, so that VisibleChanged runs after the layout request.
    SetVisible(FStoredVisible);
}

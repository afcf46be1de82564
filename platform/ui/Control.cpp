/*
 * Holds the geometry, style and touch behaviour shared by controls. Changes of place or size run
 * through SetBounds, which applies the style's limits, marks the old and new areas for drawing,
 * places the children and asks the parent to align again. Style names are resolved to a painter
 * entry in advance, so Paint just fills a snapshot and hands it over. Coordinates are local to a
 * control; LocalToAbsolute turns them into the root's for drawing and touch. While a design loads,
 * child placement is put off until Loaded.
 */
#include "platform/ui/Control.h"

#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Published.h"
#include "platform/style/Painters.h"

namespace {
// The position in this table is cast straight to TAlignLayout, so the order must match the enum:
// "Client" is index 5, which is TAlignLayout::Client.
constexpr std::string_view AlignNames[] = {"None", "Top", "Left", "Right", "Bottom", "Client", "Contents"};
constexpr std::string_view AnchorNames[] = {"akLeft", "akTop", "akRight", "akBottom"};

float Coordinate(const TPropertyValue& value) { return static_cast<float>(value.Float); }

// Stores one side of a group by reading the whole TBoundsF, changing that side and passing it back
// through the setter. The other three sides keep their values, and the setter's own comparison and
// realignment still apply.
#define BOUNDS_PROPERTIES(Group, Getter, Setter)                                                                \
    STORED_PROPERTY(TControl, Group ".Left", Float, auto b = self.Getter(); b.Left = Coordinate(value);         \
                    self.Setter(b)),                                                                            \
        STORED_PROPERTY(TControl, Group ".Top", Float, auto b = self.Getter(); b.Top = Coordinate(value);       \
                        self.Setter(b)),                                                                        \
        STORED_PROPERTY(TControl, Group ".Right", Float, auto b = self.Getter(); b.Right = Coordinate(value);   \
                        self.Setter(b)),                                                                        \
        STORED_PROPERTY(TControl, Group ".Bottom", Float, auto b = self.Getter(); b.Bottom = Coordinate(value); \
                        self.Setter(b))

// Width and height are stored separately, so each entry passes the current value of the other one.
// Either of them also switches the platform default size off, which SetPlatformDefaultSize(false)
// does without touching the size.
constexpr TPropertyInfo ControlProperties[] = {
    STORED_PROPERTY(TControl, "Position.X", Float, self.SetPosition({Coordinate(value), self.Position().Y})),
    STORED_PROPERTY(TControl, "Position.Y", Float, self.SetPosition({self.Position().X, Coordinate(value)})),
    STORED_PROPERTY(TControl, "Size.Width", Float, self.SetSize({StoredExtent(value), self.Height()});
                    self.SetPlatformDefaultSize(false)),
    STORED_PROPERTY(TControl, "Size.Height", Float, self.SetSize({self.Width(), StoredExtent(value)});
                    self.SetPlatformDefaultSize(false)),
    STORED_PROPERTY(TControl, "Size.PlatformDefault", Boolean, self.SetPlatformDefaultSize(value.Boolean)),
    STORED_CHOICE(TControl, "Align", Enum, AlignNames, self.SetAlign(static_cast<TAlignLayout>(value.Integer))),
    STORED_CHOICE(TControl, "Anchors", Set, AnchorNames, self.SetAnchors(SetMask(value))),
    BOUNDS_PROPERTIES("Margins", Margins, SetMargins),
    BOUNDS_PROPERTIES("Padding", Padding, SetPadding),
    BOUNDS_PROPERTIES("TouchTargetExpansion", TouchTargetExpansion, SetTouchTargetExpansion),
    STORED_PROPERTY(TControl, "Visible", Boolean, self.SetVisible(value.Boolean)),
    STORED_PROPERTY(TControl, "HitTest", Boolean, self.SetHitTest(value.Boolean)),
    STORED_PROPERTY(TControl, "ClipChildren", Boolean, self.SetClipChildren(value.Boolean)),
    STORED_PROPERTY(TControl, "Enabled", Boolean, self.SetEnabled(value.Boolean)),
    STORED_PROPERTY(TControl, "TabOrder", Integer, self.SetTabOrder(static_cast<int>(value.Integer))),
    STORED_PROPERTY(TControl, "StyleLookup", String, self.SetStyleLookup(value.Text)),
    STORED_PROPERTY(TControl, "OnClick", Event,
                    self.SetOnClick({static_cast<TObject*>(value.EventData), value.EventCode})),
};
}  // namespace

const TClass TControl::ClassInfo{"TControl", &TUiObject::ClassInfo, &NewObject<TControl>, ControlProperties};

void TControl::Create(TComponent* owner) {
    TUiObject::Create(owner);
    ResolveStyle();  // before the first size: a style may fix it
    TSizeF size = DefaultSize();
    SetBounds(0, 0, size.Width, size.Height);
}

int TControl::ControlsCount() const { return ChildCountOf<TControl>(); }

TControl* TControl::Controls(int index) const { return ChildOf<TControl>(index); }

TControl* TControl::ParentControl() const { return dynamic_cast<TControl*>(Parent()); }

void TControl::SetPosition(TPointF position) { SetBounds(position.X, position.Y, Width(), Height()); }

void TControl::SetSize(TSizeF size) { SetBounds(FBounds.Left, FBounds.Top, size.Width, size.Height); }

// The style's limits come first and the clamp to zero after them, so neither the caller nor a
// style can produce a negative extent. Unchanged bounds return early, which also ends the chain of
// calls between parent and child alignment.
void TControl::SetBounds(float x, float y, float width, float height) {
    ConstrainSize(width, height);
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    TRectF bounds = TRectF::FromSize(x, y, width, height);
    if (bounds == FBounds) return;
    bool resized = bounds.Width() != FBounds.Width() || bounds.Height() != FBounds.Height();
    // Repaint works on the current bounds, so it is needed on both sides of the assignment. Moving
    // a control 100 wide from x 0 to x 50 marks 0 to 100 first, then 50 to 150.
    Repaint();
    FBounds = bounds;
    Repaint();
    if (resized) {
        Realign();
        Resized();
    }
    RealignParent();
}

void TControl::SetPlatformDefaultSize(bool value) {
    FPlatformDefault = value;
    if (value) SetSize(DefaultSize());
}

void TControl::ConstrainSize(float&, float&) const {}

void TControl::SetAlign(TAlignLayout align) {
    if (align == FAlign) return;
    TAlignLayout before = FAlign;
    FAlign = align;
    // Leaving the alignment also has to free the space this control took.
    if (before != TAlignLayout::None && Parent() && !Parent()->Aligning())
        Parent()->Realign();
    else
        RealignParent();
}

void TControl::SetMargins(const TBoundsF& margins) {
    if (margins == FMargins) return;
    FMargins = margins;
    RealignParent();
}

void TControl::SetPadding(const TBoundsF& padding) {
    if (padding == FPadding) return;
    FPadding = padding;
    // Padding moves the children and not the control itself, so its own Realign is enough and the
    // parent is left alone.
    Realign();
}

void TControl::SetVisible(bool visible) {
    if (visible == FVisible) return;
    // Repaint does nothing while FVisible is false. Hiding therefore marks the area before the
    // flag changes, and showing marks it afterwards.
    if (!visible) Repaint();
    FVisible = visible;
    if (visible) Repaint();
    RealignParent();
}

void TControl::SetClipChildren(bool value) {
    if (value == FClipChildren) return;
    FClipChildren = value;
    Repaint();
}

void TControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Repaint();
}

void TControl::SetStyleLookup(std::string_view name) {
    if (name == FStyleLookup) return;
    FStyleLookup = name;
    ResolveStyle();
    // The style may fix another size.
    SetBounds(FBounds.Left, FBounds.Top, Width(), Height());
    Repaint();
}

std::string TControl::DefaultStyleName() const {
    std::string name = ClassName();
    if (!name.empty() && name[0] == 'T') name.erase(0, 1);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return name + "style";
}

void TControl::ResolveStyle() {
    std::string own = DefaultStyleName();
    // Keeps the name that was asked for, even when the lookup fails and the painter of the class's
    // own style is used below.
    FResolvedStyleLookup = FStyleLookup.empty() ? own : FStyleLookup;
    FStyle = FindStyle(FResolvedStyleLookup);
    // A name the style does not know draws in the class's own style.
    if (!FStyle) FStyle = FindStyle(own);
}

bool TControl::PaintsOpaque() const { return FStyle && FStyle->Opaque; }

TPointF TControl::LocalToAbsolute(TPointF local) const {
    // Adds up offsets until there is no parent control. A point at 5, 5 in a control at 10, 20
    // inside a panel at 100, 50 becomes 115, 75.
    for (const TControl* c = this; c; c = c->ParentControl()) {
        local.X += c->FBounds.Left;
        local.Y += c->FBounds.Top;
    }
    return local;
}

TPointF TControl::AbsoluteToLocal(TPointF absolute) const {
    TPointF origin = LocalToAbsolute({0, 0});
    return {absolute.X - origin.X, absolute.Y - origin.Y};
}

TRectF TControl::AbsoluteRect() const {
    TPointF origin = LocalToAbsolute({0, 0});
    return TRectF::FromSize(origin.X, origin.Y, Width(), Height());
}

void TControl::Realign() {
    if (Loading()) return ForgetAlignedClient();  // Loaded places the children once the design is read
    // The children get the local rectangle less the padding: a 100 by 80 control with padding 10
    // on each side offers 10, 10 to 90, 70.
    AlignChildren({FPadding.Left, FPadding.Top, Width() - FPadding.Right, Height() - FPadding.Bottom});
}

void TControl::RealignParent() {
    // The Aligning check stops a loop: while the parent places its children it calls their
    // SetBounds, which ends up here again.
    if (FAlign != TAlignLayout::None && Parent() && !Parent()->Aligning()) Parent()->Realign();
}

void TControl::ParentChanged() {}

void TControl::FillStyleSnapshot(TStyleSnapshot& state) const { state.Bounds = LocalRect(); }

void TControl::Paint(TCanvas& canvas) {
    if (!FStyle) return;
    TStyleSnapshot state;
    FillStyleSnapshot(state);
    FStyle->Painter(canvas, state);
}

void TControl::Repaint() {
    if (FVisible) InvalidateRect(LocalRect());
}

void TControl::InvalidateRect(TRectF local) {
    TUiObject* root = Root();
    if (root == this || !Parent()) return;  // not part of a form: nothing shows it
    TPointF origin = LocalToAbsolute({0, 0});
    root->InvalidateAbsolute(local.Offset(origin.X, origin.Y));
}

bool TControl::TouchTargetContains(TPointF local) const {
    const TBoundsF& e = FTouchTargetExpansion;
    // The expansion grows the rectangle outwards in local coordinates, so Left 10 starts it at
    // -10, and Right 10 on a width of 100 ends it at 110.
    TRectF target{-e.Left, -e.Top, Width() + e.Right, Height() + e.Bottom};
    // An expanded target reaches up to and including its stated distance.
    if (e == TBoundsF{}) return target.Contains(local);
    return target.ContainsInclusive(local);
}

TControl* TControl::ObjectAtPoint(TPointF absolute) {
    // An invisible or disabled control takes its whole subtree out of the search, because the
    // children are asked further down.
    if (!FVisible || !FEnabled) return nullptr;
    TPointF local = AbsoluteToLocal(absolute);
    // Clipping hides children outside the control's own rectangle from touch as well. The
    // control's expanded target is still tried afterwards, since it may lie beyond that rectangle.
    if (!FClipChildren || LocalRect().Contains(local))
        if (TControl* hit = TUiObject::ObjectAtPoint(absolute)) return hit;
    if (FHitTest && TouchTargetContains(local)) return this;
    return nullptr;
}

void TControl::MouseDown(TPointF) {}
void TControl::MouseMove(TPointF) {}
void TControl::MouseUp(TPointF) {}
void TControl::MouseCancel() {}

void TControl::Click() {
    Ref<TControl> self(this);  // a handler may dispose of this control's form
    FOnClick(this);
}

void TControl::Loaded() {
    // The inherited call has to come first: Realign places nothing while Loading() is true, and
    // TComponent::Loaded is what clears that flag.
    TUiObject::Loaded();
    Realign();
}

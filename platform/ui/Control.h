// TControl: a visual object of the tree with a place, a size, alignment and touch handling.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/Event.h"
#include "platform/rtl/Types.h"
#include "platform/ui/UiObject.h"

class TCanvas;
class TJsonWriter;
struct TStyleEntry;
struct TStyleSnapshot;

enum class TAlignLayout { None, Top, Left, Right, Bottom, Client, Contents };

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;  // a set of TAnchorKind
inline constexpr TAnchors DefaultAnchors = akLeft | akTop;

// Four distances, one per side (margins, inner margins, touch target expansion).
struct TBoundsF {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TBoundsF&, const TBoundsF&) = default;
};

class TControl : public TUiObject {
    DECLARE_CLASS()
public:
    void Create(TComponent* owner) override;

    // Child controls in child order; an index outside 0 to count minus 1 raises
    // EArgumentOutOfRangeException.
    int ControlsCount() const;
    TControl* Controls(int index) const;
    // The parent when it is a control (nullptr under a form or without a parent).
    TControl* ParentControl() const;

    // Place in the parent's coordinates and size.
    TPointF Position() const { return {FBounds.Left, FBounds.Top}; }
    void SetPosition(TPointF position);
    TSizeF Size() const { return {FBounds.Width(), FBounds.Height()}; }
    void SetSize(TSizeF size);
    float Width() const { return FBounds.Width(); }
    float Height() const { return FBounds.Height(); }
    TRectF BoundsRect() const { return FBounds; }
    TRectF LocalRect() const { return {0, 0, Width(), Height()}; }
    virtual void SetBounds(float x, float y, float width, float height);
    // True: the size is the platform's default for the class (DefaultSize); a stored size turns it off.
    bool PlatformDefaultSize() const { return FPlatformDefault; }
    void SetPlatformDefaultSize(bool value);
    virtual TSizeF DefaultSize() const { return {100, 100}; }

    TAlignLayout Align() const { return FAlign; }
    void SetAlign(TAlignLayout align);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors) { FAnchors = anchors; }
    const TBoundsF& Margins() const { return FMargins; }
    void SetMargins(const TBoundsF& margins);
    const TBoundsF& Padding() const { return FPadding; }
    void SetPadding(const TBoundsF& padding);
    const TBoundsF& TouchTargetExpansion() const { return FTouchTargetExpansion; }
    void SetTouchTargetExpansion(const TBoundsF& expansion) { FTouchTargetExpansion = expansion; }

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool HitTest() const { return FHitTest; }
    void SetHitTest(bool value) { FHitTest = value; }
    bool ClipChildren() const { return FClipChildren; }
    void SetClipChildren(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value) { FTabOrder = value; }
    const std::string& StyleLookup() const { return FStyleLookup; }
    void SetStyleLookup(std::string_view name);
    // The style that draws the control: StyleLookup, or the class's default (DefaultStyleName).
    const std::string& ResolvedStyleLookup() const { return FResolvedStyleLookup; }
    // Whether the control's painter covers all of its bounds opaque: the window paints nothing beneath.
    bool PaintsOpaque() const;

    // Geometry in the root form's client coordinates.
    TPointF LocalToAbsolute(TPointF local) const;
    TPointF AbsoluteToLocal(TPointF absolute) const;
    TRectF AbsoluteRect() const;

    void Realign() override;

    // Drawing: the painter of the resolved style draws the snapshot the control fills; a control
    // whose style has no painter draws nothing.
    void Paint(TCanvas& canvas);
    // Marks the whole control, or a part of it in its own coordinates, to be drawn again.
    void Repaint();
    void InvalidateRect(TRectF local);

    // The state report: a control writes the fields of its own state after the ones every control
    // has, so the report needs to know no control class. A plain control has none.
    virtual void DumpState(TJsonWriter&) const {}

    // Touch: the topmost visible control under the point that takes touches; later children lie
    // above earlier ones and children above their parent. A control with HitTest False lets the touch
    // through; a control answers up to and including TouchTargetExpansion beyond each edge.
    TControl* ObjectAtPoint(TPointF absolute) override;
    // True when `local` lies on the control's touch target.
    bool TouchTargetContains(TPointF local) const;
    virtual void MouseDown(TPointF local);
    virtual void MouseMove(TPointF local);
    virtual void MouseUp(TPointF local);
    virtual void MouseCancel();
    // Raises OnClick with this control as sender.
    virtual void Click();

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& event) { FOnClick = event; }

    void Loaded() override;

protected:
    // The style name of the class: "buttonstyle" for TButton. A class the style names nothing for
    // takes its name without the T, in lower case, and "style" ("TLayout": "layoutstyle").
    virtual std::string DefaultStyleName() const;
    // Copies what the painter needs of the control's state; every control gives its bounds.
    virtual void FillStyleSnapshot(TStyleSnapshot& state) const;
    // A style that fixes a control's width or height overrides what was asked for here.
    virtual void ConstrainSize(float& width, float& height) const;
    // Told after the size changed and the children were realigned.
    virtual void Resized() {}
    void ParentChanged() override;

private:
    // An aligned control asks its parent to place it again.
    void RealignParent();
    // Finds the resolved style name and its painter, once each time the style name changes.
    void ResolveStyle();

    TRectF FBounds{0, 0, 100, 100};
    bool FPlatformDefault = true;
    TAlignLayout FAlign = TAlignLayout::None;
    TAnchors FAnchors = DefaultAnchors;
    TBoundsF FMargins, FPadding, FTouchTargetExpansion;
    bool FVisible = true;
    bool FHitTest = true;
    bool FClipChildren = false;
    bool FEnabled = true;
    int FTabOrder = -1;
    std::string FStyleLookup;
    std::string FResolvedStyleLookup;
    const TStyleEntry* FStyle = nullptr;  // the painter of the resolved style; null: draws nothing
    TNotifyEvent FOnClick;
};

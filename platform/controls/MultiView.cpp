/*
 * Shows a panel either docked at the left of its parent or as a drawer that slides in from the
 * left edge. Loaded and later screen changes choose the presentation, and Install resets slide,
 * gesture and bounds when the choice differs from the one in place. In the drawer, the master
 * button, a tap on the shade and a released drag lead to Slide, and Advance then moves FOffset by
 * the clock. A drag stops a running slide and sets the offset from the finger. Both go through
 * SetOffset, which clamps the offset, and PlaceDrawer, which turns it into bounds.
 */
#include "platform/controls/MultiView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Json.h"
#include "platform/rtl/Published.h"
#include "platform/style/AndroidStyle.h"
#include "platform/ui/Form.h"
#include "platform/ui/PlatformServices.h"

namespace {
// In the order of TMultiViewMode's enumerators: the property table casts the choice's number
// straight to the enum, so the two lists must change together. The same holds for the two tables
// below.
constexpr std::string_view ModeNames[] = {"PlatformBehaviour", "Panel", "PopOver", "Drawer",
                                          "NavigationPane",    "Custom"};
constexpr std::string_view SlidingNames[] = {"OverlapDetailView", "PushingDetailView"};
constexpr std::string_view PlacementNames[] = {"Left", "Right"};

// Colours as designs write them: #AARRGGBB or xAARRGGBB, or one of the names Null, Black, White.
TAlphaColor ColorFromText(std::string_view text) {
    if (SameText(text, "Null") || SameText(text, "claNull")) return 0;
    if (SameText(text, "Black") || SameText(text, "claBlack")) return 0xFF000000;
    if (SameText(text, "White") || SameText(text, "claWhite")) return 0xFFFFFFFF;
    // One prefix character and eight digits, so "#80FF0000" gives 0x80FF0000, while a colour
    // without its alpha digits, such as "#FF0000", is refused.
    if (text.size() == 9 && (text[0] == '#' || text[0] == 'x')) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
        // from_chars stops without an error at the first character that is no hex digit, so the
        // end is checked too: "#12345G78" must not pass as 0x12345.
        if (ec == std::errc() && end == text.data() + text.size()) return value;
    }
    throw EConvertError("'" + std::string(text) + "' is not a colour (#AARRGGBB)");
}

// Both ends are allowed; a value outside them throws instead of being clamped.
float Opacity(const TPropertyValue& value) {
    if (value.Float < 0 || value.Float > 1) throw EConvertError("an opacity lies between 0 and 1");
    return static_cast<float>(value.Float);
}

// A reference to an object that is no TControl becomes nullptr in the dynamic_cast, which clears
// the target or the button.
constexpr TPropertyInfo MultiViewProperties[] = {
    STORED_PROPERTY(TMultiView, "TargetControl", Reference,
                    self.SetTargetControl(dynamic_cast<TControl*>(value.Object))),
    STORED_PROPERTY(TMultiView, "MasterButton", Reference, self.SetMasterButton(dynamic_cast<TControl*>(value.Object))),
    STORED_CHOICE(TMultiView, "Mode", Enum, ModeNames, self.SetMode(static_cast<TMultiViewMode>(value.Integer))),
    STORED_CHOICE(TMultiView, "DrawerOptions.Mode", Enum, SlidingNames,
                  self.DrawerOptions().Mode = static_cast<TSlidingMode>(value.Integer)),
    STORED_CHOICE(TMultiView, "DrawerOptions.Placement", Enum, PlacementNames,
                  self.DrawerOptions().Placement = static_cast<TPanelPlacement>(value.Integer)),
    STORED_PROPERTY(TMultiView, "DrawerOptions.DurationSliding", Float,
                    self.DrawerOptions().DurationSliding = StoredExtent(value)),
    STORED_PROPERTY(TMultiView, "DrawerOptions.TouchAreaSize", Float,
                    self.DrawerOptions().TouchAreaSize = static_cast<float>(value.Float)),
    STORED_PROPERTY(TMultiView, "ShadowOptions.Enabled", Boolean, self.ShadowOptions().Enabled = value.Boolean),
    STORED_PROPERTY(TMultiView, "ShadowOptions.Color", String, self.ShadowOptions().Color = ColorFromText(value.Text)),
    STORED_PROPERTY(TMultiView, "ShadowOptions.Opacity", Float, self.ShadowOptions().Opacity = Opacity(value)),
    STORED_PROPERTY(TMultiView, "BorderOptions.Visible", Boolean, self.BorderOptions().Visible = value.Boolean),
    STORED_PROPERTY(TMultiView, "BorderOptions.Color", String, self.BorderOptions().Color = ColorFromText(value.Text)),
};
}  // namespace

const TClass TMultiView::ClassInfo{"TMultiView", &TControl::ClassInfo, &NewObject<TMultiView>, MultiViewProperties};

// The panel cannot be its own target, as Install resets the target's margins and the edge strip is
// measured from its bounds. nullptr lets the target go.
void TMultiView::SetTargetControl(TControl* control) {
    if (control == this) return;
    FTargetControl = control;
}

// Data of the bound event is the `this` that MasterButtonEvent put there, so the static_cast
// holds. The call goes through the virtual DoMasterButtonClick, so an override is reached.
void TMultiView::MasterButtonClicked(TObject* self, TObject* sender) {
    static_cast<TMultiView*>(self)->DoMasterButtonClick(sender);
}

TNotifyEvent TMultiView::MasterButtonEvent() { return {this, &TMultiView::MasterButtonClicked}; }

void TMultiView::SetMasterButton(TControl* control) {
    if (control == FMasterButton.Get() || control == this) return;
    // The old button loses its handler only while that is still this panel's own; one that was set
    // on it later stays.
    if (FMasterButton && FMasterButton->OnClick() == MasterButtonEvent()) FMasterButton->SetOnClick({});
    FMasterButton = control;
    if (FMasterButton) FMasterButton->SetOnClick(MasterButtonEvent());
}

// ---- Presentations ------------------------------------------------------------------------

namespace {
// How far a finger travels before a touch counts as a drag, and how fast a release must be to fling.
constexpr float TouchSlop = 8;
constexpr float FlingVelocity = 300;  // units per second

bool IsLandscape(TScreenOrientation o) {
    return o == TScreenOrientation::Landscape || o == TScreenOrientation::InvertedLandscape;
}
}  // namespace

// Panel docks, PlatformBehaviour asks the device, and every other mode gives a drawer. It never
// answers None, so the first UpdatePresentation always installs something.
TMultiViewPresentation TMultiView::ChoosePresentation() const {
    switch (FMode) {
        case TMultiViewMode::Panel: return TMultiViewPresentation::Docked;
        case TMultiViewMode::PlatformBehaviour: break;
        default: return TMultiViewPresentation::Drawer;
    }
    TPlatformServices* platform = PlatformServices();
    if (!platform) return TMultiViewPresentation::Drawer;
    const TDeviceInfo device = platform->Device();
    const bool landscape = IsLandscape(device.Orientation);
    switch (device.Class) {
        case TDeviceClass::Phone:
            // A phone docks the panel only when it is both large and in landscape; a tablet needs
            // landscape alone.
            return device.Large && landscape ? TMultiViewPresentation::Docked : TMultiViewPresentation::Drawer;
        case TDeviceClass::Tablet: return landscape ? TMultiViewPresentation::Docked : TMultiViewPresentation::Drawer;
        case TDeviceClass::Desktop: return TMultiViewPresentation::Docked;
        default: return TMultiViewPresentation::Drawer;
    }
}

const char* TMultiView::PresentationName() const {
    switch (FPresentation) {
        case TMultiViewPresentation::Drawer: return "drawer";
        case TMultiViewPresentation::Docked: return "docked";
        default: return "none";
    }
}

const char* TMultiView::StateName() const {
    // Asked first, because Install leaves FState at Closed for a docked panel too.
    if (FPresentation == TMultiViewPresentation::Docked) return "open";
    switch (FState) {
        case TDrawerState::Opening: return "opening";
        case TDrawerState::Open: return "open";
        case TDrawerState::Closing: return "closing";
        default: return "closed";
    }
}

void TMultiView::Loaded() {
    TControl::Loaded();
    // The width from the design becomes the panel's width; without one the default of 250 stays.
    // FPanelWidth must remain above zero: SetOffset clamps between its negative and 0, and the
    // shade and the drag's end divide by it.
    if (Width() > 0) FPanelWidth = Width();
    // Subscribes once even if Loaded runs again, as 0 means no subscription. The callback holds
    // `this`, so Destroy has to end it.
    if (!FScreenSubscription) FScreenSubscription = SubscribeScreenChanged([this] { UpdatePresentation(); });
    UpdatePresentation();
}

void TMultiView::UpdatePresentation() {
    if (Disposed()) return;
    const TMultiViewPresentation chosen = ChoosePresentation();
    if (chosen != FPresentation)
        Install(chosen);
    else if (FPresentation == TMultiViewPresentation::Drawer)
        PlaceDrawer();  // the window's height may have changed
}

// A parent that is neither a control nor a form leaves the panel at its own height.
float TMultiView::ParentHeight() const {
    if (auto* control = dynamic_cast<TControl*>(Parent())) return control->Height();
    if (auto* form = dynamic_cast<TForm*>(Parent())) return form->ClientHeight();
    return Height();
}

void TMultiView::Install(TMultiViewPresentation presentation) {
    // A change of presentation ends any slide or drag, and the panel gets back its own alignment
    // and size before the new presentation places it.
    TAnimator::Stop(this);
    FSliding = false;
    FGesture = {};
    // Repaints the window while the old presentation is still in place, so that no shade of it
    // stays behind.
    InvalidateWindow();
    SetAlign(TAlignLayout::None);
    SetSize({FPanelWidth, Height()});
    FPresentation = presentation;
    FState = TDrawerState::Closed;
    FShowed = false;
    // Clears the target's margins, so that either presentation starts from a target without any.
    if (FTargetControl) FTargetControl->SetMargins({});
    if (presentation == TMultiViewPresentation::Docked) {
        SetVisible(true);
        SetAlign(TAlignLayout::Left);
        // A docked panel cannot be toggled, as ShowMaster and HideMaster return at once for it, so
        // its button is hidden. The drawer branch shows it again.
        if (FMasterButton) FMasterButton->SetVisible(false);
    } else {
        FOffset = -FPanelWidth;
        SetVisible(false);
        PlaceDrawer();
        if (FMasterButton) FMasterButton->SetVisible(true);
    }
    // The panel's alignment and visibility have changed, so the parent lays out its children anew.
    if (TUiObject* parent = Parent()) parent->Realign();
    InvalidateWindow();
}

void TMultiView::PlaceDrawer() {
    SetBounds(FOffset, 0, FPanelWidth, ParentHeight());
    InvalidateWindow();
}

void TMultiView::SetOffset(float offset) {
    // With a width of 250, an offset of 30 becomes 0 and one of -300 becomes -250. A drag past
    // either end therefore changes nothing, and the next line spares the repaint.
    offset = std::clamp(offset, -FPanelWidth, 0.0f);
    if (offset == FOffset) return;
    FOffset = offset;
    PlaceDrawer();
}

void TMultiView::InvalidateWindow() {
    // The shade covers the whole window behind the panel, so a move repaints all of it.
    if (TUiObject* root = Root()) root->InvalidateAbsolute({-1e6f, -1e6f, 1e6f, 1e6f});
}

int64_t TMultiView::Now() const {
    TPlatformServices* platform = PlatformServices();
    return platform ? platform->Now() : 0;
}

// ---- Opening and closing --------------------------------------------------------------------

void TMultiView::Slide(float target, TDrawerState state, double seconds) {
    // Brings a running slide up to the present first, so that the new one starts from where the
    // panel really is and a reversal does not jump.
    Advance(Now());
    FState = state;
    // Set at the start of the slide, not at its end, so a second click on the master button in
    // mid-slide turns the panel back.
    FShowed = state == TDrawerState::Opening || state == TDrawerState::Open;
    FSlideFrom = FOffset;
    FSlideTo = target;
    FSlideStart = Now();
    FSlideSeconds = seconds;
    FSliding = true;
    if (!Visible()) {
        SetVisible(true);
        // The border line shows beside the panel from the closed place on, outside what it repaints.
        InvalidateRect({Width(), 0, Width() + AndroidStyle::DropLineWidth, Height()});
    }
    TAnimator::Start(this);
    // Places the panel at once instead of at the next tick; a slide whose progress is already 1
    // ends here.
    Advance(FSlideStart);
}

// Puts the panel where the slide stands at `now`. From -250 to 0, a progress of 0.4 gives -250 +
// 250 * 0.4 = -150. At 1 the passing state becomes the final one, and a closed panel is hidden.
// Calls outside a slide do nothing, so others may call it freely to catch up.
void TMultiView::Advance(int64_t now) {
    if (!FSliding) return;
    const float progress = AnimationProgress(FSlideStart, now, FSlideSeconds);
    SetOffset(FSlideFrom + (FSlideTo - FSlideFrom) * progress);
    if (progress < 1) return;
    FSliding = false;
    TAnimator::Stop(this);
    if (FState == TDrawerState::Opening) FState = TDrawerState::Open;
    if (FState == TDrawerState::Closing) {
        FState = TDrawerState::Closed;
        SetVisible(false);
        InvalidateWindow();
    }
}

// The result says whether the slide goes on after this tick.
bool TMultiView::AnimationTick(int64_t now) {
    if (Disposed()) return false;
    Advance(now);
    return FSliding;
}

// Opening counts as open here, so a repeated call does not restart the slide and stretch its time.
// HideMaster treats Closing the same way.
void TMultiView::ShowMaster() {
    if (FPresentation != TMultiViewPresentation::Drawer) return;
    if (FState == TDrawerState::Open || FState == TDrawerState::Opening) return;
    Slide(0, TDrawerState::Opening, FDrawerOptions.DurationSliding);
}

void TMultiView::HideMaster() {
    if (FPresentation != TMultiViewPresentation::Drawer) return;
    if (FState == TDrawerState::Closed || FState == TDrawerState::Closing) return;
    Slide(-FPanelWidth, TDrawerState::Closing, FDrawerOptions.DurationSliding);
}

void TMultiView::DoMasterButtonClick(TObject*) {
    if (FShowed)
        HideMaster();
    else
        ShowMaster();
}

// ---- Drawing and touch ----------------------------------------------------------------------

std::string TMultiView::DefaultStyleName() const { return std::string(AndroidStyle::MultiViewStyleName); }

void TMultiView::DumpState(TJsonWriter& json) const {
    json.Field("presentation", PresentationName()).Field("state", StateName());
}

// The shade fades with the panel's travel: with an opacity of 0.5, a width of 250 and an offset of
// -100 it is 0.5 * 150 / 250 = 0.3.
float TMultiView::ShadeOpacity() const {
    if (FPresentation != TMultiViewPresentation::Drawer || !Visible() || !FShadowOptions.Enabled) return 0;
    return FShadowOptions.Opacity * (FOffset + FPanelWidth) / FPanelWidth;
}

bool TMultiView::InterceptsTouch(TPointF absolute) {
    if (FPresentation != TMultiViewPresentation::Drawer) return false;
    const TRectF panel = AbsoluteRect();
    if (Visible() && panel.Contains(absolute)) return false;  // the panel's own controls take it
    if (FState == TDrawerState::Open || FState == TDrawerState::Opening) return true;  // the shade
    // The closed drawer's edge strip at the left of the target, but not where the master button is.
    if (!FTargetControl) return false;
    const TRectF target = FTargetControl->AbsoluteRect();
    const TRectF strip{target.Left, target.Top, target.Left + FDrawerOptions.TouchAreaSize, target.Bottom};
    if (!strip.Contains(absolute)) return false;
    // A touch on the visible master button is left to the button, even where it lies over the
    // strip.
    if (FMasterButton && FMasterButton->Visible() &&
        FMasterButton->TouchTargetContains(FMasterButton->AbsoluteToLocal(absolute)))
        return false;
    return true;
}

// Lets the open drawer take over a touch that began on the panel's own controls, once it moves
// more than 8 units sideways and further sideways than up or down. A move of (-12, 5) is taken,
// one of (12, 15) stays with the control.
bool TMultiView::TakesDrag(TPointF down, TPointF now) {
    if (FPresentation != TMultiViewPresentation::Drawer || FState != TDrawerState::Open) return false;
    if (!AbsoluteRect().Contains(down)) return false;
    const float dx = now.X - down.X, dy = now.Y - down.Y;
    return std::abs(dx) > TouchSlop && std::abs(dx) > std::abs(dy);
}

void TMultiView::MouseDown(TPointF local) { StartGesture(LocalToAbsolute(local), Now()); }

// Passes on the time of the original press, so the first velocity is measured over the whole way
// from `down`.
void TMultiView::TakeDrag(TPointF down, int64_t downTime) { StartGesture(down, downTime); }

void TMultiView::StartGesture(TPointF down, int64_t downTime) {
    // Settles a slide that is due to end before its state and offset are read below.
    Advance(Now());
    FGesture = {};
    FGesture.Active = true;
    FGesture.OnShade = FState == TDrawerState::Open || FState == TDrawerState::Opening;
    FGesture.Down = FGesture.Last = down;
    FGesture.LastTime = downTime;
    FGesture.DownOffset = FOffset;
}

void TMultiView::MouseMove(TPointF local) {
    if (!FGesture.Active || FPresentation != TMultiViewPresentation::Drawer) return;
    const TPointF absolute = LocalToAbsolute(local);
    const float dx = absolute.X - FGesture.Down.X;
    if (!FGesture.Dragging) {
        if (std::abs(dx) <= TouchSlop) return;
        FGesture.Dragging = true;
        // The finger takes the panel from wherever a slide had brought it.
        FSliding = false;
        TAnimator::Stop(this);
        // Shifts the start by the travel so far, so the panel does not jump by the slop. At offset
        // -250 and dx 10 this gives -260: the panel stays at -250 now and stands at -200 when dx
        // reaches 60.
        FGesture.DownOffset = FOffset - dx;
    }
    const int64_t now = Now();
    // Times are in nanoseconds, hence the 1e9: 6 units in 16,000,000 ns are 375 units per second.
    // Without the test, two moves at the same time would divide by zero; the last velocity stays
    // instead.
    if (now > FGesture.LastTime)
        FGesture.Velocity = (absolute.X - FGesture.Last.X) * 1e9f / float(now - FGesture.LastTime);
    FGesture.Last = absolute;
    FGesture.LastTime = now;
    const float before = FOffset;
    SetVisible(true);
    SetOffset(FGesture.DownOffset + dx);
    // The state follows the direction of the last real movement; a finger held still or past an
    // end leaves it alone.
    if (FOffset != before) {
        FState = FOffset > before ? TDrawerState::Opening : TDrawerState::Closing;
        FShowed = FState == TDrawerState::Opening;
    }
}

void TMultiView::MouseUp(TPointF local) {
    MouseMove(local);
    EndGesture(false);
}

void TMultiView::MouseCancel() { EndGesture(true); }

void TMultiView::EndGesture(bool cancelled) {
    if (!FGesture.Active) return;
    // Works on a copy, so that the gesture is already over when a slide starts.
    const TGesture gesture = FGesture;
    FGesture = {};
    if (FPresentation != TMultiViewPresentation::Drawer) return;
    if (!gesture.Dragging) {
        if (cancelled) return;
        if (gesture.OnShade) HideMaster();  // a tap on the dimmed area closes the drawer
        return;
    }
    // A released drag flings the panel the way it moved fast, else to the nearer end; the rest of
    // the slide takes its share of the full slide's time.
    bool open = FOffset > -FPanelWidth / 2;
    // A cancelled drag ignores the velocity and goes to the nearer end.
    if (!cancelled && gesture.Velocity > FlingVelocity) open = true;
    if (!cancelled && gesture.Velocity < -FlingVelocity) open = false;
    const float target = open ? 0 : -FPanelWidth;
    // With the default 0.25 seconds and a width of 250, a release at -100 opens the panel in 0.25
    // * 100 / 250 = 0.1 seconds.
    const double seconds = FDrawerOptions.DurationSliding * std::abs(target - FOffset) / FPanelWidth;
    Slide(target, open ? TDrawerState::Opening : TDrawerState::Closing, seconds);
}

void TMultiView::Notification(TComponent* component, TOperation operation) {
    TControl::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == FTargetControl.Get()) FTargetControl = nullptr;
    // Drops the reference without SetMasterButton, as the button is going away and its handler
    // with it.
    if (component == FMasterButton.Get()) FMasterButton = nullptr;
}

void TMultiView::Destroy() {
    // The animator and the screen subscription both call back into this object, so they end before
    // the base class is destroyed.
    TAnimator::Stop(this);
    if (FScreenSubscription) UnsubscribeScreenChanged(FScreenSubscription);
    FScreenSubscription = 0;
    // The master button may outlive the panel: it must not call into it.
    SetMasterButton(nullptr);
    FTargetControl = nullptr;
    TControl::Destroy();
}

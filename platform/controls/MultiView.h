// TMultiView: the master panel that works against a target control, as a drawer or a docked panel,
// toggled by its master button. This holds its settings and its open state; the presentations come
// on top of it.
#pragma once

#include "platform/style/AndroidStyle.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/WindowLayer.h"

enum class TMultiViewMode { PlatformBehaviour, Panel, PopOver, Drawer, NavigationPane, Custom };
enum class TSlidingMode { OverlapDetailView, PushingDetailView };
enum class TPanelPlacement { Left, Right };

struct TDrawerOptions {
    TSlidingMode Mode = TSlidingMode::OverlapDetailView;
    TPanelPlacement Placement = TPanelPlacement::Left;
    float DurationSliding = 0.25f;  // seconds
    float TouchAreaSize = 20;       // the edge strip that catches a swipe opening the drawer
};

struct TShadowOptions {
    bool Enabled = true;
    TAlphaColor Color = AndroidStyle::ShadowColor;
    float Opacity = AndroidStyle::ShadowOpacity;
};

struct TBorderOptions {
    bool Visible = true;
    TAlphaColor Color = 0;  // 0: none given, the style's line colour
};

// How the panel is presented: a drawer over the target, or a panel docked beside it.
enum class TMultiViewPresentation { None, Drawer, Docked };
enum class TDrawerState { Closed, Opening, Open, Closing };

class TMultiView : public TControl, public TWindowLayer, public TAnimated {
    DECLARE_CLASS()
public:
    TSizeF DefaultSize() const override { return {DefaultWidth, 50}; }
    static constexpr float DefaultWidth = 250;

    // The control the panel works against; let go when it is destroyed.
    TControl* TargetControl() const { return FTargetControl.Get(); }
    void SetTargetControl(TControl* control);
    // The control whose click toggles the panel; its OnClick becomes DoMasterButtonClick.
    TControl* MasterButton() const { return FMasterButton.Get(); }
    void SetMasterButton(TControl* control);

    TMultiViewMode Mode() const { return FMode; }
    void SetMode(TMultiViewMode mode) { FMode = mode; }
    TDrawerOptions& DrawerOptions() { return FDrawerOptions; }
    TShadowOptions& ShadowOptions() { return FShadowOptions; }
    TBorderOptions& BorderOptions() { return FBorderOptions; }
    const TDrawerOptions& DrawerOptions() const { return FDrawerOptions; }
    const TShadowOptions& ShadowOptions() const { return FShadowOptions; }
    const TBorderOptions& BorderOptions() const { return FBorderOptions; }

    // Open (or opening) in the sense of the toggle.
    bool IsShowed() const { return FShowed; }
    virtual void ShowMaster();
    virtual void HideMaster();
    // Closes the panel when it is open, else opens it.
    virtual void DoMasterButtonClick(TObject* sender);

    void Notification(TComponent* component, TOperation operation) override;

    TMultiViewPresentation Presentation() const { return FPresentation; }
    TDrawerState DrawerState() const { return FState; }
    // "drawer", "docked" or "none"; "closed", "opening", "open" or "closing" (docked: "open").
    const char* PresentationName() const;
    const char* StateName() const;
    // The width of the panel in every presentation.
    float PanelWidth() const { return FPanelWidth; }
    // The presentation the settings and the device call for now.
    TMultiViewPresentation ChoosePresentation() const;

    void Loaded() override;
    void DumpState(TJsonWriter& json) const override;
    void MouseDown(TPointF local) override;
    void MouseMove(TPointF local) override;
    void MouseUp(TPointF local) override;
    void MouseCancel() override;

    // TWindowLayer: the drawer's shade over the target, and the touches on it and on the edge strip.
    float ShadeOpacity() const override;
    bool InterceptsTouch(TPointF absolute) override;
    bool TakesDrag(TPointF down, TPointF now) override;
    void TakeDrag(TPointF down, int64_t downTime) override;
    // TAnimated: the slide.
    bool AnimationTick(int64_t now) override;

protected:
    std::string DefaultStyleName() const override;
    void Destroy() override;

private:
    static void MasterButtonClicked(TObject* self, TObject* sender);
    TNotifyEvent MasterButtonEvent();

    Ref<TControl> FTargetControl;
    Ref<TControl> FMasterButton;
    TMultiViewMode FMode = TMultiViewMode::PlatformBehaviour;
    TDrawerOptions FDrawerOptions;
    TShadowOptions FShadowOptions;
    TBorderOptions FBorderOptions;
    bool FShowed = false;

    // Presentations: install the chosen one when it differs from the one in place.
    void UpdatePresentation();
    void Install(TMultiViewPresentation presentation);
    float ParentHeight() const;
    void PlaceDrawer();
    void SetOffset(float offset);
    // Slides: from where the panel stands to `target` in `seconds`.
    void Slide(float target, TDrawerState state, double seconds);
    void Advance(int64_t now);
    void InvalidateWindow();
    int64_t Now() const;

    TMultiViewPresentation FPresentation = TMultiViewPresentation::None;
    TDrawerState FState = TDrawerState::Closed;
    float FPanelWidth = DefaultWidth;
    float FOffset = -DefaultWidth;  // the drawer's left edge in the parent, -width when closed
    bool FSliding = false;
    float FSlideFrom = 0, FSlideTo = 0;
    int64_t FSlideStart = 0;
    double FSlideSeconds = 0;
    int FScreenSubscription = 0;

    // A finger on the shade, the edge strip or the panel: a tap closes, a drag moves the panel.
    struct TGesture {
        bool Active = false;
        bool Dragging = false;
        bool OnShade = false;
        TPointF Down;  // absolute
        float DownOffset = 0;
        TPointF Last;
        int64_t LastTime = 0;
        float Velocity = 0;  // units per second, positive to the right
    } FGesture;
    void StartGesture(TPointF down, int64_t downTime);
    void EndGesture(bool cancelled);
};

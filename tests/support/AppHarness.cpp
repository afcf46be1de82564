/*
 * Runs the app in one process on a virtual clock that only Wait moves, with the harness itself
 * acting as the platform services. The constructor builds the application, main window and
 * in-memory surface, and ApplyDisplay turns the device's pixels, scale and orientation into window
 * sizes. Touch calls go straight to the form window, while delayed calls and frame requests are
 * stored until Wait or Frame runs them. The clock and delays count in nanoseconds.
 */
#include "support/AppHarness.h"

#include <cmath>

#include "platform/controls/Registration.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "shell/multi1.h"

// An unchanged size keeps the drawn pixels; a new one discards them and fills the buffer with
// opaque white.
void TMemorySurface::Resize(int width, int height) {
    if (width == FWidth && height == FHeight) return;
    FWidth = width;
    FHeight = height;
    FPixels.assign(size_t(width) * size_t(height), 0xFFFFFFFFu);
}

bool TMemorySurface::Lock(const TPixelRect& dirty, TPixelBuffer& out) {
    // Locking fails until Resize has given the surface a non-empty buffer.
    if (FPixels.empty()) return false;
    FLastDirty = dirty;
    out = TPixelBuffer{reinterpret_cast<unsigned char*>(FPixels.data()), FWidth, FHeight, FWidth * 4};
    return true;
}

TAppHarness::TAppHarness(const THarnessDevice& device) : FSpec(device) {
    // Comes first so that whatever is built below already finds this clock and device.
    SetPlatformServices(this);
    RegisterControlClasses();
    const float scale = float(device.Dpi) / 160.0f;
    FDevice.Scale = scale;
    FDevice.Class =
        ClassifyDevice(device.WidthPixels, device.HeightPixels, device.Dpi, device.Telephony, device.Watch, false);
    FDevice.Large = IsLargeScreen({device.WidthPixels / scale, device.HeightPixels / scale});
    FDevice.Orientation = device.Orientation;
    // With no surface or window yet, this call only sets ScreenSize; the one near the end sizes
    // both.
    ApplyDisplay();

    Application = Ref<TApplication>(new TApplication());
    Application->Create(nullptr);
    Application->CreateForm(&TForm1::ClassInfo, Form1);
    Application->Run();
    Application->CreateRegisteredForms();
    auto surface = std::make_unique<TMemorySurface>();
    FSurface = surface.get();
    // The form window owns the surface it is given, so it gets this forwarder and the harness
    // keeps the real buffer readable.
    struct TBorrowed final : TWindowSurface {
        TMemorySurface* S;
        explicit TBorrowed(TMemorySurface* s) : S(s) {}
        bool Lock(const TPixelRect& d, TPixelBuffer& o) override { return S->Lock(d, o); }
        void Post() override { S->Post(); }
    };
    FOwnedSurface = std::move(surface);
    FWindow = std::make_unique<TFormWindow>(Application->MainForm(), std::make_unique<TBorrowed>(FSurface));
    FWindow->SetOverlay(std::make_unique<TErrorDialog>(*FWindow));
    ApplyDisplay();
    Frame();
}

TAppHarness::~TAppHarness() {
    // The window goes before the application whose main form it shows.
    FWindow.reset();
    TApplication::DoneApplication();
    Form1 = nullptr;
    Ref<TApplication> app = std::move(Application);
    if (app) app->DisposeOf();
    app = nullptr;
    FDelayed.clear();
    if (PlatformServices() == this) SetPlatformServices(nullptr);
}

TForm1& TAppHarness::MainWindow() const { return *Form1; }

const TErrorDialog& TAppHarness::Dialog() const { return *TErrorDialog::Of(*FWindow); }

void TAppHarness::ApplyDisplay() {
    const bool landscape = FDevice.Orientation == TScreenOrientation::Landscape ||
                           FDevice.Orientation == TScreenOrientation::InvertedLandscape;
    const int w = landscape ? FSpec.HeightPixels : FSpec.WidthPixels;
    const int h = landscape ? FSpec.WidthPixels : FSpec.HeightPixels;
    FDevice.ScreenSize = {w / FDevice.Scale, h / FDevice.Scale};
    const float windowWidth = FWindowWidth > 0 ? FWindowWidth : FDevice.ScreenSize.Width;
    const float windowHeight = FWindowHeight > 0 ? FWindowHeight : FDevice.ScreenSize.Height - FDevice.StatusBarHeight;
    // At least one pixel, so a tiny window never gives an empty buffer. With 420 dpi the scale is
    // 2.625, and 400 units become 1050 pixels.
    const int pw = std::max(1, int(std::lround(windowWidth * FDevice.Scale)));
    const int ph = std::max(1, int(std::lround(windowHeight * FDevice.Scale)));
    if (!FSurface || !FWindow) return;
    FSurface->Resize(pw, ph);
    FWindow->SetSize(pw, ph, FDevice.Scale);
    NotifyScreenChanged();
}

void TAppHarness::PostDelayed(uint32_t delayMs, std::function<void()> call) {
    FDelayed.emplace(FNow + int64_t(delayMs) * 1'000'000, std::move(call));
}

void TAppHarness::Frame() {
    if (!FFrameRequested) return;
    // Cleared before the work, so a request made while ticking or painting stays for the next
    // frame. While stopped, animations still tick but nothing is painted.
    FFrameRequested = false;
    TAnimator::Tick(FNow);
    if (!FStarted) return;
    bool damaged = false;
    // Damage is read before Paint, to compare with whether a post followed.
    if (TForm* form = FWindow->Form(); form && !form->Disposed()) {
        const TSizeF size = FWindow->ClientSize();
        for (const TRectF& r : form->Damage())
            damaged = damaged || !r.Intersect({0, 0, size.Width, size.Height}).IsEmpty();
    }
    const int posts = FSurface->Posts();
    FWindow->Paint();
    if (damaged && FSurface->Posts() == posts) ++FUnpostedFrames;
}

void TAppHarness::Wait(double milliseconds) {
    const int64_t start = FNow, end = start + int64_t(std::llround(milliseconds * 1e6));
    for (int64_t frame = 1;; ++frame) {
        // Counted from the start so rounding does not add up: Wait(50) runs frames at 16,666,666,
        // 33,333,333 and 50,000,000 ns. Wait(0) still makes one pass.
        const int64_t frameTime = std::min(start + frame * 1'000'000'000 / 60, end);
        while (!FDelayed.empty() && FDelayed.begin()->first <= frameTime) {
            // Taken out of the map before it runs, since the call may post others; those due by
            // this frame run in the same loop.
            auto call = std::move(FDelayed.begin()->second);
            FNow = std::max(FNow, FDelayed.begin()->first);
            FDelayed.erase(FDelayed.begin());
            call();
            if (FDelayedCallObserver) FDelayedCallObserver();
        }
        FNow = frameTime;
        Frame();
        if (frameTime >= end) break;
    }
}

void TAppHarness::Down(float x, float y, int pointer) {
    FFingers[pointer] = {x, y};
    FWindow->TouchDown(pointer, {x, y}, FNow);
    Frame();
}

void TAppHarness::Move(float x, float y, int pointer) {
    if (!FFingers.count(pointer)) return;
    FFingers[pointer] = {x, y};
    FWindow->TouchMove(pointer, {x, y}, FNow);
}

void TAppHarness::Up(int pointer) {
    auto it = FFingers.find(pointer);
    if (it == FFingers.end()) return;
    // The release happens at the finger's last known position; a pointer that is not down is
    // ignored.
    const TPointF at = it->second;
    FFingers.erase(it);
    FWindow->TouchUp(pointer, at, FNow);
}

void TAppHarness::Cancel() {
    FFingers.clear();
    FWindow->CancelTouches();
}

std::optional<TPointF> TAppHarness::Finger(int pointer) const {
    auto it = FFingers.find(pointer);
    if (it == FFingers.end()) return std::nullopt;
    return it->second;
}

void TAppHarness::Tap(float x, float y) {
    Down(x, y);
    Wait(50);
    Up();
}

void TAppHarness::Rotate(TScreenOrientation orientation) {
    FDevice.Orientation = orientation;
    ApplyDisplay();
}

// A size of zero or less in either direction returns that direction to the screen's size. The
// chosen size also survives Rotate, without being swapped.
void TAppHarness::ResizeWindow(float width, float height) {
    FWindowWidth = width;
    FWindowHeight = height;
    ApplyDisplay();
}

void TAppHarness::Stop() {
    // Fingers are dropped first, so a later Up for them does nothing.
    Cancel();
    FStarted = false;
}

void TAppHarness::Start() {
    FStarted = true;
    FWindow->InvalidateAll();
}

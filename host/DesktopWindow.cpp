// The desktop window over SDL2. Idle, it sleeps in SDL_WaitEventTimeout until an event or the next
// delayed callback; it draws frames only while the app has frame callbacks posted, paced to the
// display's refresh.
#include "DesktopWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "CairoLibrary.h"
#include "Options.h"
#include "Screenshot.h"
#include "SdlLibrary.h"

namespace {

TDevice& Device() { return TDevice::Instance(); }
const TSdlLibrary& Sdl() { return TSdlLibrary::Open(); }
// The first use loads the library and may throw THostError; later uses get the same table.
const TCairoLibrary& Cairo() { return TCairoLibrary::Open(); }

// The share of the desktop's usable area the window may take at most.
constexpr double DesktopShare = 0.9;

}  // namespace

TDesktopWindow::TDesktopWindow(TScreen& screen) : FScreen(screen) {
    // Without a display SDL would try a console driver; say plainly what to do instead.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        throw THostError(
            "there is no display to open a window on; run headless instead: "
            "brisvane-host --headless [--script FILE]");
    // SDL reads this hint when a texture is created, so it must be set before MakeTexture.
    Sdl().SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
    Sdl().SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (Sdl().Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw THostError(std::string("cannot open a window on this display (") + Sdl().GetError() +
                         "); run headless instead: brisvane-host --headless [--script FILE]");
    // Hidden, with a provisional size: FitToDesktop sets the real one below, and Run shows the
    // window.
    FWindow = Sdl().CreateWindow("Brisvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 400, 800,
                                 SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (FWindow) FRenderer = Sdl().CreateRenderer(FWindow, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!FRenderer) {
        // Copied before the cleanup, since later SDL calls may change the error text. The cleanup
        // is done by hand because the destructor does not run when a constructor throws.
        std::string error = Sdl().GetError();
        if (FWindow) Sdl().DestroyWindow(FWindow);
        Sdl().Quit();
        throw THostError("cannot open a window (" + error + "); run headless instead: brisvane-host --headless");
    }
    SDL_DisplayMode mode;
    // SDL gives a rate of 0 when it does not know it; FFramePeriod then keeps its initial value.
    // At 60 Hz the period is 16,666,666 ns.
    if (Sdl().GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        FFramePeriod = 1'000'000'000 / mode.refresh_rate;
    FitToDesktop();
    MakeTexture();
}

TDesktopWindow::~TDesktopWindow() {
    // Undone in reverse order: the texture belongs to the renderer, and the renderer to the
    // window.
    if (FTexture) Sdl().DestroyTexture(FTexture);
    Sdl().DestroyRenderer(FRenderer);
    Sdl().DestroyWindow(FWindow);
    Sdl().Quit();
}

void TDesktopWindow::FitToDesktop() {
    TDisplayState display = FScreen.Display();
    // The query's result is not checked, so this size serves when it fails.
    SDL_Rect usable{0, 0, 1280, 800};
    Sdl().GetDisplayUsableBounds(Sdl().GetWindowDisplayIndex(FWindow), &usable);
    // Window points may be larger than pixels on a high-density desktop: scale by the ratio so the
    // window takes the same share of the desktop, and the renderer draws at the full pixel density.
    double scale =
        std::min({DesktopShare * usable.w / display.WidthPixels, DesktopShare * usable.h / display.HeightPixels, 1.0});
    // The tighter side decides, and the window is never larger than the device's own pixels. A
    // 1080 x 2400 screen on a usable area of 1920 x 1000 gets min(1.6, 0.375, 1), so the window is
    // 405 x 900.
    Sdl().SetWindowSize(FWindow, std::max(1, int(display.WidthPixels * scale)),
                        std::max(1, int(display.HeightPixels * scale)));
    FNeedsPresent = true;
}

// The texture holds the device's whole screen, status bar included, so it has to be made again
// whenever the display's size changes.
void TDesktopWindow::MakeTexture() {
    TDisplayState display = FScreen.Display();
    if (FTexture) Sdl().DestroyTexture(FTexture);
    FTextureWidth = display.WidthPixels;
    FTextureHeight = display.HeightPixels;
    FTexture = Sdl().CreateTexture(FRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, FTextureWidth,
                                   FTextureHeight);
    if (!FTexture) throw THostError(std::string("cannot make the window's picture: ") + Sdl().GetError());
    // Drawn once per texture: Present copies the app's pixels only below the bar, so the bar
    // stays.
    DrawStatusBar();
    // No post count reaches this value, so it marks a texture that holds nothing of the app yet.
    // Present then copies the whole window.
    FShownPost = ~uint64_t{0};
    FNeedsPresent = true;
}

void TDesktopWindow::DrawStatusBar() {
    // A plain bar like Android's: the time at the left, a battery at the right.
    int width = FTextureWidth, height = Device().StatusBarPixels();
    // Without a bar cairo is not even loaded here.
    if (height <= 0) return;
    // Pixels per 1/160 inch. At 420 dpi it is 2.625, so the 14-unit text is 36.75 pixels high.
    double unit = FScreen.Profile->Dpi / 160.0;
    cairo_surface_t* surface = Cairo().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = Cairo().cairo_create(surface);
    Cairo().cairo_set_source_rgb(cr, 0.13, 0.13, 0.13);
    Cairo().cairo_paint(cr);
    Cairo().cairo_set_source_rgb(cr, 1, 1, 1);
    Cairo().cairo_select_font_face(cr, "Roboto", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    Cairo().cairo_set_font_size(cr, 14 * unit);
    Cairo().cairo_move_to(cr, 16 * unit, 17 * unit);
    Cairo().cairo_show_text(cr, "12:00");
    Cairo().cairo_rectangle(cr, width - 28 * unit, 7 * unit, 14 * unit, 10 * unit);
    Cairo().cairo_set_line_width(cr, 1.5 * unit);
    Cairo().cairo_stroke(cr);
    // The charge, set 2 units inside the battery's outline on each side.
    Cairo().cairo_rectangle(cr, width - 26 * unit, 9 * unit, 10 * unit, 6 * unit);
    Cairo().cairo_fill(cr);
    Cairo().cairo_destroy(cr);
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    Cairo().cairo_surface_flush(surface);
    SDL_Rect bar{0, 0, width, height};
    Sdl().UpdateTexture(FTexture, &bar, Cairo().cairo_image_surface_get_data(surface),
                        Cairo().cairo_image_surface_get_stride(surface));
    Cairo().cairo_surface_destroy(surface);
}

// Works in two steps: new app pixels go into the texture, then the texture goes to the window. The
// second step also runs alone, when the window was exposed or resized without a new post.
void TDesktopWindow::Present() {
    TDevice& device = Device();
    if (device.Window() && device.PostCount() != FShownPost) {
        // Only what the app drew since the last copy; all of it after a new texture.
        bool whole = FShownPost == ~uint64_t{0};
        FShownPost = device.PostCount();
        ARect dirty = device.TakeDirty();
        if (whole) dirty = {0, 0, ANativeWindow_getWidth(device.Window()), ANativeWindow_getHeight(device.Window())};
        // The app's window starts below the bar, so its lowest visible row is the texture's height
        // less the bar. Clipping keeps the copy inside the texture even when the two sizes differ.
        dirty.right = std::min(dirty.right, FTextureWidth);
        dirty.bottom = std::min(dirty.bottom, FTextureHeight - device.StatusBarPixels());
        if (dirty.right > dirty.left && dirty.bottom > dirty.top) {
            SDL_Rect area{dirty.left, device.StatusBarPixels() + dirty.top, dirty.right - dirty.left,
                          dirty.bottom - dirty.top};
            // Stride counts pixels, so the source offset uses it as it is, while SDL wants the row
            // length in bytes, hence the 4.
            Sdl().UpdateTexture(FTexture, &area, device.Pixels() + size_t(dirty.top) * device.Stride() + dirty.left,
                                device.Stride() * 4);
            FNeedsPresent = true;
        }
    }
    if (!FNeedsPresent) return;
    FNeedsPresent = false;
    int outputWidth = 0, outputHeight = 0;
    Sdl().GetRendererOutputSize(FRenderer, &outputWidth, &outputHeight);
    // Keep the device's proportions: scale to fit, centred, black around.
    double scale = std::min(double(outputWidth) / FTextureWidth, double(outputHeight) / FTextureHeight);
    // A 1000 x 2000 texture in an 800 x 1000 output has a scale of 0.5 and lands as 500 x 1000
    // with its left edge at 150.
    SDL_Rect target{int((outputWidth - FTextureWidth * scale) / 2), int((outputHeight - FTextureHeight * scale) / 2),
                    int(FTextureWidth * scale), int(FTextureHeight * scale)};
    Sdl().SetRenderDrawColor(FRenderer, 0, 0, 0, 255);
    Sdl().RenderClear(FRenderer);
    Sdl().RenderCopy(FRenderer, FTexture, nullptr, &target);
    Sdl().RenderPresent(FRenderer);
}

// Undoes the placing done in Present, so the two must use the same scale and margins. The result
// tells whether the point lies in the app's window. The point itself is clamped to the nearest
// edge pixel either way, which lets a drag go on outside.
bool TDesktopWindow::ToAppWindow(float x, float y, float& outX, float& outY) const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    Sdl().GetWindowSize(FWindow, &windowWidth, &windowHeight);
    Sdl().GetRendererOutputSize(FRenderer, &outputWidth, &outputHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return false;
    // Mouse positions come in window points; the renderer's output may have more pixels than that.
    double px = x * double(outputWidth) / windowWidth, py = y * double(outputHeight) / windowHeight;
    double scale = std::min(double(outputWidth) / FTextureWidth, double(outputHeight) / FTextureHeight);
    double left = (outputWidth - FTextureWidth * scale) / 2, top = (outputHeight - FTextureHeight * scale) / 2;
    double screenX = (px - left) / scale, screenY = (py - top) / scale - Device().StatusBarPixels();
    outX = float(std::clamp(screenX, 0.0, double(Device().WindowWidthPixels() - 1)));
    outY = float(std::clamp(screenY, 0.0, double(Device().WindowHeightPixels() - 1)));
    return screenX >= 0 && screenY >= 0 && screenX < Device().WindowWidthPixels() &&
           screenY < Device().WindowHeightPixels();
}

void TDesktopWindow::UpdateTitle(const TActivity& activity) {
    std::string title = "Brisvane - " + FScreen.Profile->Name + ", " +
                        std::string(OrientationName(FScreen.Orientation)) + (activity.Running() ? "" : " (stopped)") +
                        " - " + KeyHelp;
    Sdl().SetWindowTitle(FWindow, title.c_str());
}

void TDesktopWindow::Rotate(TActivity& activity, bool left) {
    FScreen.Orientation = Turned(FScreen.Orientation, left);
    // Comes before the new texture, because the status bar's height is read from the device.
    activity.ChangeDisplay(FScreen.Display());
    FitToDesktop();
    MakeTexture();
    UpdateTitle(activity);
}

void TDesktopWindow::Screenshot() {
    char name[64];
    std::time_t now = std::time(nullptr);
    std::strftime(name, sizeof name, "brisvane-%Y%m%d-%H%M%S.png", std::localtime(&now));
    std::string error = WriteWindowPng(name);
    if (error.empty())
        std::printf("brisvane-host: saved %s\n", name);
    else
        std::fprintf(stderr, "brisvane-host: %s\n", error.c_str());
    // Makes the message appear at once even when the output goes to a pipe or a file.
    std::fflush(stdout);
}

void TDesktopWindow::Handle(const SDL_Event& event, TActivity& activity) {
    float x = 0, y = 0;
    switch (event.type) {
        case SDL_QUIT: FClosed = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                FClosed = true;
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                     event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                FNeedsPresent = true;
            break;
        case SDL_KEYDOWN:
            // A held key would otherwise keep rotating the screen or switching between stopped and
            // running.
            if (event.key.repeat) break;
            switch (event.key.keysym.sym) {
                case SDLK_LEFT: Rotate(activity, true); break;
                case SDLK_RIGHT: Rotate(activity, false); break;
                case SDLK_s:
                    if (activity.Running())
                        activity.Stop();
                    else
                        activity.Start();
                    UpdateTitle(activity);
                    break;
                case SDLK_p: Screenshot(); break;
            }
            break;
        // The mouse is the finger; SDL's mouse events made from touches are left to the touch events.
        case SDL_MOUSEBUTTONDOWN:
            // A press on the status bar or the black margin fails ToAppWindow and never reaches
            // the app.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                ToAppWindow(event.button.x, event.button.y, x, y))
                activity.Touch(AMOTION_EVENT_ACTION_DOWN, x, y);
            break;
        case SDL_MOUSEMOTION:
            // FFingerId below zero means no touch holds the pointer. While one does, the mouse may
            // neither move nor lift it.
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) && FFingerId < 0 &&
                activity.FingerDown()) {
                // The result is ignored on purpose: a drag that leaves the window goes on along
                // its edge.
                ToAppWindow(event.motion.x, event.motion.y, x, y);
                activity.Touch(AMOTION_EVENT_ACTION_MOVE, x, y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && FFingerId < 0)
                activity.Touch(AMOTION_EVENT_ACTION_UP, 0, 0);  // where the last move left the finger
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger plays the pointer; others are ignored.
            int windowWidth = 0, windowHeight = 0;
            // SDL gives finger positions as fractions of the window, from 0 to 1, so they are
            // scaled to window points first.
            Sdl().GetWindowSize(FWindow, &windowWidth, &windowHeight);
            bool inside = ToAppWindow(event.tfinger.x * windowWidth, event.tfinger.y * windowHeight, x, y);
            if (event.type == SDL_FINGERDOWN) {
                // A finger is taken only when the pointer is free, so it cannot break into a press
                // the mouse holds.
                if (FFingerId < 0 && inside && !activity.FingerDown()) {
                    FFingerId = event.tfinger.fingerId;
                    activity.Touch(AMOTION_EVENT_ACTION_DOWN, x, y);
                }
            } else if (event.tfinger.fingerId == FFingerId) {
                activity.Touch(event.type == SDL_FINGERUP ? AMOTION_EVENT_ACTION_UP : AMOTION_EVENT_ACTION_MOVE, x, y);
                // Freed even if the activity stopped during the touch, in which case Touch ignored
                // the lift; the next finger can then take over.
                if (event.type == SDL_FINGERUP) FFingerId = -1;
            }
            break;
        }
    }
}

void TDesktopWindow::Run(TActivity& activity) {
    TDevice& device = Device();
    UpdateTitle(activity);
    Sdl().ShowWindow(FWindow);
    Present();
    SDL_Event event;
    while (!FClosed) {
        int64_t now = device.Now();
        // Runs first, because a delayed callback may ask for a frame, which the check below then
        // sees.
        device.RunDelayed(now);
        // SDL waits without limit on a negative timeout.
        int timeout = -1;  // nothing to do: sleep until an event
        if (device.FramePending()) {
            int64_t nextFrame = FLastFrame + FFramePeriod;
            // With a 16.7 ms period and a frame due at 100 ms, running at 105 records 100, so the
            // next is due at 116.7. Running at 130 is more than a period late and records 130, so
            // missed frames are not made up in a burst.
            if (now >= nextFrame) {
                // Keep to the display's beat; after a stall start a new one.
                FLastFrame = now - nextFrame < FFramePeriod ? nextFrame : now;
                device.RunFrame(now);
                Present();  // with vsync this waits for the display
                continue;
            }
            // Rounded up to whole milliseconds: 1.2 ms becomes 2. Rounding down would wake the
            // loop too early and make it spin until the frame is due.
            timeout = int((nextFrame - now + 999'999) / 1'000'000);
        }
        if (auto due = device.NextDelayedDue()) {
            // An overdue call gives 0, so the wait returns at once and the next round runs it.
            int untilDue = int(std::max<int64_t>(0, (*due - now + 999'999) / 1'000'000));
            timeout = timeout < 0 ? untilDue : std::min(timeout, untilDue);
        }
        // After the first event the rest of the queue is emptied too, so that a burst of mouse
        // moves costs one Present and not one each.
        if (Sdl().WaitEventTimeout(&event, timeout)) {
            Handle(event, activity);
            while (!FClosed && Sdl().PollEvent(&event)) Handle(event, activity);
        }
        // Returns without drawing when there is neither a new post nor a pending redraw.
        Present();
    }
    // Hidden before Destroy, since the app may end the process there.
    Sdl().HideWindow(FWindow);
    activity.Destroy();
}

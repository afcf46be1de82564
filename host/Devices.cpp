// The device profiles, orientations and device classes.
#include "Devices.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Turns a fixed table of simulated devices into the display facts an app is given. TScreen keeps a
// pointer to one profile and adds sides that a resize may change and a quarter-turn orientation;
// Display() combines them. DeviceClassOf judges the profile alone, so a resize leaves the class as
// it was. The table is built on first use and never changed, which keeps pointers into it valid.
const std::vector<TDeviceProfile>& DeviceProfiles() {
    static const std::vector<TDeviceProfile> profiles{
        {"phone", 1080, 2400, 420, true, ACONFIGURATION_UI_MODE_TYPE_NORMAL},
        {"phone-735", 1470, 1568, 320, true, ACONFIGURATION_UI_MODE_TYPE_NORMAL},
        {"large-phone", 1840, 1960, 400, true, ACONFIGURATION_UI_MODE_TYPE_NORMAL},
        {"tablet", 1600, 2560, 320, false, ACONFIGURATION_UI_MODE_TYPE_NORMAL},
        {"watch", 454, 454, 320, false, ACONFIGURATION_UI_MODE_TYPE_WATCH},
    };
    return profiles;
}

const TDeviceProfile* FindDeviceProfile(std::string_view name) {
    for (const TDeviceProfile& profile : DeviceProfiles())
        if (profile.Name == name) return &profile;
    return nullptr;
}

TDeviceClass DeviceClassOf(const TDeviceProfile& profile) {
    if (profile.UiModeType == ACONFIGURATION_UI_MODE_TYPE_WATCH) return {"Watch", false};
    if (profile.UiModeType == ACONFIGURATION_UI_MODE_TYPE_VR_HEADSET) return {"Glasses", false};
    // Each side in whole inches first, then the diagonal.
    int widthInches = profile.WidthPixels / profile.Dpi, heightInches = profile.HeightPixels / profile.Dpi;
    // Whole inches decide: the 1080 by 2400 phone at 420 dpi counts as 2 by 5, so 4 + 25 = 29 is
    // within 36, though its unrounded diagonal is about 6.3 inches.
    bool smallScreen = widthInches * widthInches + heightInches * heightInches <= 6 * 6;
    if (!profile.Telephony || !smallScreen) return {"Tablet", false};
    int shorterUnits = std::min(profile.WidthPixels, profile.HeightPixels) * 160 / profile.Dpi;
    // Strictly above 735: 1470 pixels at 320 dpi give exactly 735 and are not large, while 1840 at
    // 400 dpi give 736 and are.
    return {"Phone", shorterUnits > 735};
}

namespace {

// Rows must stay in the order of the enum values, because OrientationName indexes by value while
// ParseOrientation searches by text.
constexpr std::pair<TOrientation, std::string_view> OrientationNames[] = {
    {TOrientation::Portrait, "portrait"},
    {TOrientation::Landscape, "landscape"},
    {TOrientation::InvertedPortrait, "inverted-portrait"},
    {TOrientation::InvertedLandscape, "inverted-landscape"},
};

bool Sideways(TOrientation orientation) { return static_cast<int>(orientation) % 2 == 1; }

}  // namespace

std::optional<TOrientation> ParseOrientation(std::string_view name) {
    for (auto [orientation, text] : OrientationNames)
        if (text == name) return orientation;
    return std::nullopt;
}

std::string_view OrientationName(TOrientation orientation) {
    return OrientationNames[static_cast<int>(orientation)].second;
}

// Adding 3 modulo 4 steps back one without going negative: a right turn from Portrait (0) gives 3,
// InvertedLandscape.
TOrientation Turned(TOrientation orientation, bool left) {
    // Turning the device anticlockwise is Android's rotation 90.
    return static_cast<TOrientation>((static_cast<int>(orientation) + (left ? 1 : 3)) % 4);
}

TScreen::TScreen(const TDeviceProfile& profile, TOrientation orientation)
    : Profile(&profile),
      NaturalWidthPixels(profile.WidthPixels),
      NaturalHeightPixels(profile.HeightPixels),
      Orientation(orientation) {}

TDisplayState TScreen::Display() const {
    TDisplayState display;
    bool sideways = Sideways(Orientation);
    display.WidthPixels = sideways ? NaturalHeightPixels : NaturalWidthPixels;
    display.HeightPixels = sideways ? NaturalWidthPixels : NaturalHeightPixels;
    display.Dpi = Profile->Dpi;
    display.Rotation = static_cast<int32_t>(Orientation);
    display.UiModeType = Profile->UiModeType;
    display.Telephony = Profile->Telephony;
    return display;
}

// The size is meant as the device is turned now, so the status bar joins the current height before
// the sides are mapped back to natural ones. At 420 dpi, 400 units become 1050 pixels; a side that
// rounds below one pixel is raised to 1.
void TScreen::ResizeWindow(double widthUnits, double heightUnits) {
    auto pixels = [this](double units) { return static_cast<int>(std::lround(units * Profile->Dpi / 160.0)); };
    int width = std::max(pixels(widthUnits), 1);
    int height = std::max(pixels(heightUnits), 1) + pixels(TDevice::StatusBarUnits);
    bool sideways = Sideways(Orientation);
    NaturalWidthPixels = sideways ? height : width;
    NaturalHeightPixels = sideways ? width : height;
}

// The device profiles the host can play, the four orientations, and the device class a profile yields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "android/Device.h"

struct TDeviceProfile {
    std::string Name;
    int WidthPixels;  // the natural (upright) way up
    int HeightPixels;
    int Dpi;
    bool Telephony;
    int UiModeType;  // ACONFIGURATION_UI_MODE_TYPE_*
};

const std::vector<TDeviceProfile>& DeviceProfiles();
const TDeviceProfile* FindDeviceProfile(std::string_view name);

// What the platform makes of a profile: the class name and, for a phone, whether it is large.
struct TDeviceClass {
    std::string Name;  // "Phone", "Tablet", "Watch", "Glasses"
    bool Large;
};
TDeviceClass DeviceClassOf(const TDeviceProfile& profile);

// The orientations, named as on the command line; the value is the display rotation.
enum class TOrientation { Portrait = 0, Landscape = 1, InvertedPortrait = 2, InvertedLandscape = 3 };
std::optional<TOrientation> ParseOrientation(std::string_view name);
std::string_view OrientationName(TOrientation orientation);
// A quarter turn: `left` turns the device anticlockwise.
TOrientation Turned(TOrientation orientation, bool left);

// The screen of a device as the host plays it: natural sides that a resize may change, and the
// orientation they are turned to.
struct TScreen {
    const TDeviceProfile* Profile;
    int NaturalWidthPixels;
    int NaturalHeightPixels;
    TOrientation Orientation;

    explicit TScreen(const TDeviceProfile& profile, TOrientation orientation = TOrientation::Portrait);
    TDisplayState Display() const;
    // Makes the window (the screen less the status bar) `width` by `height` units as turned now.
    void ResizeWindow(double widthUnits, double heightUnits);
};

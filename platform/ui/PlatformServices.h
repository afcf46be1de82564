// What the UI framework asks of the platform it runs on: the device, time, frames and delayed
// calls. The Android glue provides it on a device; tests install a fake.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/rtl/Types.h"

enum class TDeviceClass { Phone, Tablet, Watch, Glasses, Desktop };
enum class TScreenOrientation { Portrait, Landscape, InvertedPortrait, InvertedLandscape };

struct TDeviceInfo {
    TDeviceClass Class = TDeviceClass::Phone;
    bool Large = false;  // a phone whose logical screen's shorter side is over 735 units
    TScreenOrientation Orientation = TScreenOrientation::Portrait;
    TSizeF ScreenSize;  // the whole logical screen, in units
    float Scale = 1;    // device pixels per unit
    float StatusBarHeight = 24;
    bool HasTouchScreen = true;  // Android counts every device as having a touch screen
};

class TPlatformServices {
public:
    virtual ~TPlatformServices() = default;
    virtual TDeviceInfo Device() const = 0;
    // Uptime in nanoseconds, the clock that frames and touches carry.
    virtual int64_t Now() const = 0;
    // Asks for a frame: the platform then ticks animations and repaints what is damaged.
    virtual void RequestFrame() = 0;
    // Runs `call` once on the UI thread after `delayMs` milliseconds.
    virtual void PostDelayed(uint32_t delayMs, std::function<void()> call) = 0;
};

TPlatformServices* PlatformServices();
void SetPlatformServices(TPlatformServices* services);

// Settles the device class as the platform does on Android: telephony and a diagonal of at most 6
// inches (width and height each taken in whole inches) is a phone; watches and glasses are their
// own classes; every other device is a tablet.
TDeviceClass ClassifyDevice(int widthPixels, int heightPixels, int dpi, bool telephony, bool watch, bool glasses);
// A phone is large when the shorter side of its logical screen is more than 735 units.
bool IsLargeScreen(TSizeF screenUnits);

// Subscribers told when the screen's orientation or the window's size changed (the drawer control
// chooses its presentation again then). Returns an id for Unsubscribe.
int SubscribeScreenChanged(std::function<void()> handler);
void UnsubscribeScreenChanged(int id);
void NotifyScreenChanged();

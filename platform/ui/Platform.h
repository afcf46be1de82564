// The operating system the platform reports; default sizes follow it. Whether the device has a touch
// screen is part of the device information (PlatformServices.h).
#pragma once

enum class TOSPlatform { Windows, MacOS, iOS, Android, Linux };

struct TPlatformInfo {
    TOSPlatform OS = TOSPlatform::Android;
};

// What the platform reports now (Android unless set otherwise).
const TPlatformInfo& PlatformInfo();
// Tests and the desktop host may report another system.
void SetPlatformInfo(const TPlatformInfo& info);
// Android and iOS: the mobile metrics (44-unit buttons and list entries).
bool IsMobilePlatform();

// The operating system and input the platform reports; default sizes and touch targets follow it.
#pragma once

enum class TOSPlatform { Windows, MacOS, iOS, Android, Linux };

struct TPlatformInfo {
    TOSPlatform OS = TOSPlatform::Android;
    bool TouchScreen = true;  // Android counts every device as having a touch screen
};

// What the platform reports now (Android with a touch screen unless set otherwise).
const TPlatformInfo& PlatformInfo();
// Tests and the desktop host may report another system.
void SetPlatformInfo(const TPlatformInfo& info);
// Android and iOS: the mobile metrics (44-unit buttons and list entries).
bool IsMobilePlatform();

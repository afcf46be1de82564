// The activity's state report (the answer to the host's dump): the window, the application's
// forms, the main window's control tree and the error dialog, as JSON.
#pragma once

#include <string>

#include "platform/ui/PlatformServices.h"

class TFormWindow;

std::string DumpJson(const TDeviceInfo& device, const TFormWindow* window, const std::string& what);
// Writes the report to `fd` whole: true when every byte went out, false (errno set) when a write failed.
bool WriteDump(int fd, const std::string& text);

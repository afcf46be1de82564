// The platform's modules, in the order they must be initialised, for the main module's table.
#pragma once

#include "platform/rtl/Modules.h"

namespace PlatformModules {
void ExceptionsInitialization();
void ExceptionsFinalization();
void ControlsInitialization();
void ControlsFinalization();
void PlatformInitialization();
void PlatformFinalization();

inline constexpr TModuleEntry System{"System"};
// Installs the exception procedure that reports unhandled exceptions; removes it at the end.
inline constexpr TModuleEntry Exceptions{"System.Exceptions", &ExceptionsInitialization, &ExceptionsFinalization};
// Copies what was deployed with the package into the app's folders: nothing is deployed here.
inline constexpr TModuleEntry StartUpCopy{"System.StartUpCopy"};
inline constexpr TModuleEntry Controls{"UI.Controls", &ControlsInitialization, &ControlsFinalization};
// Creates the application object and the platform object, and binds the platform to the glue.
inline constexpr TModuleEntry PlatformAndroid{"UI.Platform.Android", &PlatformInitialization, &PlatformFinalization};
inline constexpr TModuleEntry Forms{"UI.Forms"};
}  // namespace PlatformModules

// The program's module table: platform modules first, then the system's in the order they use
// each other (multi1 uses the three screens, so they come before it), the main module last.
#pragma once

#include "platform/android/PlatformModules.h"
#include "screens/lycliente.h"
#include "screens/lyempleados.h"
#include "screens/lyempresa.h"
#include "shell/multi1.h"

namespace Brisvane {
// The main module's finalisation: nothing to do.
inline void Finalization() {}

inline constexpr TModuleEntry ModuleTable[] = {
    PlatformModules::System,
    PlatformModules::Exceptions,
    PlatformModules::StartUpCopy,
    PlatformModules::Controls,
    PlatformModules::PlatformAndroid,
    PlatformModules::Forms,
    {"lyempresa", &lyempresa::Initialization, &lyempresa::Finalization},
    {"lycliente", &lycliente::Initialization, &lycliente::Finalization},
    {"lyempleados", &lyempleados::Initialization, &lyempleados::Finalization},
    {"multi1", &multi1::Initialization, &multi1::Finalization},
    {"Brisvane", nullptr, &Finalization},
};
}  // namespace Brisvane

/*
 * Supplies the start and end steps behind the platform's module table.
 */
#include "platform/android/PlatformModules.h"

#include "platform/android/PlatformAndroid.h"
#include "platform/controls/Registration.h"
#include "platform/rtl/System.h"
#include "platform/ui/Application.h"

namespace PlatformModules {

void ExceptionsInitialization() { SetExceptProc(&DefaultExceptProc); }
void ExceptionsFinalization() { SetExceptProc(nullptr); }

void ControlsInitialization() { RegisterControlClasses(); }
void ControlsFinalization() {}

void PlatformInitialization() {
    Application = Ref<TApplication>(new TApplication());
    Application->Create(nullptr);
    // The application must exist first, since glue commands use it unchecked.
    TPlatformAndroid::Initialization();
}

void PlatformFinalization() {
    // The platform goes first, releasing its form window before the main form's application is
    // disposed.
    TPlatformAndroid::Finalization();
    Ref<TApplication> app = std::move(Application);
    if (app) app->DisposeOf();
}

}  // namespace PlatformModules

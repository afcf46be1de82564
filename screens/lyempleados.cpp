/*
 * Gives the Templeados form its class record, which ties together the parent class, a factory and
 * the published fields, and drops the module's form reference at finalization.
 */
#include "screens/lyempleados.h"

#include "platform/rtl/Modules.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/Resources.h"

KEEP_DESIGN(lyempleados);

namespace {
constexpr TPublishedField Fields[] = {
    PUBLISHED_FIELD(Templeados, Layouthijo),
    PUBLISHED_FIELD(Templeados, empleados),
};
TModuleCounter Counter;
}  // namespace

const TClass Templeados::ClassInfo{"Templeados", &TForm::ClassInfo, &NewObject<Templeados>, {}, Fields};

Ref<Templeados> empleados;

namespace lyempleados {
void Initialization() {
    Counter.Initialization([] {});
}
void Finalization() {
    // Assigning null releases this variable's reference; the button field of that name is
    // untouched.
    Counter.Finalization([] { empleados = nullptr; });
}
}  // namespace lyempleados

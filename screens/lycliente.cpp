/*
 * Describes the Tcliente form to the class system, with its factory and two published fields, and
 * empties the module's variable at finalization.
 */
#include "screens/lycliente.h"

#include "platform/rtl/Modules.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/Resources.h"

KEEP_DESIGN(lycliente);

namespace {
constexpr TPublishedField Fields[] = {
    PUBLISHED_FIELD(Tcliente, Layouthijo),
    PUBLISHED_FIELD(Tcliente, cliente),
};
TModuleCounter Counter;
}  // namespace

const TClass Tcliente::ClassInfo{"Tcliente", &TForm::ClassInfo, &NewObject<Tcliente>, {}, Fields};

Ref<Tcliente> cliente;

namespace lycliente {
void Initialization() {
    Counter.Initialization([] {});
}
void Finalization() {
    // Here the name means the module variable, not the button field called the same.
    Counter.Finalization([] { cliente = nullptr; });
}
}  // namespace lycliente

#include "screens/lycliente.h"

#include "platform/rtl/Modules.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/Resources.h"

// The design embedded at build time; the reference keeps it in a static link.
extern const TResourceRegistration* const Design_lycliente;
[[gnu::used]] static const TResourceRegistration* const* const KeepDesign = &Design_lycliente;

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
    Counter.Finalization([] { cliente = nullptr; });
}
}  // namespace lycliente

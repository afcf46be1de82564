/*
 * Sets up the class record of the Tempresa form, through which it can be created and its two
 * published fields found, and clears the module variable at finalization.
 */
#include "screens/lyempresa.h"

#include "platform/rtl/Modules.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/Resources.h"

KEEP_DESIGN(lyempresa);

namespace {
constexpr TPublishedField Fields[] = {
    PUBLISHED_FIELD(Tempresa, Layouthijo),
    PUBLISHED_FIELD(Tempresa, empresa),
};
TModuleCounter Counter;
}  // namespace

const TClass Tempresa::ClassInfo{"Tempresa", &TForm::ClassInfo, &NewObject<Tempresa>, {}, Fields};

// Shares its name with a button field: inside the class's scope the field hides it.
Ref<Tempresa> empresa;

namespace lyempresa {
void Initialization() {
    Counter.Initialization([] {});
}
void Finalization() {
    Counter.Finalization([] { empresa = nullptr; });
}
}  // namespace lyempresa

// The employees screen: a form whose whole content lies in its layout Layouthijo.
#pragma once

#include "platform/controls/Button.h"
#include "platform/controls/Layout.h"
#include "platform/ui/Form.h"

class Templeados : public TForm {
    DECLARE_CLASS()
public:
    // Published: the form loader sets them to the components of the same name.
    Ref<TLayout> Layouthijo;
    Ref<TButton> empleados;
};

// The module-wide variable; screens are created into the main window's FActiveForm, so it stays empty.
extern Ref<Templeados> empleados;

namespace lyempleados {
void Initialization();
void Finalization();
}  // namespace lyempleados

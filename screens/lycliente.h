// The client screen: a form whose whole content lies in its layout Layouthijo.
#pragma once

#include "platform/controls/Button.h"
#include "platform/controls/Layout.h"
#include "platform/ui/Form.h"

class Tcliente : public TForm {
    DECLARE_CLASS()
public:
    // Published: the form loader sets them to the components of the same name.
    Ref<TLayout> Layouthijo;
    Ref<TButton> cliente;
};

// The module-wide variable; screens are created into the main window's FActiveForm, so it stays empty.
extern Ref<Tcliente> cliente;

namespace lycliente {
void Initialization();
void Finalization();
}  // namespace lycliente

// One design as the fuzzer and the corpus test feed it in: read, built, laid out, drawn, destroyed.
#pragma once

#include <string_view>

// Sets up what reading needs once: the control classes and a quiet fake platform.
void PrepareDesignInput();

// Reads `text` as the design of the form its root element names (the main window or a screen; any
// other root is read as the main window's and rejected), builds the form, lays it
// out in a small window, draws one frame and destroys it. A bad design raises the reader's
// exception (an Exception with a message); everything built is gone when this returns or raises.
void ReadDesignInput(std::string_view text);

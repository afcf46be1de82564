// The painting of a form's control tree in a frame: each control leaves out what a later opaque
// control covers, a layer's shade dims what lies beneath it, and the background lies under all.
#pragma once

#include "platform/rtl/Types.h"

class TCanvas;
class TForm;

// Paints `form`'s background and controls into `canvas`, already clipped to the frame's damage,
// whose bounds are `damage` (window units); `clientSize` is the window's, `scale` its density.
void PaintFormTree(TCanvas& canvas, TForm& form, const TRectF& damage, TSizeF clientSize, float scale);

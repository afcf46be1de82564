// The form-design reader: builds a component tree from the XML designs stored as resources.
//
// Format: one element per component, the tag naming its class and the root naming the form's class;
// attributes are stored properties in design order, dotted for sub-properties (Size.Width,
// Margins.Left); nesting is parentage; Name is the component's name. Each design is parsed and checked
// once; later instances are built from the kept tree.
#pragma once

#include <string_view>

#include "platform/rtl/Class.h"
#include "platform/rtl/Resources.h"

class TComponent;

// Reads into `root` the designs stored under the names of its class and of its ancestors below
// `base`, the eldest first. Raises EResNotFound when the root's own class has no design, EReadError
// (or EClassNotFound) naming the design, the component and the property when a design is bad; what
// was built before the error stays with `root`, whose destruction frees it.
void ReadComponentDesigns(TComponent& root, const TClass& base);

// Reads one design into `root` (tests; ReadComponentDesigns for forms).
void ReadDesign(TComponent& root, const TResource& design);

// The most nesting a design may have, and the longest text value.
inline constexpr int MaxDesignDepth = 100;
inline constexpr std::size_t MaxDesignText = 64 * 1024;

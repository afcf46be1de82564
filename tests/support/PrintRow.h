// Printing a test table's row, so a failing row shows its values instead of its raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/rtl/Types.h"

// The values as the row's initializer reads them, `{"phone", "portrait", 411.43, true}`: strings
// quoted and escaped as GoogleTest prints them. A field of a struct type needs a PrintTo of its own.
template <typename... T>
void PrintRow(std::ostream* os, const T&... values) {
    const char* separator = "";
    *os << '{';
    ((*os << separator << ::testing::PrintToString(values), separator = ", "), ...);
    *os << '}';
}

// The geometry that rows hold; GoogleTest looks for these in the types' own (global) namespace.
inline void PrintTo(const TPointF& p, std::ostream* os) { PrintRow(os, p.X, p.Y); }
inline void PrintTo(const TRectF& r, std::ostream* os) { PrintRow(os, r.Left, r.Top, r.Right, r.Bottom); }

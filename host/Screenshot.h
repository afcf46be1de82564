// Writing the app's window, as last drawn, to a PNG file.
#pragma once

#include <string>

// Writes the file whole or not at all (WriteWhole); returns "cannot write PATH: why", empty on
// success. Needs a window.
std::string WriteWindowPng(const std::string& path);

// Writing the app's window, as last drawn, to a PNG file.
#pragma once

#include <string>

// Returns an error message, empty on success. Needs a window.
std::string WriteWindowPng(const std::string& path);

// Checking that a file is a whole ELF shared object for this machine before the loader maps it:
// the loader takes a cut-short file's segments on trust and the process dies of SIGBUS.
#pragma once

#include <string>

// What keeps the file at `path` from being loaded as a shared object on this machine, or empty
// when its headers and the segments they name are all there.
std::string ElfProblem(const std::string& path);

/*
 * Keeps a process-wide list of pointers to registered resources and searches it by name.
 */
#include "platform/rtl/Resources.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/Class.h"

namespace {
// Created on first use, so file-scope registrations work in whatever order they run, and it
// outlives them on exit.
std::vector<const TResource*>& Table() {
    static std::vector<const TResource*> table;
    return table;
}
}  // namespace

TResourceRegistration::TResourceRegistration(std::string_view name, std::string_view file, const char* data,
                                             std::size_t size)
    : FResource{name, file, std::string_view(data, size)} {
    Table().push_back(&FResource);
}

TResourceRegistration::~TResourceRegistration() {
    auto& t = Table();
    t.erase(std::remove(t.begin(), t.end(), &FResource), t.end());
}

const TResource* FindResource(std::string_view name) {
    auto& t = Table();
    // Searched from the back, so a later registration hides an earlier one until it is destroyed.
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        if (SameText((*it)->Name, name)) return *it;
    return nullptr;
}

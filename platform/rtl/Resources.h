// Form designs stored in the library, found by the name of the class they belong to.
#pragma once

#include <string_view>

struct TResource {
    std::string_view Name;  // the form class's name
    std::string_view File;  // where the design came from, for error messages
    std::string_view Data;
};

// Registers a resource for as long as the object lives (the embedded designs live for the whole run;
// tests register fixtures of their own).
class TResourceRegistration {
public:
    TResourceRegistration(std::string_view name, std::string_view file, const char* data, std::size_t size);
    ~TResourceRegistration();
    TResourceRegistration(const TResourceRegistration&) = delete;
    TResourceRegistration& operator=(const TResourceRegistration&) = delete;
    const TResource& Resource() const { return FResource; }

private:
    TResource FResource;
};

// Keeps the design embedded at build time from `stem`.xml (cmake/EmbedDesign.cmake) in a static link:
// the form's module refers to the registration the embedding wrote. Once, at file scope.
#define KEEP_DESIGN(stem)                                    \
    extern const TResourceRegistration* const Design_##stem; \
    [[gnu::used]] static const TResourceRegistration* const* const KeepDesign_##stem = &Design_##stem

// The resource stored under `name`, the letters A to Z compared without regard to case; the one
// registered last wins. nullptr when there is none.
const TResource* FindResource(std::string_view name);

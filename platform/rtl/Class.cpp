/*
 * Implements class descriptors and their registry. Lookups climb from a class through its parents,
 * so a derived class's entry hides an inherited one of the same name. The registry keeps pointers
 * to the descriptors and copies nothing, so a registered descriptor must stay alive until it is
 * unregistered.
 */
#include "platform/rtl/Class.h"

#include <algorithm>

TClass::TClass(std::string_view name, const TClass* parent, TFactory factory, std::span<const TPropertyInfo> properties,
               std::span<const TPublishedField> fields, std::span<const TPublishedMethod> methods)
    : FName(name), FParent(parent), FFactory(factory), FProperties(properties), FFields(fields), FMethods(methods) {}

// A class also inherits from itself, as the walk starts at `this`.
bool TClass::InheritsFrom(const TClass& other) const {
    for (const TClass* c = this; c; c = c->FParent)
        if (c == &other) return true;
    return false;
}

// Property names must match exactly, while fields and methods are found without regard to case.
const TPropertyInfo* TClass::FindProperty(std::string_view name) const {
    for (const TClass* c = this; c; c = c->FParent)
        for (const TPropertyInfo& p : c->FProperties)
            if (p.Name == name) return &p;
    return nullptr;
}

const TPublishedField* TClass::FindField(std::string_view name) const {
    for (const TClass* c = this; c; c = c->FParent)
        for (const TPublishedField& f : c->FFields)
            if (SameText(f.Name, name)) return &f;
    return nullptr;
}

const TPublishedMethod* TClass::FindMethod(std::string_view name) const {
    for (const TClass* c = this; c; c = c->FParent)
        for (const TPublishedMethod& m : c->FMethods)
            if (SameText(m.Name, name)) return &m;
    return nullptr;
}

namespace {
// Built at its first use, so it is ready whenever the first class registers.
std::vector<const TClass*>& Registry() {
    static std::vector<const TClass*> classes;
    return classes;
}
}  // namespace

void TClassRegistry::Register(const TClass& cls) {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), &cls) == r.end()) r.push_back(&cls);
}

void TClassRegistry::Unregister(const TClass& cls) {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), &cls), r.end());
}

const TClass* TClassRegistry::Find(std::string_view name) {
    // Of two classes with the same name, the one registered first is found.
    for (const TClass* c : Registry())
        if (c->Name() == name) return c;
    return nullptr;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Only ASCII letters are folded; other bytes must be equal.
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// Class references: one descriptor per class with its name, parent, factory and the tables
// through which designs reach the class (published fields and methods, stored properties).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Object.h"
#include "platform/rtl/Property.h"

class TClass;

// A published field: the form loader stores a component of that name into it.
struct TPublishedField {
    std::string_view Name;
    const TClass* Type;
    // Stores `value` (of class Type or derived) into the field of `self`, as a counted reference.
    void (*Assign)(TObject& self, TObject* value);
};

// A published method: the form loader binds events to it by name.
struct TPublishedMethod {
    std::string_view Name;
    void (*Code)(TObject* self, TObject* sender);
};

class TClass {
public:
    using TFactory = TObject* (*)();

    TClass(std::string_view name, const TClass* parent, TFactory factory,
           std::span<const TPropertyInfo> properties = {}, std::span<const TPublishedField> fields = {},
           std::span<const TPublishedMethod> methods = {});

    const std::string& Name() const { return FName; }
    const TClass* Parent() const { return FParent; }
    bool InheritsFrom(const TClass& other) const;
    bool CanCreate() const { return FFactory != nullptr; }
    // A new instance made by the factory (the platform's NewInstance); a component's Create is still
    // to run. nullptr for abstract classes.
    TObject* NewInstance() const { return FFactory ? FFactory() : nullptr; }

    std::span<const TPropertyInfo> OwnProperties() const { return FProperties; }
    std::span<const TPublishedField> OwnFields() const { return FFields; }
    std::span<const TPublishedMethod> OwnMethods() const { return FMethods; }

    // Lookups along the class chain, the class's own table first.
    const TPropertyInfo* FindProperty(std::string_view name) const;
    const TPublishedField* FindField(std::string_view name) const;
    const TPublishedMethod* FindMethod(std::string_view name) const;

private:
    std::string FName;
    const TClass* FParent;
    TFactory FFactory;
    std::span<const TPropertyInfo> FProperties;
    std::span<const TPublishedField> FFields;
    std::span<const TPublishedMethod> FMethods;
};

// The platform's TComponentClass: a class reference to a component class.
using TComponentClass = const TClass*;

template <class T>
TObject* NewObject() {
    return new T();
}

// The one registry in which designs find classes by name (exact, as declared).
class TClassRegistry {
public:
    static void Register(const TClass& cls);
    static void Unregister(const TClass& cls);
    static const TClass* Find(std::string_view name);
};

// Text equal when both are the same length with the same code units.
bool SameText(std::string_view a, std::string_view b);  // letters A to Z without regard to case

// Helpers for the tables beside each class: stored properties, published fields and methods.
#pragma once

#include "platform/rtl/Class.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Property.h"

// One row of a stored-property table; the body sees `self` (the object as Class) and `value`.
#define STORED_PROPERTY(Class, Name, Kind, ...)                                                        \
    TPropertyInfo {                                                                                    \
        Name, TPropertyKind::Kind, [](TObject& object, [[maybe_unused]] const TPropertyValue& value) { \
            [[maybe_unused]] auto& self = static_cast<Class&>(object);                                 \
            __VA_ARGS__;                                                                               \
        }                                                                                              \
    }
// A row for an Enum or Set property whose identifiers are `Names` (a span of string_view).
#define STORED_CHOICE(Class, Name, Kind, Names, ...)                            \
    TPropertyInfo {                                                             \
        Name, TPropertyKind::Kind,                                              \
            [](TObject& object, [[maybe_unused]] const TPropertyValue& value) { \
                [[maybe_unused]] auto& self = static_cast<Class&>(object);      \
                __VA_ARGS__;                                                    \
            },                                                                  \
            Names                                                               \
    }

template <class M>
struct TFieldTraits;
template <class C, class F>
struct TFieldTraits<Ref<F> C::*> {
    using Owner = C;
    using Type = F;
};

// Stores a component into a published field as a counted reference.
template <auto Member>
void AssignPublishedField(TObject& self, TObject* value) {
    using Traits = TFieldTraits<decltype(Member)>;
    static_cast<typename Traits::Owner&>(self).*Member =
        Ref<typename Traits::Type>(dynamic_cast<typename Traits::Type*>(value));
}

#define PUBLISHED_FIELD(Class, Field)                                                                              \
    TPublishedField {                                                                                              \
#Field, &TFieldTraits < decltype(&Class::Field)> ::Type::ClassInfo, &AssignPublishedField < &Class::Field> \
    }
#define PUBLISHED_METHOD(Class, Method)                                                              \
    TPublishedMethod {                                                                               \
#Method, [](TObject * self, TObject * sender) { static_cast<Class*>(self)->Method(sender); } \
    }

// Set values as bit masks over the indexes of their identifiers.
inline unsigned SetMask(const TPropertyValue& value) {
    unsigned mask = 0;
    for (int i : value.Set) mask |= 1u << i;
    return mask;
}

// A stored width, height or duration: never negative.
inline float StoredExtent(const TPropertyValue& value) {
    if (value.Float < 0) throw EConvertError("the value cannot be negative");
    return static_cast<float>(value.Float);
}

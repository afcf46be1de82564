// Stored properties: what a design may set on a class, one table row per property.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

class TObject;

enum class TPropertyKind {
    String,     // any text
    Integer,    // whole number
    Float,      // decimal number
    Boolean,    // True or False
    Enum,       // one identifier of EnumNames
    Set,        // [a, b] of identifiers of EnumNames
    Reference,  // the name of another component of the same design, resolved after reading
    Event,      // the name of a published method of the design's root
};

// One parsed value; which members are meaningful follows the property's kind.
struct TPropertyValue {
    std::string Text;                                 // String; Reference and Event: the name given
    long long Integer = 0;                            // Integer; Enum: the index in EnumNames
    double Float = 0;                                 // Float (Integer values are mirrored here too)
    bool Boolean = false;                             // Boolean
    std::vector<int> Set;                             // Set: indexes in EnumNames
    TObject* Object = nullptr;                        // Reference: the component found
    void* EventData = nullptr;                        // Event: the object the method is bound to
    void (*EventCode)(TObject*, TObject*) = nullptr;  // Event: the method's code
};

struct TPropertyInfo {
    std::string_view Name;  // as written in designs, dotted for sub-properties ("Size.Width")
    TPropertyKind Kind;
    void (*Set)(TObject& self, const TPropertyValue& value);
    std::span<const std::string_view> EnumNames = {};
};

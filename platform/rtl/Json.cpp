/*
 * Builds JSON as one growing string, in the order of the calls. Each value, key and opening
 * bracket first passes through Separate, which decides whether a comma is due; closing brackets
 * skip it. The caller keeps the calls balanced: an End without its Begin would pop an empty
 * FFirst.
 */
#include "platform/rtl/Json.h"

#include <cmath>
#include <cstdio>

void TJsonWriter::Separate() {
    // The value after a key gets no comma, and FFirst stays as it is: the key has already updated
    // it.
    if (FAfterKey) {
        FAfterKey = false;
        return;
    }
    if (!FFirst.empty()) {
        if (!FFirst.back()) FText += ',';
        FFirst.back() = false;
    }
}

TJsonWriter& TJsonWriter::BeginObject() {
    Separate();
    FText += '{';
    FFirst.push_back(true);
    return *this;
}

TJsonWriter& TJsonWriter::EndObject() {
    FText += '}';
    FFirst.pop_back();
    return *this;
}

TJsonWriter& TJsonWriter::BeginArray() {
    Separate();
    FText += '[';
    FFirst.push_back(true);
    return *this;
}

TJsonWriter& TJsonWriter::EndArray() {
    FText += ']';
    FFirst.pop_back();
    return *this;
}

TJsonWriter& TJsonWriter::Key(std::string_view key) {
    // Writing the key as a value brings the comma and the escaping with it.
    Value(key);
    FText += ':';
    FAfterKey = true;
    return *this;
}

TJsonWriter& TJsonWriter::Value(std::string_view text) {
    Separate();
    FText += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"': FText += "\\\""; break;
            case '\\': FText += "\\\\"; break;
            case '\n': FText += "\\n"; break;
            case '\r': FText += "\\r"; break;
            case '\t': FText += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    FText += buffer;
                } else {
                    FText += char(c);
                }
        }
    }
    FText += '"';
    return *this;
}

TJsonWriter& TJsonWriter::Value(double number) {
    Separate();
    if (!std::isfinite(number)) {
        FText += "null";  // JSON has no infinities; a reader sees the fault instead of a crash
        return *this;
    }
    char buffer[32];
    // Six significant digits: 1234567 comes out as 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%.6g", number);
    FText += buffer;
    return *this;
}

TJsonWriter& TJsonWriter::Value(bool flag) {
    Separate();
    FText += flag ? "true" : "false";
    return *this;
}

TJsonWriter& TJsonWriter::Null() {
    Separate();
    FText += "null";
    return *this;
}

// A small streaming JSON writer for the platform's state reports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TJsonWriter {
public:
    TJsonWriter& BeginObject();
    TJsonWriter& EndObject();
    TJsonWriter& BeginArray();
    TJsonWriter& EndArray();
    TJsonWriter& Key(std::string_view key);
    TJsonWriter& Value(std::string_view text);
    TJsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    TJsonWriter& Value(double number);
    TJsonWriter& Value(int number) { return Value(double(number)); }
    TJsonWriter& Value(bool flag);
    TJsonWriter& Null();
    template <class T>
    TJsonWriter& Field(std::string_view key, const T& value) {
        Key(key);
        return Value(value);
    }
    const std::string& Text() const { return FText; }

private:
    void Separate();
    std::string FText;
    std::vector<bool> FFirst;  // per open container: nothing written into it yet
    bool FAfterKey = false;
};

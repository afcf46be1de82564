// Method pointers the way the platform binds events: the object a method runs on and its code.
#pragma once

class TObject;

// An event of the notify kind: one argument, the sender. Data is a back link to the object whose
// method is bound (a form outlives the components that call into it).
struct TNotifyEvent {
    TObject* Data = nullptr;
    void (*Code)(TObject* self, TObject* sender) = nullptr;

    explicit operator bool() const { return Code != nullptr; }
    void operator()(TObject* sender) const {
        if (Code) Code(Data, sender);
    }
    friend bool operator==(const TNotifyEvent&, const TNotifyEvent&) = default;
};

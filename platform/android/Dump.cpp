/*
 * Builds a JSON report of the running user interface and writes text to a file descriptor, as two
 * independent steps. The report is one object with the keys window, forms, tree and dialog,
 * present in that order whatever the state; tree and dialog are null when there is nothing to
 * show. The tree starts at the main form and descends through WriteControl, which calls itself for
 * child controls.
 */
#include "platform/android/Dump.h"

#include <unistd.h>

#include <cerrno>

#include "platform/controls/ErrorDialog.h"
#include "platform/rtl/Json.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormWindow.h"

namespace {

const char* OrientationName(TScreenOrientation o) {
    switch (o) {
        case TScreenOrientation::Landscape: return "landscape";
        case TScreenOrientation::InvertedPortrait: return "inverted-portrait";
        case TScreenOrientation::InvertedLandscape: return "inverted-landscape";
        // Portrait has no case of its own and comes out here, as would a value not listed above.
        default: return "portrait";
    }
}

const char* DeviceClassName(TDeviceClass c) {
    switch (c) {
        case TDeviceClass::Phone: return "Phone";
        case TDeviceClass::Tablet: return "Tablet";
        case TDeviceClass::Watch: return "Watch";
        case TDeviceClass::Glasses: return "Glasses";
        default: return "Desktop";
    }
}

// Writes a control and, depth first, everything below it. Hidden controls are not skipped; they
// appear with visible set to false.
void WriteControl(TJsonWriter& json, TControl& control) {
    const TRectF r = control.AbsoluteRect();
    json.BeginObject()
        .Field("class", control.ClassName())
        .Field("name", control.Name())
        .Field("x", r.Left)
        .Field("y", r.Top)
        .Field("width", r.Width())
        .Field("height", r.Height())
        .Field("visible", control.Visible());
    // Called while the control's object is still open, so what it adds must be complete key and
    // value pairs.
    control.DumpState(json);
    json.Key("children").BeginArray();
    for (int i = 0; i < control.ControlsCount(); ++i) WriteControl(json, *control.Controls(i));
    json.EndArray().EndObject();
}

}  // namespace

std::string DumpJson(const TDeviceInfo& device, const TFormWindow* window, const std::string&) {
    TJsonWriter json;
    json.BeginObject();
    // Without a window the size is reported as 0 by 0, while the other window fields still come
    // from the device.
    const TSizeF client = window ? window->ClientSize() : TSizeF{};
    json.Key("window")
        .BeginObject()
        .Field("width", client.Width)
        .Field("height", client.Height)
        .Field("density", device.Scale)
        .Field("orientation", OrientationName(device.Orientation))
        .Field("deviceClass", DeviceClassName(device.Class))
        .Field("large", device.Large)
        .EndObject();

    json.Key("forms").BeginArray();
    if (Application)
        for (const auto& c : Application->ComponentList()) {
            // The application may own components that are not forms; the cast gives null for those
            // and they are left out.
            auto* form = dynamic_cast<TForm*>(c.Get());
            if (!form) continue;
            json.BeginObject().Field("class", form->ClassName()).Field("name", form->Name());
            json.Key("components").BeginArray();
            for (const auto& owned : form->ComponentList()) json.Value(owned->Name());
            json.EndArray().EndObject();
        }
    json.EndArray();

    json.Key("tree");
    TForm* main = Application ? Application->MainForm() : nullptr;
    // A main form that is already disposed counts as none, and the tree becomes null.
    if (main && !main->Disposed()) {
        json.BeginObject()
            .Field("class", main->ClassName())
            .Field("name", main->Name())
            .Field("x", 0)
            .Field("y", 0)
            .Field("width", main->ClientWidth())
            .Field("height", main->ClientHeight())
            .Field("visible", main->Visible());
        json.Key("children").BeginArray();
        // Children that are not controls are left out of the tree.
        for (const auto& child : main->Children())
            if (auto* control = dynamic_cast<TControl*>(child.Get())) WriteControl(json, *control);
        json.EndArray().EndObject();
    } else {
        json.Null();
    }

    json.Key("dialog");
    const TErrorDialog* dialog = window ? TErrorDialog::Of(*window) : nullptr;
    if (dialog && dialog->Shown())
        json.BeginObject().Field("message", dialog->Message()).EndObject();
    else
        json.Null();
    json.EndObject();
    return json.Text() + "\n";
}

// Returns true once all the text is written; empty text succeeds without a write. One write may
// take only part: of 10000 bytes it may accept 4096, and the loop goes on with the remaining 5904.
bool WriteDump(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the caller, which reads
            // the reason from there.
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

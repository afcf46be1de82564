// The window's pixels are cairo's ARGB32, so cairo's own PNG writer takes them as they are.
#include "Screenshot.h"

#include "Activity.h"
#include "CairoLibrary.h"
#include "android/Device.h"

std::string WriteWindowPng(const std::string& path) {
    TDevice& device = TDevice::Instance();
    ANativeWindow* window = device.Window();
    if (!window)
        return "there is no window to take a picture of";
    int width = ANativeWindow_getWidth(window), height = ANativeWindow_getHeight(window);
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(device.Pixels()));
    try {
        const TCairoLibrary& cairo = TCairoLibrary::Open();
        cairo_surface_t* surface =
            cairo.cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, device.Stride() * 4);
        cairo_status_t status = cairo.cairo_surface_write_to_png(surface, path.c_str());
        cairo.cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS)
            return "cannot write " + path + ": " + cairo.cairo_status_to_string(status);
    } catch (const THostError& error) {
        return "cannot write " + path + ": " + error.what();
    }
    return "";
}

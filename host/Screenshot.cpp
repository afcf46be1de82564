// The window's pixels are cairo's ARGB32, so cairo's own PNG writer takes them as they are.
#include "Screenshot.h"

#include <cairo.h>

#include "android/Device.h"

std::string WriteWindowPng(const std::string& path) {
    TDevice& device = TDevice::Instance();
    ANativeWindow* window = device.Window();
    if (!window)
        return "there is no window to take a picture of";
    int width = ANativeWindow_getWidth(window), height = ANativeWindow_getHeight(window);
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(device.Pixels()));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, device.Stride() * 4);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return "cannot write " + path + ": " + cairo_status_to_string(status);
    return "";
}

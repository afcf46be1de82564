// The window's pixels are cairo's ARGB32, so cairo's own PNG writer takes them as they are.
#include "Screenshot.h"

#include <cerrno>
#include <cstring>

#include "Activity.h"
#include "CairoLibrary.h"
#include "Output.h"
#include "android/Device.h"

namespace {

// Where cairo's PNG writer puts its bytes: the output's descriptor, keeping the first failure's reason.
struct TPngSink {
    // The descriptor belongs to WriteWhole, which opened it; the sink only borrows it for one
    // picture.
    int Fd;
    int Error = 0;
};

// Cairo calls this once for each piece of the PNG it has encoded. An error status makes it give
// up, and errno is saved at once, before a later call can change it.
cairo_status_t WritePng(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<TPngSink*>(closure);
    if (WriteAll(sink->Fd, data, length)) return CAIRO_STATUS_SUCCESS;
    sink->Error = errno;
    return CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

// WriteWhole puts the path in front of what the lambda returns, so only the failures outside it,
// no window or no cairo, build the full message here.
std::string WriteWindowPng(const std::string& path) {
    TDevice& device = TDevice::Instance();
    ANativeWindow* window = device.Window();
    if (!window) return "cannot write " + path + ": there is no window to take a picture of";
    int width = ANativeWindow_getWidth(window), height = ANativeWindow_getHeight(window);
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(device.Pixels()));
    try {
        const TCairoLibrary& cairo = TCairoLibrary::Open();
        return WriteWhole(path, [&](int fd) -> std::string {
            // Cairo borrows the pixels without copying them and wants the row length in bytes,
            // while Stride counts pixels: 1080 pixels make 4320 bytes.
            cairo_surface_t* surface = cairo.cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width,
                                                                                 height, device.Stride() * 4);
            TPngSink sink{fd};
            cairo_status_t status = cairo.cairo_surface_write_to_png_stream(surface, WritePng, &sink);
            cairo.cairo_surface_destroy(surface);
            // The saved errno goes first because it names the cause, such as a full disk, where
            // cairo's status says only that writing failed.
            if (sink.Error) return std::strerror(sink.Error);
            return status == CAIRO_STATUS_SUCCESS ? "" : cairo.cairo_status_to_string(status);
        });
    } catch (const THostError& error) {
        return "cannot write " + path + ": " + error.what();
    }
}

// Output files through a temporary file renamed over the name, and the exit code an output fault gives.
#include "Output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

bool GOutputFailed = false;

void EndWithOutputFault() {
    if (!GOutputFailed) return;
#if defined(__SANITIZE_ADDRESS__)
    // Ending here skips the leak check the sanitizer runs at exit, so it runs now.
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    _exit(2);
}

}  // namespace

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string WriteWhole(const std::string& path, const std::function<std::string(int fd)>& fill) {
    // The temporary file is in the name's own folder, so the rename stays within one file system.
    size_t slash = path.rfind('/');
    std::string temp = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
    std::string error = fill(fd);
    // mkstemp makes the file private; an output gets the mode any new file gets.
    mode_t mask = umask(0);
    umask(mask);
    if (error.empty() && fchmod(fd, 0666 & ~mask) != 0) error = std::strerror(errno);
    if (error.empty() && fsync(fd) != 0) error = std::strerror(errno);
    if (close(fd) != 0 && error.empty()) error = std::strerror(errno);
    if (error.empty() && rename(temp.c_str(), path.c_str()) != 0) error = std::strerror(errno);
    if (error.empty()) return "";
    unlink(temp.c_str());
    return "cannot write " + path + ": " + error;
}

void WatchExitCode() {
    // Registered before the app is loaded, so it runs after the app's own exit handlers.
    std::atexit(EndWithOutputFault);
}

void OutputFailed() { GOutputFailed = true; }

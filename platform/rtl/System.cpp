/*
 * Ends the program in one order: exit procedures, module finalisation, flushing, then the end of
 * the process. Fatal errors are first written to standard error and then join the same path
 * through Halt. Halt and HandleUnhandledException can therefore call each other when finalisation
 * raises.
 */
#include "platform/rtl/System.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace {
std::vector<void (*)()>& ExitProcs() {
    static std::vector<void (*)()> procs;
    return procs;
}
TExceptProc GExceptProc = nullptr;
TEndProcess GEndProcess = nullptr;
bool GHalting = false;

void WriteStdErr(const std::string& text) {
    // Anything buffered goes out first, as write bypasses the stream's buffer.
    std::fflush(stderr);
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take only part of the text; the loop sends the rest and gives up on an error.
        ssize_t n = ::write(2, p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

std::string ModuleFileName(const void* address) {
    Dl_info info{};
    if (!address || !dladdr(address, &info) || !info.dli_fname || !*info.dli_fname) return "<unknown>";
    std::string path = info.dli_fname;
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Hex16(const void* address) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
    return buffer;
}

// The line comes first, so it stands before anything the exit procedures and finalisation write.
[[noreturn]] void RunErrorAt(int code, const void* address) {
    WriteStdErr(FormatRuntimeError(code, address));
    Halt(code);
}
}  // namespace

void StartProgram(std::span<const TModuleEntry> table, int, char**) { InitializeModules(table); }

void AddExitProc(void (*proc)()) { ExitProcs().push_back(proc); }

void SetExceptProc(TExceptProc proc) { GExceptProc = proc; }
TExceptProc ExceptProc() { return GExceptProc; }

void SetEndProcess(TEndProcess end) { GEndProcess = end; }

std::string FormatExceptionReport(const char* className, const void* address, const std::string& message) {
    std::string text = "Exception ";
    text += className;
    text += " in module " + ModuleFileName(address) + " at " + Hex16(address) + ".\n";
    text += message;
    if (!message.empty() && message.back() != '.') text += '.';
    text += '\n';
    return text;
}

std::string FormatRuntimeError(int code, const void* address) {
    std::string line = "Runtime error     at 0000000000000000";
    std::string digits = std::to_string(code);
    // Right-aligns the code to end at index 16: 217 fills 14 to 16, giving "Runtime error 217 at".
    line.replace(17 - digits.size(), digits.size(), digits);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
    std::string h = hex;
    // The address overwrites the last zeros: 0x1A2B fills indexes 33 to 36 of the 37 characters,
    // and null leaves all zeros.
    line.replace(37 - h.size(), h.size(), h);
    return line + "\n";
}

void DefaultExceptProc(const Exception& e) {
    WriteStdErr(FormatExceptionReport(e.ClassName(), e.Address(), e.Message()));
    Halt(1);
}

[[noreturn]] void Halt(int code) {
    // A halt reached again from an exit procedure or a finalisation skips straight to the end.
    if (!GHalting) {
        GHalting = true;
        auto& procs = ExitProcs();
        while (!procs.empty()) {
            auto proc = procs.back();
            // Popped before the call, so a procedure added while this one runs lands at the back
            // and runs next.
            procs.pop_back();
            try {
                proc();
            } catch (...) {}
        }
        std::exception_ptr failure;
        try {
            FinalizeModules();
        } catch (...) {
            failure = std::current_exception();
        }
        GHalting = false;
        // The report halts again, with the modules already finalised, so the process ends with the
        // report's code (1 from DefaultExceptProc) instead of `code`.
        if (failure) HandleUnhandledException(failure);
    }
    std::fflush(nullptr);
    if (GEndProcess) GEndProcess(code);
    // Also reached when the replacement returns, so Halt itself never does.
    std::exit(code);
}

// The address is read here because inside RunErrorAt it would point into this function.
void RunError(int code) { RunErrorAt(code, __builtin_extract_return_addr(__builtin_return_address(0))); }

[[noreturn]] void HandleUnhandledException(std::exception_ptr e) {
    const void* address = nullptr;
    try {
        std::rethrow_exception(AsRuntimeException(e));
    } catch (const Exception& ex) {
        address = ex.Address();
        if (GExceptProc) GExceptProc(ex);  // reports and halts
    }
    // Reached when no procedure is installed or the installed one returned; a converted exception
    // leaves the address null.
    RunErrorAt(217, address);
}

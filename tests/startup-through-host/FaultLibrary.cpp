// A test-only app library: the real platform and system with a traced module table, and faults
// chosen through BRISVANE_FAULT, so the start-up and halt orders can be watched from outside.
//   init:NAME / fini:NAME   the named module's entry raises after it ran
//   mainform                the main window's design cannot be read (its construction raises)
//   initialize              Application.Initialize raises
//   mainform-oom            building the main window runs out of memory (std::bad_alloc)
//   mainform-std            building the main window raises a standard exception
//   exception-proc          like mainform, with the exception procedure removed
//   screen                  the client screen's design cannot be read (choosing it raises)
//   no-library:NAME         the library NAME (as the style opens it) cannot be found
//   no-roboto               the Debian Roboto folders hold no font (run with FONTCONFIG_FILE set to a
//                           configuration without Roboto, so fontconfig finds none either)
// Every entry that has a body writes "init NAME" or "fini NAME" to standard error; the exception
// procedure writes "Form1 empty" or "Form1 set" before its report, and so does the end of the halt.
// The library is linked with dlopen and fopen wrapped (see tests/CMakeLists.txt), for the last two.
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/controls/Layout.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/System.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "shell/ModuleTable.h"

namespace {

std::string Fault() {
    const char* f = std::getenv("BRISVANE_FAULT");
    return f ? f : "";
}

// Whether an entry has a body; through a call, since the table's entries are known constants.
template <class F>
bool Present(F f) {
    return f != nullptr;
}

void Trace(const char* what, std::string_view name) {
    std::fprintf(stderr, "%s %.*s\n", what, int(name.size()), name.data());
    std::fflush(stderr);
}

template <std::size_t I>
void TracedInit() {
    const TModuleEntry& e = Brisvane::ModuleTable[I];
    if (!Present(e.Initialization)) return;
    Trace("init", e.Name);
    e.Initialization();
    if (Fault() == "init:" + std::string(e.Name)) throw Exception("Initialization failed in " + std::string(e.Name));
}

template <std::size_t I>
void TracedFini() {
    const TModuleEntry& e = Brisvane::ModuleTable[I];
    if (!Present(e.Finalization)) return;
    Trace("fini", e.Name);
    e.Finalization();
    if (Fault() == "fini:" + std::string(e.Name)) throw Exception("Finalization failed in " + std::string(e.Name));
}

void ReportForm1() { std::fprintf(stderr, "Form1 %s\n", Form1 ? "set" : "empty"); }

// The exception procedure, after a line with Form1's state as the exception reaches it: the end
// of the halt cannot tell, since multi1's finalisation empties Form1 in any case.
void TracedExceptProc(const Exception& e) {
    ReportForm1();
    std::fflush(stderr);
    DefaultExceptProc(e);
}

template <std::size_t... I>
constexpr auto MakeTable(std::index_sequence<I...>) {
    return std::array<TModuleEntry, sizeof...(I) + 1>{
        TModuleEntry{"TestReport", nullptr, &ReportForm1},  // finalised last of all
        TModuleEntry{Brisvane::ModuleTable[I].Name, &TracedInit<I>, &TracedFini<I>}...};
}
constexpr auto Table = MakeTable(std::make_index_sequence<std::size(Brisvane::ModuleTable)>());

// A design for the main window that cannot be read; registered last, so it is the one found.
constexpr char BrokenScreen[] =
    "<Tcliente Name=\"cliente\"><TLayout Name=\"Layouthijo\" Align=\"Sideways\"/></Tcliente>";
constexpr char BrokenDesign[] = "<TForm1 Name=\"Form1\"><TLayout Name=\"Base\" NoSuchProperty=\"1\"/></TForm1>";

// A control whose making fails with a standard exception, and a main window design that holds one.
TObject* NewFailingLayout() {
    if (Fault() == "mainform-oom") throw std::bad_alloc();
    throw std::length_error("Failing layout too long");
}
const TClass FailingLayout{"TFailingLayout", &TLayout::ClassInfo, &NewFailingLayout};
constexpr char FailingDesign[] = "<TForm1 Name=\"Form1\"><TFailingLayout Name=\"Failing\"/></TForm1>";

// Where the style opens a library that the fault names, it finds none.
std::string WithoutFaultyLibrary(const char* name) {
    return name && Fault() == "no-library:" + std::string(name) ? "/brisvane-no-such-folder/" + std::string(name) : "";
}

// Where the style looks for Debian's Roboto, it finds nothing.
bool InRobotoFolder(const char* path) {
    return Fault() == "no-roboto" && path && std::string_view(path).starts_with("/usr/share/fonts/truetype/roboto/");
}

}  // namespace

extern "C" {
void* __real_dlopen(const char* name, int flags);
void* __wrap_dlopen(const char* name, int flags) {
    std::string missing = WithoutFaultyLibrary(name);
    return __real_dlopen(missing.empty() ? name : missing.c_str(), flags);
}
std::FILE* __real_fopen(const char* path, const char* mode);
std::FILE* __wrap_fopen(const char* path, const char* mode) {
    if (InRobotoFolder(path)) {
        errno = ENOENT;
        return nullptr;
    }
    return __real_fopen(path, mode);
}
}

extern "C" __attribute__((visibility("default"))) void _NativeMain() {
    try {
        StartProgram(Table);
        if (ExceptProc()) SetExceptProc(&TracedExceptProc);
        if (Fault() == "initialize") TApplication::InitProc = [] { throw EInvalidOperation("Initialize failed"); };
        Application->Initialize();
        if (Fault() == "mainform" || Fault() == "exception-proc")
            static TResourceRegistration broken("TForm1", "broken.xml", BrokenDesign, sizeof BrokenDesign - 1);
        if (Fault() == "mainform-oom" || Fault() == "mainform-std") {
            TClassRegistry::Register(FailingLayout);
            static TResourceRegistration failing("TForm1", "failing.xml", FailingDesign, sizeof FailingDesign - 1);
        }
        if (Fault() == "exception-proc") SetExceptProc(nullptr);
        if (Fault() == "screen")
            static TResourceRegistration brokenScreen("Tcliente", "broken-cliente.xml", BrokenScreen,
                                                      sizeof BrokenScreen - 1);
        Application->CreateForm(&TForm1::ClassInfo, Form1);
        Application->Run();
    } catch (...) {
        HandleUnhandledException(std::current_exception());
    }
}

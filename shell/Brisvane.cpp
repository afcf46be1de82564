// The program's main module: the main body that the activity glue calls by name.
#include "platform/rtl/System.h"
#include "platform/ui/Application.h"
#include "shell/ModuleTable.h"

extern "C" __attribute__((visibility("default"))) void _NativeMain() {
    try {
        StartProgram(Brisvane::ModuleTable);
        Application->Initialize();
        Application->CreateForm(&TForm1::ClassInfo, Form1);
        Application->Run();
    } catch (...) {
        HandleUnhandledException(std::current_exception());
    }
}

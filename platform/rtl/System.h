// Program-wide run-time services: exit procedures, Halt, and the handler for unhandled exceptions.
#pragma once

#include <exception>
#include <span>

#include "platform/rtl/Modules.h"

class Exception;

// The run-time's start routine: initialises the modules; the command line goes unused (an activity has none).
void StartProgram(std::span<const TModuleEntry> table, int argc = 0, char** argv = nullptr);

// Exit procedures run at Halt, the last registered first.
void AddExitProc(void (*proc)());

// Runs the exit procedures and module finalisation, then ends the process with `code`.
[[noreturn]] void Halt(int code);

// Ends the program with run-time error `code`: the halt writes the run-time error line, naming the
// caller's address, before it runs the exit procedures and finalisation.
[[noreturn, gnu::noinline]] void RunError(int code);

// The exception procedure that reports an unhandled exception (two lines on standard error, then
// Halt(1)). Installed and removed by the exception-support module.
using TExceptProc = void (*)(const Exception& e);
void SetExceptProc(TExceptProc proc);
TExceptProc ExceptProc();
void DefaultExceptProc(const Exception& e);

// Hands an exception that nothing caught to the exception procedure, as one of the run-time's own
// classes (see AsRuntimeException), or ends the program with run-time error 217 when none is
// installed. Never returns.
[[noreturn]] void HandleUnhandledException(std::exception_ptr e);

// How the process finally ends; tests replace it to stay alive. Defaults to std::exit.
using TEndProcess = void (*)(int code);
void SetEndProcess(TEndProcess end);

// The two reports, as text, for tests and for the handler itself.
std::string FormatExceptionReport(const char* className, const void* address, const std::string& message);
std::string FormatRuntimeError(int code, const void* address);

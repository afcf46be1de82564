// Runs a program to its end and captures what it wrote, for tests that drive binaries.
#pragma once

#include <string>
#include <vector>

struct TProcessResult {
    int ExitCode = -1;  // the exit code, or 128 + signal when a signal ended it
    std::string Out;
    std::string Err;
};

// Runs `argv` with `extraEnv` ("NAME=value") added to the environment, `input` on standard input.
// A sanitizer's report on the child's standard error (a leak at its exit among them) fails the
// calling test, unless `allowSanitizerReport`.
TProcessResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
                          const std::string& input = "", bool allowSanitizerReport = false);
// The first line of a sanitizer's report in `err` onwards; empty when there is none.
std::string SanitizerReport(const std::string& err);

// The build tree's root, from BRISVANE_BUILD (set by CTest).
std::string BuildDir();
// The host binary and the app library of the build tree.
std::string HostPath();
std::string AppLibraryPath();
// A fresh, empty folder for one test's output.
std::string TempDir(const std::string& name);
std::string ReadFile(const std::string& path);

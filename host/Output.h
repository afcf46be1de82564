// The host's output files (screenshots, dumps), written whole or not at all.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Writes the file `path` through `fill`, which gets an open descriptor and returns an error
// message, empty when it wrote everything. The content goes into a new temporary file in the same
// folder, is synced and only then renamed over `path`: a reader, an interrupted run or a failed
// write never sees a part of a file under that name, an earlier file of the name stays until the
// new one is whole, and a symbolic link at the name is replaced, not followed. On failure the
// temporary file is removed. Returns "cannot write PATH: why", empty on success.
std::string WriteWhole(const std::string& path, const std::function<std::string(int fd)>& fill);

// Writes all `size` bytes to `fd`, going on after short writes and interruptions; false (errno
// set) when a write fails.
bool WriteAll(int fd, const void* data, size_t size);

// An output that cannot be written ends the host with exit code 2, even when the app, destroyed
// after it, ends the process itself with a code of its own. WatchExitCode, called at the start of
// main before the app is loaded, sees to that at the exit, after the app's own exit handlers;
// OutputFailed marks the fault.
void WatchExitCode();
void OutputFailed();

/*
 * Starts a child with its three standard streams on pipes, feeds it the input, gathers both
 * outputs until they close, and only then collects its exit status. The captured error text is
 * searched for a sanitizer report, which fails the running test by itself. The path helpers build
 * on BRISVANE_BUILD and throw when it is unset.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

extern char** environ;

std::string SanitizerReport(const std::string& err) {
    // Reports of the address and leak sanitizers name their sanitizer; the undefined-behaviour
    // sanitizer starts with the place, then "runtime error:".
    std::size_t at = std::min(err.find("Sanitizer"), err.find(": runtime error: "));
    // npos is the largest size_t, so the minimum is the earlier match, and npos only when neither
    // text occurs.
    if (at == std::string::npos) return "";
    const std::size_t line = err.rfind('\n', at);
    return err.substr(line == std::string::npos ? 0 : line + 1);
}

TProcessResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                          const std::string& input, bool allowSanitizerReport) {
    int outPipe[2], errPipe[2], inPipe[2];
    if (pipe(outPipe) || pipe(errPipe) || pipe(inPipe)) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    // These closes run in the child after the dup2 calls. A child that kept the write end of its
    // own input pipe would never see end of file there.
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1], inPipe[0], inPipe[1]})
        posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const auto& e : extraEnv) env.push_back(e);
    std::vector<char*> envp, args;
    // Pointers are taken only once env is complete, because growing the vector could move the
    // strings.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& a : argCopy) args.push_back(a.data());
    args.push_back(nullptr);

    pid_t pid = 0;
    // args[0] is used as a path, without a PATH search, so argv must not be empty. Failure comes
    // back as the return value, not in errno.
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held these write ends, the read loop below would never reach end of file.
    close(outPipe[1]);
    close(errPipe[1]);
    close(inPipe[0]);
    if (rc != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        close(inPipe[1]);
        throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(rc));
    }
    if (!input.empty()) {
        ssize_t ignored = write(inPipe[1], input.data(), input.size());
        (void)ignored;
    }
    // Tells the child that its input has ended, even when there was none.
    close(inPipe[1]);

    TProcessResult result;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    char buffer[65536];
    // Both pipes are drained together; reading one to its end first could leave the child blocked
    // on the other once that is full.
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the finished pipe is no longer watched while
                // the other one drains.
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? result.Out : result.Err).append(buffer, size_t(n));
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by SIGSEGV (11) yields 139.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (!allowSanitizerReport)
        if (std::string report = SanitizerReport(result.Err); !report.empty())
            ADD_FAILURE() << argv[0] << " (exit code " << result.ExitCode << ") reported:\n" << report;
    return result;
}

std::string BuildDir() {
    const char* b = std::getenv("BRISVANE_BUILD");
    if (!b) throw std::runtime_error("BRISVANE_BUILD is not set: run the tests through ctest");
    return b;
}

std::string HostPath() { return BuildDir() + "/host/brisvane-host"; }
std::string AppLibraryPath() { return BuildDir() + "/shell/libBrisvane.so"; }

// Whatever an earlier call with the same name left is deleted, so tests that share a name wipe
// each other's files.
std::string TempDir(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(BuildDir()) / "test-output" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

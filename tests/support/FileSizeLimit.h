// A full disk on demand: while a TFileSizeLimit lives, a write that would take a file of this
// process, or of a process it starts, past `bytes` fails with EFBIG (RLIMIT_FSIZE). With `killed`,
// such a write ends the writer with SIGXFSZ instead, as an interrupt in the middle of a write would.
#pragma once

#include <sys/resource.h>

#include <csignal>

class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes, bool killed = false) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldSignal = std::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
        rlimit limited = FOld;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldSignal);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldSignal)(int) = SIG_DFL;
};

// A full disk for this process from a file size on, for tests.
#pragma once

#include <sys/resource.h>

#include <csignal>

// A full disk for this process, from a file size on: a write that would take
// a file past limit bytes writes what fits and fails after that (EFBIG), as
// a write to a full disk does (ENOSPC), whatever the machine allows to mount.
// SIGXFSZ, which would end the process instead, is ignored meanwhile. Pipes
// and terminals are not files: the test's own output still flows.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &savedAction);
        getrlimit(RLIMIT_FSIZE, &saved);
        struct rlimit limited = saved;
        limited.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        sigaction(SIGXFSZ, &savedAction, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit saved {};
    struct sigaction savedAction {};
};

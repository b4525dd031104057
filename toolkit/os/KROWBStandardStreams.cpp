// Standard input, output and error as the process expects them, open.
#include "KROWBStandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "KROFatal.h"

// Keeps the process's standard streams usable through plain descriptor calls: it fills closed
// ones, makes failing writes return errors, and points standard error or output at /dev/null. The
// two redirections flush the C stream first, because buffered text goes wherever the descriptor
// points when it is finally written.
void KROWBStandardStreams::ensureOpen() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        // Only EBADF means closed. Going upwards matters: with 0 and 2 closed, 0 is filled first,
        // so the open for 2 cannot land on 0.
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // A new descriptor is the lowest free one, and those below this one
        // are open by now: the open lands on this descriptor.
        if (open("/dev/null", O_RDWR) != descriptor) {
            KROFatal::abortWith("cannot open /dev/null for the closed standard stream %d\n", descriptor);
        }
    }
}

void KROWBStandardStreams::keepRunningWhenWritesFail() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

void KROWBStandardStreams::withErrorsSilenced(const std::function<void()>& work) {
    fflush(stderr);
    // The copy is numbered 3 or higher, so it never occupies a standard stream's place.
    int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    int null = saved < 0 ? -1 : open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0 || dup2(null, STDERR_FILENO) < 0) {
        if (null >= 0) close(null);
        if (saved >= 0) close(saved);
        work();
        return;
    }
    close(null);
    work();
    // Flushed while the descriptor is still /dev/null, or the work's buffered text would appear
    // after the restore.
    fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
}

FILE* KROWBStandardStreams::setAsideStandardOutput() {
    fflush(stdout);
    int answer = dup(STDOUT_FILENO);
    if (answer < 0) {
        return nullptr;
    }
    int null = open("/dev/null", O_WRONLY);
    FILE* stream = null < 0 ? nullptr : fdopen(answer, "w");
    if (stream == nullptr || dup2(null, STDOUT_FILENO) < 0) {
        if (stream != nullptr) {
            // The stream owns the descriptor once fdopen succeeds, so fclose closes answer too;
            // closing both would close it twice.
            fclose(stream);
        } else {
            close(answer);
        }
        if (null >= 0) {
            close(null);
        }
        return nullptr;
    }
    close(null);
    return stream;
}

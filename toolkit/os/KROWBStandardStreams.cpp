// Standard input, output and error as the process expects them, open.
#include "KROWBStandardStreams.h"

#include <fcntl.h>

#include <cerrno>
#include <csignal>

#include "KROFatal.h"

void KROWBStandardStreams::ensureOpen() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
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

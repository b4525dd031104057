// A file the game writes as it runs, with nothing kept back in a buffer.
#include "KROWBOutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

KROWBOutputFile::~KROWBOutputFile() { close(); }

bool KROWBOutputFile::open(const std::string& path) {
    close();
    descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    // Non-blocking only for the open: the writes are meant to complete.
    int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close();
        return false;
    }
    return true;
}

bool KROWBOutputFile::write(const unsigned char* bytes, size_t count) {
    if (descriptor < 0) {
        return false;
    }
    size_t done = 0;
    while (done < count) {
        ssize_t written = ::write(descriptor, bytes + done, count - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += size_t(written);
    }
    return true;
}

bool KROWBOutputFile::close() {
    if (descriptor < 0) {
        return false;
    }
    int result = ::close(descriptor);
    descriptor = -1;
    return result == 0;
}

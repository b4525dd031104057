// Reads of asset files, regular files only.
#include "KROWBFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

KROWBFile::ReadResult readOpenFile(int file, size_t maxBytes, std::vector<unsigned char>& bytes, std::string& reason) {
    struct stat status;
    if (::fstat(file, &status) != 0) {
        reason = strerror(errno);
        return KROWBFile::kNotReadable;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? strerror(EISDIR) : "not a regular file";
        return KROWBFile::kNotReadable;
    }
    // The size is judged before a byte is read or a buffer is made for it.
    if (uint64_t(status.st_size) > maxBytes) return KROWBFile::kTooLarge;
    bytes.resize(size_t(status.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t count = ::read(file, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            reason = strerror(errno);
            bytes.clear();
            return KROWBFile::kNotReadable;
        }
        // A file cut short since fstat holds only what is left of it.
        if (count == 0) break;
        done += size_t(count);
    }
    bytes.resize(done);
    return KROWBFile::kRead;
}

}  // namespace

bool KROWBFile::isRegularFile(const char* path) {
    struct stat status;
    return path != nullptr && ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

bool KROWBFile::canRead(const std::string& path, std::string& reason) {
    int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        reason = strerror(errno);
        return false;
    }
    struct stat status;
    bool regular = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    if (!regular) reason = S_ISDIR(status.st_mode) ? strerror(EISDIR) : "not a regular file";
    ::close(file);
    return regular;
}

KROWBFile::Occupant KROWBFile::occupantOf(const std::string& path, size_t count, std::string& start,
                                          std::string& reason) {
    start.clear();
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) return kNothing;
        reason = strerror(errno);
        return kUnreadable;
    }
    if (S_ISLNK(status.st_mode)) return kSymbolicLink;
    if (!S_ISREG(status.st_mode)) return kOther;
    int file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        reason = strerror(errno);
        return kUnreadable;
    }
    start.resize(count);
    ssize_t read = ::read(file, &start[0], count);
    if (read < 0) reason = strerror(errno);
    ::close(file);
    if (read < 0) return kUnreadable;
    start.resize(size_t(read));
    return kRegular;
}

bool KROWBFile::isDirectory(const char* path) {
    struct stat status;
    return path != nullptr && ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

KROWBFile::ReadResult KROWBFile::readFileBytes(const std::string& path, size_t maxBytes,
                                               std::vector<unsigned char>& bytes) {
    std::string reason;
    return readFileBytes(path, maxBytes, bytes, reason);
}

KROWBFile::ReadResult KROWBFile::readFileBytes(const std::string& path, size_t maxBytes,
                                               std::vector<unsigned char>& bytes, std::string& reason) {
    bytes.clear();
    // Plain descriptor calls: the textures are read again every frame, and a
    // stream costs a buffer and extra seeks on top of the open, size query and
    // single read done here. O_NONBLOCK lets the open of a FIFO return at once
    // instead of waiting for a writer, so fstat can turn it away; it changes
    // nothing for a regular file.
    int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        reason = strerror(errno);
        return kNotReadable;
    }
    ReadResult result = readOpenFile(file, maxBytes, bytes, reason);
    ::close(file);
    return result;
}

// A file replaced through a file beside it, renamed into place when whole.
#include "KROWBReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Carries new content to a file in stages that share one descriptor: create opens the file beside,
// write and truncate shape it, and commit flushes it, renames it and flushes the folder. Outside
// the span from a successful create to the commit or abandon that ends it, the descriptor is -1:
// write, truncate and commit then fail with EBADF, and abandon does nothing. The destructor
// abandons whatever was not committed.
int createExclusively(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
}

}  // namespace

std::string KROWBReplacementFile::folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool KROWBReplacementFile::syncFolder(const std::string& folder) {
    int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return false;
    bool synced = ::fsync(handle) == 0;
    // close may change errno, and commit words its message from the error left here.
    int savedError = errno;
    ::close(handle);
    errno = savedError;
    return synced;
}

KROWBReplacementFile::KROWBReplacementFile(std::string filePath, std::string beside)
    : path(std::move(filePath)), besidePath(std::move(beside)) {}

KROWBReplacementFile::~KROWBReplacementFile() { abandon(); }

bool KROWBReplacementFile::create(std::string& reason) {
    abandon();
    descriptor = createExclusively(besidePath);
    if (descriptor < 0 && errno == EEXIST) {
        struct stat status {};
        if (::lstat(besidePath.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
            reason = S_ISLNK(status.st_mode) ? "a symbolic link is in its place" : "something else is in its place";
            return false;
        }
        // A regular file, left by a writer that was killed; unlink removes
        // the name alone, whatever has been put in its place meanwhile.
        ::unlink(besidePath.c_str());
        // Still exclusive: if the name has been taken again since the unlink, this fails rather
        // than opening what is there.
        descriptor = createExclusively(besidePath);
    }
    if (descriptor < 0) {
        reason = strerror(errno);
        return false;
    }
    struct stat replaced;
    // Done while the new file is still empty, so no content is ever written under a wider mode
    // than the old file had. With no regular file at path, the mode from creation stays.
    if (::stat(path.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode) &&
        ::fchmod(descriptor, replaced.st_mode & 07777) != 0) {
        reason = std::string("cannot give it the mode of the file it replaces: ") + strerror(errno);
        abandon();
        return false;
    }
    return true;
}

bool KROWBReplacementFile::write(const void* bytes, size_t count, std::string& reason) {
    const char* next = static_cast<const char*>(bytes);
    size_t done = 0;
    while (done < count) {
        ssize_t written = descriptor < 0 ? -1 : ::write(descriptor, next + done, count - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that takes nothing without an error has filled the disk.
            reason = strerror(descriptor < 0 ? EBADF : written == 0 ? ENOSPC : errno);
            return false;
        }
        done += size_t(written);
    }
    return true;
}

bool KROWBReplacementFile::truncate(size_t size, std::string& reason) {
    if (descriptor < 0) errno = EBADF;
    // ftruncate does not move the write position. After 100 bytes and a cut to 40, the next write
    // would land at 100 and leave zeros from 40 to 99 without the lseek.
    if (descriptor < 0 || ::ftruncate(descriptor, off_t(size)) != 0 || ::lseek(descriptor, off_t(size), SEEK_SET) < 0) {
        reason = std::string("cannot cut it back: ") + strerror(errno);
        return false;
    }
    return true;
}

bool KROWBReplacementFile::commit(std::string& reason) {
    if (descriptor < 0) {
        reason = strerror(EBADF);
        return false;
    }
    // Flushed before the rename: otherwise a power cut soon after could
    // leave the name pointing at a file whose content never reached the disk.
    bool flushed = ::fsync(descriptor) == 0;
    int flushError = errno;
    // An error from close counts only when the flush succeeded; otherwise the earlier one is
    // reported.
    if (::close(descriptor) != 0 && flushed) {
        flushed = false;
        flushError = errno;
    }
    // Cleared on success and failure alike, so a later abandon neither closes this number again
    // nor unlinks the name.
    descriptor = -1;
    if (!flushed) {
        reason = strerror(flushError);
        ::unlink(besidePath.c_str());
        return false;
    }
    if (::rename(besidePath.c_str(), path.c_str()) != 0) {
        reason = std::string("cannot rename it into place: ") + strerror(errno);
        ::unlink(besidePath.c_str());
        return false;
    }
    // The new content is already in place under path here, so a failure from this step does not
    // mean the old content is still there.
    if (!syncFolder(folderOf(path))) {
        reason = std::string("cannot flush its folder: ") + strerror(errno);
        return false;
    }
    return true;
}

void KROWBReplacementFile::abandon() {
    if (descriptor < 0) return;
    ::close(descriptor);
    descriptor = -1;
    ::unlink(besidePath.c_str());
}

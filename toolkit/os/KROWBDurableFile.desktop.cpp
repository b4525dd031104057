// The desktop's durable file, on the file system; the browser's is
// KROWBDurableFile.browser.cpp.
#include "KROWBDurableFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "KROWBFile.h"
#include "KROWBReplacementFile.h"
#include "KROWBTerminalText.h"

namespace {

std::string failure(const char* what, const std::string& path) {
    return KROWBTerminalText::fileFailure(what, path, errno);
}

bool makeFolders(const std::string& folder, std::string& error) {
    struct stat status;
    if (::stat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return true;
        errno = ENOTDIR;
        error = failure("cannot make the folder", folder);
        return false;
    }
    std::string parent = KROWBReplacementFile::folderOf(folder);
    if (parent != folder && !makeFolders(parent, error)) return false;
    // A user's data folders are the user's own.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = failure("cannot make the folder", folder);
        return false;
    }
    return true;
}

bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // A file system without that kind of rename still has hard links, which
    // never replace an existing name either.
    if (errno != EINVAL || ::link(from.c_str(), to.c_str()) != 0) return false;
    if (::unlink(from.c_str()) == 0) return true;
    int savedError = errno;
    ::unlink(to.c_str());
    errno = savedError;
    return false;
}

}  // namespace

KROWBDurableFile::KROWBDurableFile(std::string filePath) : path(std::move(filePath)) {}

KROWBDurableFile::~KROWBDurableFile() {
    // Closing the lock file's last descriptor gives the lock back.
    if (lockFile >= 0) ::close(lockFile);
}

bool KROWBDurableFile::lock(std::string& error) {
    if (lockFile >= 0) return true;
    if (!makeFolders(KROWBReplacementFile::folderOf(path), error)) return false;
    std::string lockPath = path + ".lock";
    int file = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (file < 0) {
        error = failure("cannot open", lockPath);
        return false;
    }
    while (::flock(file, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        error = failure("cannot lock", lockPath);
        ::close(file);
        return false;
    }
    lockFile = file;
    return true;
}

KROWBDurableFile::ReadResult KROWBDurableFile::read(size_t maxBytes, std::vector<unsigned char>& bytes,
                                                    std::string& reason) const {
    bytes.clear();
    struct stat status;
    // A file where a folder should be leaves no room for the file either.
    if (::lstat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) return kMissing;
    switch (KROWBFile::readFileBytes(path, maxBytes, bytes, reason)) {
        case KROWBFile::kRead:
            return kRead;
        case KROWBFile::kTooLarge:
            return kTooLarge;
        case KROWBFile::kNotReadable:
            break;
    }
    return kNotReadable;
}

bool KROWBDurableFile::isReadOnly() const {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    // The file's own permissions only: a read-only file system is a fault of
    // the place, which the lock reports.
    return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

bool KROWBDurableFile::replace(const std::string& content, std::string& error) {
    // Only the lock's holder writes here, so a fixed name is safe; one left
    // by a writer that was killed is removed first.
    KROWBReplacementFile next(path, path + ".new");
    std::string reason;
    if (next.create(reason) && next.write(content.data(), content.size(), reason) && next.commit(reason)) return true;
    error = "cannot write " + KROWBTerminalText::escape(next.getBesidePath()) + ": " + reason;
    return false;
}

bool KROWBDurableFile::moveAside(const std::string& aside, std::string& movedTo, std::string& error) {
    bool moved = false;
    for (int attempt = 1; attempt <= kMaxAsideNames && !moved; ++attempt) {
        movedTo = attempt == 1 ? aside : aside + "-" + std::to_string(attempt);
        moved = renameNoReplace(path, movedTo);
        if (!moved && errno != EEXIST) break;
    }
    if (!moved) {
        error = failure("cannot move aside", path);
        return false;
    }
    if (!KROWBReplacementFile::syncFolder(KROWBReplacementFile::folderOf(path))) {
        error = failure("cannot flush the folder of", path);
        return false;
    }
    return true;
}

// A small file updated under a lock by a whole replace, so it is never half written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A small file that several processes update and that must survive a crash
// or a power cut at any moment: whoever holds the lock reads it, then writes
// the whole new content beside it and renames that over it, so the file is
// always either the old or the new content, never a mix or a truncation.
// In the browser build the file is an entry of the page's local storage,
// keyed by the path.
class KROWBDurableFile {
public:
    enum ReadResult {
        kRead,         // the bytes hold the whole file
        kMissing,      // there is no file yet
        kNotReadable,  // something is there, but not a regular file that reads
        kTooLarge      // larger than the caller accepts; none of it was read
    };

    explicit KROWBDurableFile(std::string path);
    // Gives the lock back.
    ~KROWBDurableFile();
    KROWBDurableFile(const KROWBDurableFile&) = delete;
    KROWBDurableFile& operator=(const KROWBDurableFile&) = delete;

    const std::string& getPath() const { return path; }

    // Makes the file's folder (and its parents) when missing, then waits for
    // the advisory lock on the lock file beside the file ("PATH.lock"), which
    // every writer takes around its read, merge and write. On failure the
    // error says what could not be done and why.
    bool lock(std::string& error);
    // kNotReadable comes with the reason, in the system's words.
    ReadResult read(size_t maxBytes, std::vector<unsigned char>& bytes, std::string& reason) const;
    ReadResult read(size_t maxBytes, std::vector<unsigned char>& bytes) const {
        std::string reason;
        return read(maxBytes, bytes, reason);
    }
    // True when the file is there and made read-only: no write permission
    // for anyone in its mode (which the user gave it, and which would not
    // stop a process of the superuser), or none for this process in its
    // permissions. Its content is then the user's to keep as it is.
    bool isReadOnly() const;
    // The new content goes to "PATH.new" (created exclusively, never through
    // a symbolic link, with the mode of the file it replaces), is flushed to
    // the disk, renamed over the file, and the folder is flushed so the
    // rename itself lasts. On failure the file keeps its old content.
    bool replace(const std::string& content, std::string& error);
    // Renames the file to `aside`, or when that name is taken to the first
    // free one of "ASIDE-2", "ASIDE-3" and so on: never over an existing
    // file. movedTo is the name it got.
    bool moveAside(const std::string& aside, std::string& movedTo, std::string& error);

private:
    static constexpr int kMaxAsideNames = 100;

    std::string path;
    // The lock file's descriptor while locked; the browser's file has none.
    [[maybe_unused]] int lockFile = -1;
};

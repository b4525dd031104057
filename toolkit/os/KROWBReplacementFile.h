// A file replaced through a file beside it, renamed into place when whole.
#pragma once

#include <cstddef>
#include <string>

// The next content of a file, written beside it under a name of its own and
// renamed over it only when whole: until then the file keeps its old content
// (or stays missing), whatever happens to the writer. The file beside is
// created exclusively and never through a symbolic link, so that nothing
// placed there beforehand is written through or written over; it gets the
// mode of the file it replaces, so that a file the user keeps private stays
// private.
class KROWBReplacementFile {
public:
    // path: the file to replace; besidePath: the name the new content is
    // written under until it is renamed over path.
    KROWBReplacementFile(std::string path, std::string besidePath);
    // Removes the file beside when it was neither committed nor kept.
    ~KROWBReplacementFile();
    KROWBReplacementFile(const KROWBReplacementFile&) = delete;
    KROWBReplacementFile& operator=(const KROWBReplacementFile&) = delete;

    // The folder a path names a file in: "." for a bare name.
    static std::string folderOf(const std::string& path);
    // Flushes the folder's entries to the disk, so that a rename or a new
    // name in it lasts. False, with errno set, when that fails.
    static bool syncFolder(const std::string& folder);

    const std::string& getPath() const { return path; }
    const std::string& getBesidePath() const { return besidePath; }

    // Each step below is false on failure, with reason saying why in the
    // system's words ("No space left on device"); the caller names the file.

    // Creates the file beside. A regular file there (left by a writer that
    // was killed) is removed first; a symbolic link or anything else there is
    // refused.
    bool create(std::string& reason);
    // Appends; what fitted stays written when not all of it could be.
    bool write(const void* bytes, size_t count, std::string& reason);
    // Cuts what was written back to its first size bytes.
    bool truncate(size_t size, std::string& reason);
    // Flushes the new content to the disk, renames it over the file, and
    // flushes the folder so that the rename itself lasts. When the flush or
    // the rename fails the file keeps its old content and the file beside is
    // removed.
    bool commit(std::string& reason);
    // Closes and removes the file beside; the file keeps its old content.
    void abandon();

private:
    std::string path;
    std::string besidePath;
    int descriptor = -1;
};

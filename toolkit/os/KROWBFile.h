// Reads of asset files, regular files only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Reads of asset files. Only regular files count: anything else at a path (a
// directory, a FIFO, a device, a socket) is treated as a missing file, since
// opening a FIFO waits for a writer for ever and a device may never end.
class KROWBFile {
public:
    enum ReadResult {
        kRead,         // the bytes hold the whole file (none for an empty file)
        kNotReadable,  // missing, not a regular file, or the read failed
        kTooLarge      // larger than the caller accepts; none of it was read
    };

    // True when path names a regular file, following symbolic links. Never
    // opens it, so it cannot block.
    static bool isRegularFile(const char* path);
    // True when path names a regular file that this process may open for
    // reading; otherwise false with reason saying why, as the system words it.
    // Opens it without reading, and without waiting for a FIFO's writer.
    static bool canRead(const std::string& path, std::string& reason);
    // What is at a path that a new file would take the place of.
    enum Occupant {
        kNothing,       // no file at all
        kRegular,       // a regular file; start holds its first bytes
        kSymbolicLink,  // a link, which is not followed
        kOther,         // a folder, a FIFO, a device, a socket
        kUnreadable     // something that cannot be looked at; reason says why
    };
    // Looks at path without following a link or waiting for a FIFO, and for
    // a regular file reads its first count bytes (fewer when it is shorter)
    // into start.
    static Occupant occupantOf(const std::string& path, size_t count, std::string& start, std::string& reason);
    // True when path names a directory, following symbolic links.
    static bool isDirectory(const char* path);

    // Reads the whole regular file at path into bytes when it holds at most
    // maxBytes. The bytes are empty unless the result is kRead.
    static ReadResult readFileBytes(const std::string& path, size_t maxBytes, std::vector<unsigned char>& bytes);
    // The same; when the file cannot be read, reason says why, as the system
    // words it ("No such file or directory").
    static ReadResult readFileBytes(const std::string& path, size_t maxBytes, std::vector<unsigned char>& bytes,
                                    std::string& reason);
};

// A file the game writes as it runs, with nothing kept back in a buffer.
#pragma once

#include <cstddef>
#include <string>

// A file the game writes as it runs. Nothing is kept back in a buffer of the
// process: once write returns true the bytes are the system's, so a crash or
// a kill of the game loses none of them.
class KROWBOutputFile {
public:
    KROWBOutputFile() = default;
    KROWBOutputFile(const KROWBOutputFile&) = delete;
    KROWBOutputFile& operator=(const KROWBOutputFile&) = delete;
    // Closes the file if it is still open.
    ~KROWBOutputFile();

    // Creates the file at path, or empties it. False when it cannot be opened
    // for writing. A FIFO without a reader counts as such, rather than
    // waiting for one for ever.
    bool open(const std::string& path);
    // False when not all of the bytes could be written, or the file is not open.
    bool write(const unsigned char* bytes, size_t count);
    // False when the file was not open or the system reports a failure on
    // closing it, which a full disk may show only then.
    bool close();

private:
    int descriptor = -1;
};

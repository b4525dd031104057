// The absolute form of a relative path, joined as text.
#pragma once

#include <cstddef>

// The platform's absolute-path operation: joins a relative path to the working
// directory as text (the file need not exist) into a fixed buffer.
class KROWBPath {
public:
    static constexpr size_t kMaxPath = 260;

    // Writes the zero-terminated absolute form of path into buffer, which holds
    // capacity characters. Returns false, leaving buffer as an empty text, when
    // the working directory cannot be read or the result does not fit: callers
    // then neither print nor load anything from it.
    static bool absolutePath(const char* path, char* buffer, size_t capacity);
};

// The absolute form of a relative path, joined as text.
#include "KROWBPath.h"

#include <unistd.h>

#include <cstring>

// Copies an absolute path as it is and puts the working directory before a relative one, checking
// each length before copying so that a result that does not fit leaves the buffer empty.
bool KROWBPath::absolutePath(const char* path, char* buffer, size_t capacity) {
    if (capacity == 0) {
        return false;
    }
    buffer[0] = '\0';
    if (!path) {
        return false;
    }
    size_t pathLength = strlen(path);
    if (path[0] == '/') {
        if (pathLength + 1 > capacity) {
            return false;
        }
        memcpy(buffer, path, pathLength + 1);
        return true;
    }
    char directory[4096];
    if (!getcwd(directory, sizeof directory)) {
        return false;
    }
    size_t directoryLength = strlen(directory);
    // The root directory already ends in a slash and gets no second one.
    bool needsSeparator = directoryLength == 0 || directory[directoryLength - 1] != '/';
    size_t total = directoryLength + (needsSeparator ? 1 : 0) + pathLength;
    // "/home" and "a.txt" total 5 + 1 + 5 = 11, so capacity must be at least 12.
    if (total + 1 > capacity) {
        return false;
    }
    memcpy(buffer, directory, directoryLength);
    size_t at = directoryLength;
    if (needsSeparator) {
        buffer[at++] = '/';
    }
    memcpy(buffer + at, path, pathLength + 1);
    return true;
}

// A folder's names, and removing a file from it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What a folder of the game's own files holds, and taking one away: for
// files the game keeps only so long.
class KROWBFolder {
public:
    KROWBFolder() = delete;

    // The names in the folder (without "." and ".."), at most maxNames of
    // them, in no order. False, with names empty, when it cannot be read.
    static bool list(const std::string& path, size_t maxNames, std::vector<std::string>& names);
    // Removes the file; false when it cannot be removed.
    static bool removeFile(const std::string& path);
};

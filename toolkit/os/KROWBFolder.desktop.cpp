// Listing a folder and removing a file, through the C library (the desktop).
#include "KROWBFolder.h"

#include <dirent.h>
#include <unistd.h>

#include <cstring>

// Drains one directory stream into names until it ends or maxNames is reached, and removes a file
// by unlinking its name.
bool KROWBFolder::list(const std::string& path, size_t maxNames, std::vector<std::string>& names) {
    names.clear();
    DIR* folder = opendir(path.c_str());
    if (folder == nullptr) {
        return false;
    }
    // The limit is tested before each readdir, so a maxNames of 0 succeeds with no names.
    while (names.size() < maxNames) {
        const dirent* entry = readdir(folder);
        if (entry == nullptr) {
            break;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(folder);
    return true;
}

bool KROWBFolder::removeFile(const std::string& path) { return unlink(path.c_str()) == 0; }

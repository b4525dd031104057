// The device files this process holds open, and whether a file is still there.
#include "KROWBOpenDeviceFiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>

// Resolves each entry of /proc/self/fd to the path it links to and keeps, sorted, those that begin
// with folder; exists then tells whether such a path still names something.
std::vector<std::string> KROWBOpenDeviceFiles::openUnder(const std::string& folder) {
    std::vector<std::string> files;
    DIR* descriptors = opendir("/proc/self/fd");
    if (!descriptors) {
        return files;
    }
    while (const dirent* entry = readdir(descriptors)) {
        char link[64];
        if (snprintf(link, sizeof link, "/proc/self/fd/%s", entry->d_name) >= static_cast<int>(sizeof link)) {
            continue;
        }
        char target[PATH_MAX];
        const ssize_t length = readlink(link, target, sizeof target);
        // readlink cuts a long path without saying so, hence a full buffer is skipped. The entries
        // "." and ".." also drop out here, being no links.
        if (length <= 0 || length >= static_cast<ssize_t>(sizeof target)) {
            continue;
        }
        std::string file(target, static_cast<size_t>(length));
        // A file open on two descriptors is listed twice.
        if (file.compare(0, folder.size(), folder) == 0) {
            files.push_back(file);
        }
    }
    closedir(descriptors);
    std::sort(files.begin(), files.end());
    return files;
}

bool KROWBOpenDeviceFiles::exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

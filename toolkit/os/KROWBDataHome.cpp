// Where a user's data files go: $XDG_DATA_HOME or ~/.local/share.
#include "KROWBDataHome.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// An unset variable (null) and an empty one both fail here, so callers need no check of their own.
bool isAbsolute(const char* path) { return path && path[0] == '/'; }

std::string homeFolder() {
    const char* home = getenv("HOME");
    if (isAbsolute(home)) return home;
    struct passwd* entry = getpwuid(getuid());
    // The entry is null for a user the password database does not know; the folder is copied into
    // the string, as getpwuid's storage may be overwritten by a later call.
    if (entry && isAbsolute(entry->pw_dir)) return entry->pw_dir;
    return "";
}

std::string withoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string KROWBDataHome::folder() { return userFolder("XDG_DATA_HOME", ".local/share"); }

std::string KROWBDataHome::userFolder(const char* variable, const char* homeRelative) {
    const char* named = getenv(variable);
    if (isAbsolute(named)) {
        std::string folder = withoutTrailingSlashes(named);
        // "/data//" has become "/data", but "/" has lost its only character and is put back, since
        // empty means no folder.
        return folder.empty() ? "/" : folder;
    }
    std::string home = homeFolder();
    if (home.empty()) return "";
    // A home of "/" gives "/.local/share".
    return withoutTrailingSlashes(home) + "/" + homeRelative;
}

// Where a user's data files go: $XDG_DATA_HOME or ~/.local/share.
#pragma once

#include <string>

// Where a user's data files go: $XDG_DATA_HOME, or ~/.local/share when that
// is unset, empty or relative (a relative one would depend on the working
// directory, which the game moves to its data root).
class KROWBDataHome {
public:
    // The folder, without a trailing slash; empty when neither the variable
    // nor a home folder (HOME, then the password database) names one.
    static std::string folder();
    // The same rule for any folder of the user's: the absolute folder the
    // variable names, else homeRelative (say ".config") under the home
    // folder; empty when neither gives one.
    static std::string userFolder(const char* variable, const char* homeRelative);
};

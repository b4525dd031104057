// Where a user's settings go: $XDG_CONFIG_HOME or ~/.config.
#pragma once

#include <string>

// Where a user's settings go: $XDG_CONFIG_HOME, or ~/.config when that is
// unset, empty or relative, by the rule KROWBDataHome follows for the data.
class KROWBConfigHome {
public:
    // The folder, without a trailing slash; empty when there is none.
    static std::string folder();
};

// Where a user's settings go: $XDG_CONFIG_HOME or ~/.config.
#include "KROWBConfigHome.h"

#include "KROWBDataHome.h"

std::string KROWBConfigHome::folder() { return KROWBDataHome::userFolder("XDG_CONFIG_HOME", ".config"); }

// Every control of the game, as bound, in two lines for the screens.
#pragma once

#include <string>
#include <vector>

#include "KROWBKeyBindings.h"

// Every control of the game in two short lines, with the keys as they are
// bound, for the menu and the pause to show.
class KRHLControlsText {
public:
    KRHLControlsText() = delete;

    static std::vector<std::string> lines(const KROWBKeyBindings& keys);
};

// Every control of the game, as bound, in two lines for the screens.
#include "KRHLControlsText.h"

namespace {

using Action = KROWBKeyBindings::Action;

// "up or w"
std::string keysText(const KROWBKeyBindings& bindings, Action action) {
    const KROWBKeyBindings::Keys& keys = bindings.keysOf(action);
    std::string text = KROWBKeyBindings::keyName(keys[0]);
    // An action bound to a single key has kNoKey in its second slot, and that slot is then left
    // out: the text is "up" rather than "up or w".
    if (keys[1] != KROWBKeyBindings::kNoKey) text += " or " + KROWBKeyBindings::keyName(keys[1]);
    return text;
}

}  // namespace

// The text is built afresh from the bindings at each call, so a rebinding shows only after another
// call. The mouse, the click and alt+enter are fixed words here, not looked up in the bindings.
std::vector<std::string> KRHLControlsText::lines(const KROWBKeyBindings& keys) {
    return {
        "walk " + keysText(keys, KROWBKeyBindings::kWalkForward) + " / " +
            keysText(keys, KROWBKeyBindings::kWalkBackward) + "    turn " +
            keysText(keys, KROWBKeyBindings::kTurnLeft) + " / " + keysText(keys, KROWBKeyBindings::kTurnRight) +
            " or the mouse    shoot " + keysText(keys, KROWBKeyBindings::kShoot) + " or a click",
        "pause " + keysText(keys, KROWBKeyBindings::kPause) + "    mute " + keysText(keys, KROWBKeyBindings::kMute) +
            "    full screen " + keysText(keys, KROWBKeyBindings::kFullScreen) + " or alt+enter    quit " +
            keysText(keys, KROWBKeyBindings::kQuit),
    };
}

// A gamepad's bindings: which control does what, and the layouts nobody chose.
#include "KROWBPadBindings.h"

namespace {

using Kind = KROWBPadControl::Kind;

constexpr KROWBPadBinding bind(Kind kind, uint8_t index, KROWBPadAction action) { return {{kind, index}, action}; }

}  // namespace

KROWBPadBindings KROWBPadBindings::desktopDefaults(int buttonCount) {
    const bool triggersAreButtons = buttonCount >= 13;
    KROWBPadBindings pad;
    pad.turnAxis = 3;
    pad.bindings = {
        bind(Kind::kAxisMinus, 1, KROWBPadAction::kWalkForward),
        bind(Kind::kHatUp, 0, KROWBPadAction::kWalkForward),
        bind(Kind::kAxisPlus, 1, KROWBPadAction::kWalkBack),
        bind(Kind::kHatDown, 0, KROWBPadAction::kWalkBack),
        bind(Kind::kButton, 0, KROWBPadAction::kShoot),
        bind(Kind::kAxisPlus, 5, KROWBPadAction::kShoot),
        bind(Kind::kButton, triggersAreButtons ? 9 : 7, KROWBPadAction::kPause),
    };
    if (triggersAreButtons) {
        pad.bindings.push_back(bind(Kind::kButton, 7, KROWBPadAction::kShoot));
    }
    return pad;
}

KROWBPadBindings KROWBPadBindings::browserDefaults() {
    KROWBPadBindings pad;
    pad.turnAxis = 2;
    pad.bindings = {
        bind(Kind::kAxisMinus, 1, KROWBPadAction::kWalkForward), bind(Kind::kButton, 12, KROWBPadAction::kWalkForward),
        bind(Kind::kAxisPlus, 1, KROWBPadAction::kWalkBack),     bind(Kind::kButton, 13, KROWBPadAction::kWalkBack),
        bind(Kind::kButton, 0, KROWBPadAction::kShoot),          bind(Kind::kButton, 7, KROWBPadAction::kShoot),
        bind(Kind::kButton, 9, KROWBPadAction::kPause),
    };
    return pad;
}

// The pad controls a player chose for its actions, over the pad's own layout.
#include "KROWBChosenPadControls.h"

#include <algorithm>

namespace {

// Indexed by the number of the action, so the names must stand in the order of KROWBPadAction.
const char* const kActionNames[kPadActionCount] = {"walk_forward", "walk_backward", "shoot", "pause"};

bool has(const KROWBChosenPadControls::Controls& controls, const KROWBPadControl& control) {
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

}  // namespace

// Tries the change on a copy first, so a refused choice leaves this object as it was. taken is set
// only on refusal, to the action that already has one of the controls.
bool KROWBChosenPadControls::bind(KROWBPadAction action, const Controls& controls, KROWBPadAction& taken) {
    KROWBChosenPadControls trial = *this;
    trial.setControls(action, controls);
    if (trial.conflictOf(action, taken)) return false;
    setControls(action, controls);
    return true;
}

// Reports the first other action, in the order of their numbers, that shares a control with this
// one. An action without chosen controls conflicts with nothing.
bool KROWBChosenPadControls::conflictOf(KROWBPadAction action, KROWBPadAction& other) const {
    for (size_t at = 0; at < chosen.size(); ++at) {
        if (at == size_t(action)) continue;
        for (const KROWBPadControl& control : controlsOf(action)) {
            if (has(chosen[at], control)) {
                other = KROWBPadAction(at);
                return true;
            }
        }
    }
    return false;
}

KROWBPadBindings KROWBChosenPadControls::over(const KROWBPadBindings& layout) const {
    KROWBPadBindings result;
    result.turnAxis = layout.turnAxis;
    for (const KROWBPadBinding& binding : layout.bindings) {
        const bool actionChose = !controlsOf(binding.action).empty();
        const bool controlChosen =
            std::any_of(chosen.begin(), chosen.end(), [&](const Controls& c) { return has(c, binding.control); });
        // A choice replaces all of the layout's controls for its action and also takes its control
        // away from other actions. If the layout has control 1 for pause and 2 for shoot, and the
        // player chose 1 for shoot, both bindings go and pause is left without a control.
        if (!actionChose && !controlChosen) result.bindings.push_back(binding);
    }
    for (size_t at = 0; at < chosen.size(); ++at) {
        for (const KROWBPadControl& control : chosen[at]) result.bindings.push_back({control, KROWBPadAction(at)});
    }
    return result;
}

const char* KROWBChosenPadControls::actionName(KROWBPadAction action) { return kActionNames[size_t(action)]; }

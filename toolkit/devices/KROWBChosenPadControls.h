// The pad controls a player chose for its actions, over the pad's own layout.
#pragma once

#include <array>
#include <vector>

#include "KROWBPadBindings.h"

// The controls a player chose for each of the pad's actions: one or two, or
// none for the layout of whatever pad is found. The layout differs from pad
// to pad and is known only once one is there, so a choice is judged against
// the other choices alone; put over the layout, a chosen control is taken
// from whichever action the layout gave it.
class KROWBChosenPadControls {
public:
    static constexpr size_t kControlsPerAction = 2;
    // None, one or two controls, never the same twice.
    using Controls = std::vector<KROWBPadControl>;

    const Controls& controlsOf(KROWBPadAction action) const { return chosen[size_t(action)]; }
    // Gives the action these controls even when another has one of them,
    // for a reader that settles the conflicts after (conflictOf tells them).
    void setControls(KROWBPadAction action, const Controls& controls) { chosen[size_t(action)] = controls; }
    // Gives the action these controls; false, changing nothing, when
    // another action has one of them: that is `taken`.
    bool bind(KROWBPadAction action, const Controls& controls, KROWBPadAction& taken);
    // Whether another action has one of the action's controls, and which.
    bool conflictOf(KROWBPadAction action, KROWBPadAction& other) const;
    // The layout with these choices: an action that has controls of its
    // own has those only, and no other action keeps one of them.
    KROWBPadBindings over(const KROWBPadBindings& layout) const;

    // "walk_forward", "walk_backward", "shoot", "pause".
    static const char* actionName(KROWBPadAction action);

    bool operator==(const KROWBChosenPadControls& other) const { return chosen == other.chosen; }
    bool operator!=(const KROWBChosenPadControls& other) const { return !(*this == other); }

private:
    std::array<Controls, kPadActionCount> chosen;
};

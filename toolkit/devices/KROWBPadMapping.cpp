// A gamepad's controls read through its bindings as actions held and a turn.
#include "KROWBPadMapping.h"

#include <algorithm>
#include <utility>

namespace {

// Keeps the last reported state of a pad's axes, buttons and hats, and answers from it which
// actions are held and how far to turn. The setters store an event and let notePress latch a
// control that has just become active, for takePressed. isHeld looks the state up through the
// bindings, with isActive as the test. takeTurnDegrees reads the turn axis in proportion and
// carries parts of a degree from call to call, so it is meant to be called once a frame.
constexpr int32_t kFullDeflection = 32767;

// Stays below full deflection, so finePerDegree is at least 100 and never zero; a negative dead
// zone becomes 0.
int32_t clampedDeadZone(int32_t deadZone) { return std::clamp(deadZone, 0, kFullDeflection - 1); }

// Whole degrees are made of this many fine amounts: a fine amount is one
// step of deflection past the dead zone at one hundredth of the sensitivity.
int64_t finePerDegree(int32_t deadZone) { return int64_t(kFullDeflection - clampedDeadZone(deadZone)) * 100; }

}  // namespace

KROWBPadMapping::KROWBPadMapping()
    : turnSensitivity(KROWBPadSettings::kDefaultTurnSensitivity),
      deadZone(KROWBPadSettings::kDefaultDeadZone),
      turnRemainder(finePerDegree(KROWBPadSettings::kDefaultDeadZone)) {}

// The controls' state is kept, so one held through the change counts at once under the new
// bindings.
void KROWBPadMapping::configure(const KROWBPadBindings& newBindings, const KROWBPadSettings& settings) {
    bindings = newBindings;
    turnSensitivity = std::max(settings.turnSensitivity, 0);
    deadZone = clampedDeadZone(settings.deadZone);
    // The size of a fine amount's whole depends on the dead zone, so a remainder counted under the
    // old one would be wrong here.
    turnRemainder = KROWBCarriedRemainder(finePerDegree(deadZone));
}

void KROWBPadMapping::setAxis(int axis, int32_t value) {
    if (axis >= 0 && axis < kAxisCount) {
        const KROWBPadControl plus{KROWBPadControl::Kind::kAxisPlus, uint8_t(axis)};
        const KROWBPadControl minus{KROWBPadControl::Kind::kAxisMinus, uint8_t(axis)};
        // Both directions are read before the value changes, as one event can swing the axis
        // across. Crossing the threshold is the press: 10000 to 20000 is noted, 20000 to 30000 is
        // not.
        const bool wasPlus = isActive(plus);
        const bool wasMinus = isActive(minus);
        // -32768 becomes -32767, so both sides have the same full deflection.
        axes[axis] = std::clamp(value, -kFullDeflection, kFullDeflection);
        notePress(plus, wasPlus);
        notePress(minus, wasMinus);
    }
}

void KROWBPadMapping::setButton(int button, bool pressed) {
    if (button >= 0 && button < kButtonCount) {
        const bool was = buttons[button];
        buttons[button] = pressed;
        notePress({KROWBPadControl::Kind::kButton, uint8_t(button)}, was);
    }
}

void KROWBPadMapping::setHat(int hat, uint8_t directions) {
    if (hat >= 0 && hat < kHatCount) {
        using Kind = KROWBPadControl::Kind;
        // The directions set now that were not before: from up (0x01) to up and right (0x03) this
        // is 0x02, and right alone is noted.
        const uint8_t turnedTo = uint8_t(directions & ~hats[hat]);
        hats[hat] = directions;
        const std::pair<Kind, uint8_t> kinds[] = {{Kind::kHatUp, kHatUp},
                                                  {Kind::kHatDown, kHatDown},
                                                  {Kind::kHatLeft, kHatLeft},
                                                  {Kind::kHatRight, kHatRight}};
        for (const auto& [kind, bit] : kinds) {
            // A direction not newly turned to is passed as active before, which keeps it from
            // being noted. Of two new ones the later in the table is remembered.
            notePress({kind, uint8_t(hat)}, (turnedTo & bit) == 0);
        }
    }
}

// Has to run after the new state is stored, since isActive reads that state.
void KROWBPadMapping::notePress(const KROWBPadControl& control, bool wasActive) {
    if (!wasActive && isActive(control)) {
        lastPressed = control;
        somethingPressed = true;
    }
}

bool KROWBPadMapping::takePressed(KROWBPadControl& control) {
    if (!somethingPressed) return false;
    somethingPressed = false;
    control = lastPressed;
    return true;
}

void KROWBPadMapping::releaseAll() {
    axes.fill(0);
    buttons.fill(false);
    hats.fill(0);
    somethingPressed = false;
    turnRemainder.reset();
}

bool KROWBPadMapping::isHeld(KROWBPadAction action) const {
    return std::any_of(bindings.bindings.begin(), bindings.bindings.end(), [&](const KROWBPadBinding& binding) {
        return binding.action == action && isActive(binding.control);
    });
}

bool KROWBPadMapping::isActive(const KROWBPadControl& control) const {
    using Kind = KROWBPadControl::Kind;
    // A binding's index can be any byte, so each case checks it before reading the array.
    const int index = control.index;
    switch (control.kind) {
        case Kind::kButton:
            return index < kButtonCount && buttons[index];
        case Kind::kAxisPlus:
            return index < kAxisCount && axes[index] >= kAxisPressThreshold;
        case Kind::kAxisMinus:
            return index < kAxisCount && axes[index] <= -kAxisPressThreshold;
        case Kind::kHatUp:
            return index < kHatCount && (hats[index] & kHatUp) != 0;
        case Kind::kHatDown:
            return index < kHatCount && (hats[index] & kHatDown) != 0;
        case Kind::kHatLeft:
            return index < kHatCount && (hats[index] & kHatLeft) != 0;
        case Kind::kHatRight:
            return index < kHatCount && (hats[index] & kHatRight) != 0;
    }
    return false;
}

int32_t KROWBPadMapping::takeTurnDegrees() {
    const int32_t value = bindings.turnAxis < kAxisCount ? axes[bindings.turnAxis] : 0;
    const int32_t magnitude = value < 0 ? -value : value;
    // Returns without touching the remainder, so a part of a degree waits here until the stick
    // turns again or resetTurn drops it.
    if (magnitude <= deadZone) {
        return 0;
    }
    // At full deflection the dead zone cancels out: with a sensitivity of 100 this is exactly
    // kFullTurnDegreesPerFrame times finePerDegree, and with 50 half of it.
    const int64_t past = int64_t(magnitude - deadZone) * KROWBPadSettings::kFullTurnDegreesPerFrame * turnSensitivity;
    return static_cast<int32_t>(turnRemainder.take(value < 0 ? -past : past));
}

void KROWBPadMapping::resetTurn() { turnRemainder.reset(); }

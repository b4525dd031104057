// A gamepad's controls read through its bindings as actions held and a turn.
#pragma once

#include <array>
#include <cstdint>

#include "KROWBCarriedRemainder.h"
#include "KROWBPadBindings.h"
#include "KROWBPadSettings.h"

// A gamepad's controls as its events last left them, read through the
// bindings as the actions held and the turn of one frame. Knows no device:
// the input controller feeds it what the pad reported.
class KROWBPadMapping {
public:
    // Controls numbered beyond these are ignored.
    static constexpr int kAxisCount = KROWBPadControl::kAxisCount;
    static constexpr int kButtonCount = KROWBPadControl::kButtonCount;
    static constexpr int kHatCount = KROWBPadControl::kHatCount;
    // How far an axis must be pushed, out of 32767, to count as a press of
    // one of its directions: half way.
    static constexpr int32_t kAxisPressThreshold = 16384;
    // The hat's direction bits, as SDL gives them.
    static constexpr uint8_t kHatUp = 0x01;
    static constexpr uint8_t kHatRight = 0x02;
    static constexpr uint8_t kHatDown = 0x04;
    static constexpr uint8_t kHatLeft = 0x08;

    // No bindings, at the default sensitivity and dead zone.
    KROWBPadMapping();

    // New bindings, sensitivity and dead zone; the turn's remainder goes.
    void configure(const KROWBPadBindings& bindings, const KROWBPadSettings& settings);

    void setAxis(int axis, int32_t value);
    void setButton(int button, bool pressed);
    void setHat(int hat, uint8_t directions);
    // Every control at rest, as for a pad that is gone.
    void releaseAll();
    // The last control pressed since the last take: a button pressed, an
    // axis pushed past half way, a hat turned to a direction; false for none.
    // For a screen that asks for a control, whatever it is bound to.
    bool takePressed(KROWBPadControl& control);

    bool isHeld(KROWBPadAction action) const;
    // The turn axis's share of this frame, in whole degrees, positive to the
    // right; what is left of a degree waits for the next frame's turn, as
    // the mouse's does. Inside the dead zone nothing turns, and past it the
    // turn grows from nothing to the full turn at full deflection.
    int32_t takeTurnDegrees();
    // Forgets the turn's remainder, for frames that do not turn.
    void resetTurn();

private:
    KROWBPadBindings bindings;
    int32_t turnSensitivity;
    int32_t deadZone;
    KROWBCarriedRemainder turnRemainder;
    std::array<int32_t, kAxisCount> axes{};
    std::array<bool, kButtonCount> buttons{};
    std::array<uint8_t, kHatCount> hats{};
    bool somethingPressed = false;
    KROWBPadControl lastPressed;

    bool isActive(const KROWBPadControl& control) const;
    // Remembers the control as pressed when it was not active before.
    void notePress(const KROWBPadControl& control, bool wasActive);
};

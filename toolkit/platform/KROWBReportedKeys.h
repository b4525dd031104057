// The keys SDL reported held, and SDL's own key state kept to them.
#pragma once

#include <bitset>

// SDL drops the press of a key its own state already holds, taking it for a
// repeat. The classic SDL 1.2 takes that state from the window system when
// the window gains the focus, as every switch of the video mode makes it do,
// and may take it from before the release it has just reported: the key that
// asked for the switch then stays held in SDL's state, and its next press
// never comes. Kept to the presses and releases SDL reported, its state lets
// go of such a key.
class KROWBReportedKeys {
public:
    // Above every key symbol of the desktop's SDL 1.2.
    static constexpr int kKeyCount = 512;

    // A press or release SDL reported; keys out of range are not kept.
    void note(int key, bool pressed);
    // Lets go, in SDL's own state, of every key it holds whose press it did
    // not report since its last release. Not the modifier and lock keys:
    // SDL keeps their state beside the keys', and a lock key is held while
    // its lock is on. Nothing in the browser, whose SDL holds no key it did
    // not report.
    void letGoOfUnreported() const;

private:
    std::bitset<kKeyCount> held;
};

// Which keys do which action of the game, and the keys' names.
#pragma once

#include <array>
#include <string>

// Which keys do which action of the game. Every action has one or two keys,
// and no key does two actions. Keys are the platform's key codes; each has a
// name for the settings file and the screens ("up", "w", "space", "f11").
class KROWBKeyBindings {
public:
    enum Action {
        kWalkForward,
        kWalkBackward,
        kTurnLeft,
        kTurnRight,
        kShoot,
        kPause,
        kMute,
        kFullScreen,
        kQuit,
        kActionCount
    };
    static constexpr int kKeysPerAction = 2;
    // No key: the second key of an action that has one only.
    static constexpr int kNoKey = 0;
    using Keys = std::array<int, kKeysPerAction>;

    // Every action with its default keys: the arrows and W, S, A, D to walk
    // and turn, space to shoot, P, M, F11 and escape.
    KROWBKeyBindings();

    const Keys& keysOf(Action action) const { return keys[action]; }
    // The action the key does, or kActionCount for none.
    Action actionOf(int key) const;
    // Gives the action these keys (the first one set, no key twice). False,
    // changing nothing, when a key is another action's: that is `taken`.
    bool bind(Action action, const Keys& newKeys, Action& taken);
    // Gives the action these keys even when another has one of them, for a
    // reader that settles the conflicts after (conflictOf tells them).
    void setKeys(Action action, const Keys& newKeys) { keys[action] = newKeys; }
    // Another action that has one of the action's keys, or kActionCount.
    Action conflictOf(Action action) const;

    static const Keys& defaultKeys(Action action);
    // "walk_forward", "turn_left", ...
    static const char* actionName(Action action);
    // The key's name, or "" for a key without one (no binding takes it).
    static std::string keyName(int key);
    // The key of a name, or kNoKey.
    static int keyOfName(const std::string& name);

    bool operator==(const KROWBKeyBindings& other) const { return keys == other.keys; }
    bool operator!=(const KROWBKeyBindings& other) const { return !(*this == other); }

private:
    std::array<Keys, kActionCount> keys;
};

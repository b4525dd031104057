// Which keys do which action of the game, and the keys' names.
#include "KROWBKeyBindings.h"

#include <SDL.h>

#include <cstring>

namespace {

// Keeps a pair of key codes for each action and answers which action a key does, and which name a
// key code has and back. The constructor copies the default pairs; after that bind changes a pair
// only if conflictOf finds no clash, while setKeys writes without asking. Until a clash left by
// setKeys is settled, actionOf gives the shared key to the action that comes first in the enum.
struct NamedKey {
    int key;
    const char* name;
};

// The keys that can be bound, by the names the settings file and the screens
// use. Only keys every platform's SDL has, by its own codes; letters and
// digits are added from their characters.
const NamedKey kNamedKeys[] = {
    {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},
    {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},
    {SDLK_SPACE, "space"},
    {SDLK_RETURN, "return"},
    {SDLK_TAB, "tab"},
    {SDLK_BACKSPACE, "backspace"},
    {SDLK_ESCAPE, "escape"},
    {SDLK_INSERT, "insert"},
    {SDLK_DELETE, "delete"},
    {SDLK_HOME, "home"},
    {SDLK_END, "end"},
    {SDLK_PAGEUP, "page_up"},
    {SDLK_PAGEDOWN, "page_down"},
    {SDLK_LSHIFT, "left_shift"},
    {SDLK_RSHIFT, "right_shift"},
    {SDLK_LCTRL, "left_ctrl"},
    {SDLK_RCTRL, "right_ctrl"},
    {SDLK_LALT, "left_alt"},
    {SDLK_RALT, "right_alt"},
    {SDLK_MINUS, "minus"},
    {SDLK_EQUALS, "equals"},
    {SDLK_COMMA, "comma"},
    {SDLK_PERIOD, "period"},
    {SDLK_SLASH, "slash"},
    {SDLK_SEMICOLON, "semicolon"},
    {SDLK_QUOTE, "quote"},
    {SDLK_LEFTBRACKET, "left_bracket"},
    {SDLK_RIGHTBRACKET, "right_bracket"},
    {SDLK_BACKSLASH, "backslash"},
    {SDLK_BACKQUOTE, "backquote"},
    {SDLK_F1, "f1"},
    {SDLK_F2, "f2"},
    {SDLK_F3, "f3"},
    {SDLK_F4, "f4"},
    {SDLK_F5, "f5"},
    {SDLK_F6, "f6"},
    {SDLK_F7, "f7"},
    {SDLK_F8, "f8"},
    {SDLK_F9, "f9"},
    {SDLK_F10, "f10"},
    {SDLK_F11, "f11"},
    {SDLK_F12, "f12"},
};

// Indexed by Action, so the order must follow the enum; a row missing at the end would leave a
// null name.
const char* const kActionNames[KROWBKeyBindings::kActionCount] = {
    "walk_forward", "walk_backward", "turn_left", "turn_right", "shoot", "pause", "mute", "full_screen", "quit",
};

// SDL's codes for these keys are their lower-case ASCII characters, so they need no table row;
// capitals do not pass.
bool isLetterOrDigit(int key) { return (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9'); }

}  // namespace

KROWBKeyBindings::KROWBKeyBindings() {
    for (int action = 0; action < kActionCount; ++action) keys[action] = defaultKeys(Action(action));
}

const KROWBKeyBindings::Keys& KROWBKeyBindings::defaultKeys(Action action) {
    // Rows stand in the enum's order too. Built once, so the reference handed out stays valid.
    static const std::array<Keys, kActionCount> defaults = {{
        {SDLK_UP, SDLK_w},
        {SDLK_DOWN, SDLK_s},
        {SDLK_LEFT, SDLK_a},
        {SDLK_RIGHT, SDLK_d},
        {SDLK_SPACE, kNoKey},
        {SDLK_p, kNoKey},
        {SDLK_m, kNoKey},
        {SDLK_F11, kNoKey},
        {SDLK_ESCAPE, kNoKey},
    }};
    return defaults[action];
}

KROWBKeyBindings::Action KROWBKeyBindings::actionOf(int key) const {
    // Empty second slots hold kNoKey; without this check it would match one of them, by default
    // kShoot's.
    if (key == kNoKey) return kActionCount;
    for (int action = 0; action < kActionCount; ++action) {
        for (int bound : keys[action]) {
            if (bound == key) return Action(action);
        }
    }
    return kActionCount;
}

bool KROWBKeyBindings::bind(Action action, const Keys& newKeys, Action& taken) {
    // Tried on a copy, so a refusal leaves this object untouched: from the defaults, giving kShoot
    // SDLK_w returns false with kWalkForward in taken.
    KROWBKeyBindings trial = *this;
    trial.keys[action] = newKeys;
    taken = trial.conflictOf(action);
    if (taken != kActionCount) return false;
    keys[action] = newKeys;
    return true;
}

KROWBKeyBindings::Action KROWBKeyBindings::conflictOf(Action action) const {
    for (int other = 0; other < kActionCount; ++other) {
        if (other == action) continue;
        for (int key : keys[action]) {
            for (int bound : keys[other]) {
                // Two actions with one key each share kNoKey, which is no conflict.
                if (key != kNoKey && key == bound) return Action(other);
            }
        }
    }
    return kActionCount;
}

// kActionCount, the answer for none, must not be passed here: it is past the table's end.
const char* KROWBKeyBindings::actionName(Action action) { return kActionNames[action]; }

std::string KROWBKeyBindings::keyName(int key) {
    if (isLetterOrDigit(key)) return std::string(1, char(key));
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) return named.name;
    }
    return "";
}

int KROWBKeyBindings::keyOfName(const std::string& name) {
    // The size test also keeps an empty name from being indexed.
    if (name.size() == 1 && isLetterOrDigit(name[0])) return name[0];
    for (const NamedKey& named : kNamedKeys) {
        if (name == named.name) return named.key;
    }
    return kNoKey;
}

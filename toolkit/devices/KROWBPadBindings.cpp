// A gamepad's bindings: which control does what, and the layouts nobody chose.
#include "KROWBPadBindings.h"

#include <algorithm>

namespace {

using Kind = KROWBPadControl::Kind;

// Translates pad controls to and from their text names and builds the two default layouts. name
// and ofName share one table of hat directions, so what one writes the other reads, for numbers
// below the counts. ofName splits the text into words and checks the number with readIndex. The
// layouts are plain tables in which an action may stand several times, one row for each control
// that gives it.
constexpr KROWBPadBinding bind(Kind kind, uint8_t index, KROWBPadAction action) { return {{kind, index}, action}; }

struct HatDirection {
    Kind kind;
    const char* name;
};

const HatDirection kHatDirections[] = {
    {Kind::kHatUp, "up"}, {Kind::kHatDown, "down"}, {Kind::kHatLeft, "left"}, {Kind::kHatRight, "right"}};

// One or two digits below the count: "07" is no control's number.
bool readIndex(const std::string& digits, int count, uint8_t& index) {
    // Two digits at most keep the value at 99 or less, so neither the sum nor the narrowing to a
    // byte can overflow. "0" passes, "00" does not.
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return false;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // With a count of 32, "31" is taken and "32" refused, and a refusal leaves index as it was.
    if (value >= count) return false;
    index = uint8_t(value);
    return true;
}

// The words of a text apart by spaces and tabs. Not a stream's: the page's
// build lists by name every function a sleep may pass through, and a stream
// operator's name is one the list cannot hold.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    // Skips leading and repeated separators, so no empty word is made; a text of blanks gives an
    // empty list.
    while ((at = text.find_first_not_of(" \t", at)) != std::string::npos) {
        // After the last word find_first_of gives npos, the largest size there is, and min turns
        // that into the text's end.
        const size_t end = std::min(text.find_first_of(" \t", at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

}  // namespace

std::string KROWBPadControl::name() const {
    const std::string number = std::to_string(index);
    switch (kind) {
        case Kind::kButton:
            return "button " + number;
        case Kind::kAxisPlus:
            return "axis " + number + "+";
        case Kind::kAxisMinus:
            return "axis " + number + "-";
        default:
            break;
    }
    for (const HatDirection& direction : kHatDirections) {
        if (direction.kind == kind) return "hat " + number + " " + direction.name;
    }
    return "";
}

bool KROWBPadControl::ofName(const std::string& name, KROWBPadControl& control) {
    const std::vector<std::string> parts = wordsOf(name);
    // Filled in here and copied out at the end, so a refused name leaves the caller's control
    // untouched.
    KROWBPadControl read;
    if (parts.size() == 2 && parts[0] == "button") {
        read.kind = Kind::kButton;
        if (!readIndex(parts[1], kButtonCount, read.index)) return false;
    } else if (parts.size() == 2 && parts[0] == "axis" && parts[1].size() > 1) {
        // The sign is the last character, and the size check above keeps at least one before it:
        // "5+" splits into index 5 and the plus direction.
        const char sign = parts[1].back();
        if (sign != '+' && sign != '-') return false;
        read.kind = sign == '+' ? Kind::kAxisPlus : Kind::kAxisMinus;
        if (!readIndex(parts[1].substr(0, parts[1].size() - 1), kAxisCount, read.index)) return false;
    } else if (parts.size() == 3 && parts[0] == "hat") {
        if (!readIndex(parts[1], kHatCount, read.index)) return false;
        bool named = false;
        for (const HatDirection& direction : kHatDirections) {
            if (parts[2] == direction.name) {
                read.kind = direction.kind;
                named = true;
            }
        }
        // Directions must match the table exactly: "hat 0 Up" is refused.
        if (!named) return false;
    } else {
        return false;
    }
    control = read;
    return true;
}

KROWBPadBindings KROWBPadBindings::desktopDefaults(int buttonCount) {
    // A count of 0, as the base pad port passes, takes the layout without trigger buttons, where
    // pause is button 7 and not 9.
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
    // Button 7 shoots on the larger pads alone, as on the others it is already pause; axis 5
    // shoots on both.
    if (triggersAreButtons) {
        pad.bindings.push_back(bind(Kind::kButton, 7, KROWBPadAction::kShoot));
    }
    return pad;
}

KROWBPadBindings KROWBPadBindings::browserDefaults() {
    KROWBPadBindings pad;
    pad.turnAxis = 2;
    // The d-pad comes as buttons 12 and 13 here, so no hat is bound.
    pad.bindings = {
        bind(Kind::kAxisMinus, 1, KROWBPadAction::kWalkForward), bind(Kind::kButton, 12, KROWBPadAction::kWalkForward),
        bind(Kind::kAxisPlus, 1, KROWBPadAction::kWalkBack),     bind(Kind::kButton, 13, KROWBPadAction::kWalkBack),
        bind(Kind::kButton, 0, KROWBPadAction::kShoot),          bind(Kind::kButton, 7, KROWBPadAction::kShoot),
        bind(Kind::kButton, 9, KROWBPadAction::kPause),
    };
    return pad;
}

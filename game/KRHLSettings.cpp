// The player's settings and the one table that names, bounds and reads them.
#include "KRHLSettings.h"

#include <cstdlib>

#include "KRHLSettingsText.h"

namespace {

// The bounds, default and step are in the units the field is kept in, not those the player reads:
// with 2 decimals, 1 to 1000 means 0.01 to 10, and a step of 5 is 0.05.
KRHLSetting fixedPoint(const char* name, int32_t KRHLSettings::*field, int32_t decimals, int32_t minimum,
                       int32_t maximum, int32_t byDefault, int32_t step, const char* help) {
    // The braces fill name, help and kind in the order KRHLSetting declares them, so those three
    // must stay its first members. The rest start from the initializers in the class.
    KRHLSetting setting{name, help, KRHLSetting::Kind::kNumber};
    setting.number = field;
    setting.decimals = decimals;
    setting.minimum = minimum;
    setting.maximum = maximum;
    setting.numberDefault = byDefault;
    setting.step = step;
    return setting;
}

// The number pointer stays nullptr here, as flag does in a number's entry, so code must look at
// kind before it goes through either.
KRHLSetting onOff(const char* name, bool KRHLSettings::*field, bool byDefault, const char* help) {
    KRHLSetting setting{name, help, KRHLSetting::Kind::kSwitch};
    setting.flag = field;
    setting.flagDefault = byDefault;
    return setting;
}

// The name is built from the action's own, and label() counts on the four characters of "key_" in
// front. The default keys are not kept in the entry: setDefault and isDefault ask KROWBKeyBindings
// for them.
KRHLSetting keysOf(KROWBKeyBindings::Action action, const char* help) {
    KRHLSetting setting{std::string("key_") + KROWBKeyBindings::actionName(action), help, KRHLSetting::Kind::kKeys};
    setting.action = action;
    return setting;
}

// No default is kept here either: for every pad action it is the empty list.
KRHLSetting padControlsOf(KROWBPadAction action, const char* help) {
    KRHLSetting setting{std::string("pad_") + KROWBChosenPadControls::actionName(action), help,
                        KRHLSetting::Kind::kPadControls};
    setting.padAction = action;
    return setting;
}

// The two halves of a value apart by its first comma, each trimmed; one
// when there is no comma.
std::vector<std::string> namesIn(const std::string& text) {
    // Only the first comma splits, so there are never more than two names: "a, b, c" gives "a" and
    // "b, c". Without a comma, substr up to npos takes the whole text.
    size_t comma = text.find(',');
    std::vector<std::string> names = {KRHLSettingsText::trimmed(text.substr(0, comma))};
    if (comma != std::string::npos) names.push_back(KRHLSettingsText::trimmed(text.substr(comma + 1)));
    return names;
}

// Nothing, for the pad's own layout, or one or two control names apart by
// a comma, none twice.
bool readPadControls(const std::string& text, KROWBChosenPadControls::Controls& controls) {
    controls.clear();
    if (text.empty()) return true;
    for (const std::string& name : namesIn(text)) {
        KROWBPadControl control;
        if (!KROWBPadControl::ofName(name, control)) return false;
        controls.push_back(control);
    }
    // The list has one or two controls by now, so controls[1] is read only when it exists. "button
    // 0, button 0" is refused here.
    return controls.size() == 1 || controls[0] != controls[1];
}

// One or two key names apart by a comma, none twice.
bool readKeys(const std::string& text, KROWBKeyBindings::Keys& keys) {
    // Both places start as kNoKey, so the second one says "no second key" when the text has a
    // single name.
    keys.fill(KROWBKeyBindings::kNoKey);
    const std::vector<std::string> names = namesIn(text);
    for (size_t at = 0; at < names.size(); ++at) {
        keys[at] = KROWBKeyBindings::keyOfName(names[at]);
        if (keys[at] == KROWBKeyBindings::kNoKey) return false;
    }
    // With one name the second place is still kNoKey and the first is not, so the two differ and
    // the value passes. "up, up" fails.
    return keys[0] != keys[1];
}

// Ten to the power of decimals, the factor between a number as read and as kept: 2 gives 100, 0
// gives 1.
int32_t scaleOf(int32_t decimals) {
    int32_t scale = 1;
    for (int32_t digit = 0; digit < decimals; ++digit) scale *= 10;
    return scale;
}

// Takes any char, including a negative one, for which std::isdigit would be undefined.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits, optionally a point and at most `decimals` more digits; no sign,
// no exponent, no spaces. Nine digits in all at most, which an int32_t holds.
bool readFixedPoint(const std::string& text, int32_t decimals, int32_t& value) {
    size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // Refuses ".5" for its missing whole part, "1." for its missing fraction, and "1.234" where 2
    // decimals are allowed.
    if (whole.empty() || int32_t(fraction.size()) > decimals || (point != std::string::npos && fraction.empty()) ||
        whole.size() + fraction.size() > 9) {
        return false;
    }
    // A second point ends up in the fraction and is caught here, as in "1..5".
    for (char c : whole + fraction) {
        if (!isDigit(c)) return false;
    }
    // Zeros fill the fraction up to the full count of decimals, so that the joined digits are the
    // kept integer: with 2 decimals, "1.5" becomes "150" and "1" becomes "100".
    fraction.resize(size_t(decimals), '0');
    value = int32_t(std::strtol((whole + fraction).c_str(), nullptr, 10));
    return true;
}

}  // namespace

// Built at the first call and never changed after, so references and the pointers find() gives
// stay good. No KRHLSettings may be constructed while the table is being built: its constructor
// calls all() and would enter this initialization again.
const std::vector<KRHLSetting>& KRHLSetting::all() {
    static const std::vector<KRHLSetting> table = {
        fixedPoint("mouse_sensitivity", &KRHLSettings::mouseSensitivity, 2, 1, 1000, KROWBAim::kPlainSensitivity, 5,
                   "turn per mouse pixel: 1 is a degree per 4 pixels, 0.5 half as fast, 2 twice"),
        onOff("invert_mouse", &KRHLSettings::invertMouse, false, "on: moving the mouse left turns right"),
        fixedPoint("turn_rate", &KRHLSettings::turnRate, 0, 1, 30, 3, 1, "degrees a frame while a turn key is held"),
        fixedPoint("effects_volume", &KRHLSettings::effectsVolume, 0, 0, 100, 100, 10,
                   "percent of the full loudness of shots, hits, zombies and the end of play"),
        fixedPoint("ambience_volume", &KRHLSettings::ambienceVolume, 0, 0, 100, 100, 10,
                   "percent of the full loudness of the wind under the menu and the game"),
        fixedPoint("brightness", &KRHLSettings::brightness, 0, 50, 200, 100, 10,
                   "percent of the picture's brightness on the screen: below 100 darker, above brighter"),
        onOff("fill", &KRHLSettings::fill, false,
              "on: the picture fills the window by fractions; off: by whole multiples, its pixels sharp"),
        keysOf(KROWBKeyBindings::kWalkForward, "the keys that walk forward"),
        keysOf(KROWBKeyBindings::kWalkBackward, "the keys that walk backward"),
        keysOf(KROWBKeyBindings::kTurnLeft, "the keys that turn left"),
        keysOf(KROWBKeyBindings::kTurnRight, "the keys that turn right"),
        keysOf(KROWBKeyBindings::kShoot, "the keys that shoot, beside the mouse buttons; and start a game"),
        keysOf(KROWBKeyBindings::kPause, "the keys that pause the game"),
        keysOf(KROWBKeyBindings::kMute, "the keys that mute and unmute the sound"),
        keysOf(KROWBKeyBindings::kFullScreen, "the keys that switch to full screen and back, beside Alt+Enter"),
        keysOf(KROWBKeyBindings::kQuit, "the keys that quit"),
        fixedPoint("pad_turn_sensitivity", &KRHLSettings::padTurnSensitivity, 2, 10, 500,
                   KROWBPadSettings::kDefaultTurnSensitivity, 10,
                   "turn of a gamepad's right stick: 1 is 3 degrees a frame at full tilt, 0.5 half as fast, 2 twice"),
        fixedPoint("pad_dead_zone", &KRHLSettings::padDeadZone, 0, 0, 30000, KROWBPadSettings::kDefaultDeadZone, 1000,
                   "how far the right stick may rest off its centre and turn nothing, out of 32767"),
        padControlsOf(KROWBPadAction::kWalkForward,
                      "the gamepad controls that walk forward; none: the left stick and the d-pad"),
        padControlsOf(KROWBPadAction::kWalkBack,
                      "the gamepad controls that walk backward; none: the left stick and the d-pad"),
        padControlsOf(KROWBPadAction::kShoot,
                      "the gamepad controls that shoot and start a game; none: the south button and the right trigger"),
        padControlsOf(KROWBPadAction::kPause, "the gamepad controls that pause the game; none: start"),
    };
    return table;
}

// The name must match exactly, case included. The pointer is into the static table and is not the
// caller's to delete.
const KRHLSetting* KRHLSetting::find(const std::string& name) {
    for (const KRHLSetting& setting : all()) {
        if (name == setting.name) return &setting;
    }
    return nullptr;
}

void KRHLSetting::setDefault(KRHLSettings& settings) const {
    switch (kind) {
        case Kind::kNumber:
            settings.*number = numberDefault;
            break;
        case Kind::kSwitch:
            settings.*flag = flagDefault;
            break;
        case Kind::kKeys:
            settings.keys.setKeys(action, KROWBKeyBindings::defaultKeys(action));
            break;
        case Kind::kPadControls:
            // An empty list stands for the pad's own layout.
            settings.padControls.setControls(padAction, {});
            break;
    }
}

// Each kind is read into a local or checked first, and settings is written only once the value has
// passed. That is what keeps the old value when a new one is refused.
bool KRHLSetting::parse(const std::string& value, KRHLSettings& settings, std::string& error) const {
    switch (kind) {
        case Kind::kNumber: {
            int32_t read = 0;
            // The bounds are compared in kept units: for mouse_sensitivity "0.01" reads as 1 and
            // passes, while "0" is below the minimum of 1.
            if (!readFixedPoint(value, decimals, read) || read < minimum || read > maximum) {
                error = name + " takes " + range();
                return false;
            }
            settings.*number = read;
            return true;
        }
        case Kind::kSwitch:
            if (value != "on" && value != "off") {
                error = name + " takes " + range();
                return false;
            }
            settings.*flag = value == "on";
            return true;
        case Kind::kKeys: {
            KROWBKeyBindings::Keys keys;
            if (!readKeys(value, keys)) {
                error = name + " takes " + range();
                return false;
            }
            settings.keys.setKeys(action, keys);
            return true;
        }
        case Kind::kPadControls: {
            KROWBChosenPadControls::Controls controls;
            if (!readPadControls(value, controls)) {
                error = name + " takes " + range();
                return false;
            }
            settings.padControls.setControls(padAction, controls);
            return true;
        }
    }
    // Every case above returns, so only a kind outside the enum gets here.
    return false;
}

// The reverse of readFixedPoint, without the zeros that add nothing: with 2 decimals 125 gives
// "1.25", 150 gives "1.5" and 100 gives "1". It expects a value of 0 or more, as the table's
// minimums ensure for values that parse accepts.
std::string KRHLSetting::formatNumber(int32_t value) const {
    int32_t scale = scaleOf(decimals);
    std::string text = std::to_string(value / scale);
    // Adding scale keeps the fraction's leading zeros, and substr(1) drops the added 1: 105 with
    // scale 100 gives 5 + 100, "105", then "05", so "1.05". With no decimals the scale is 1 and
    // the fraction comes out empty.
    std::string fraction = std::to_string(value % scale + scale).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? text : text + "." + fraction;
}

std::string KRHLSetting::format(const KRHLSettings& settings) const {
    switch (kind) {
        case Kind::kNumber:
            return formatNumber(settings.*number);
        case Kind::kSwitch:
            return settings.*flag ? "on" : "off";
        case Kind::kPadControls: {
            std::string text;
            for (const KROWBPadControl& control : settings.padControls.controlsOf(padAction)) {
                text += (text.empty() ? "" : ", ") + control.name();
            }
            return text;
        }
        case Kind::kKeys:
            break;
    }
    // Only keys leave the switch without returning. The second name is added only when its place
    // is not kNoKey.
    const KROWBKeyBindings::Keys& keys = settings.keys.keysOf(action);
    std::string text = KROWBKeyBindings::keyName(keys[0]);
    if (keys[1] != KROWBKeyBindings::kNoKey) text += ", " + KROWBKeyBindings::keyName(keys[1]);
    return text;
}

bool KRHLSetting::isDefault(const KRHLSettings& settings) const {
    switch (kind) {
        case Kind::kNumber:
            return settings.*number == numberDefault;
        case Kind::kSwitch:
            return settings.*flag == flagDefault;
        case Kind::kPadControls:
            // Controls the player chose count as a change even if they match what the pad's own
            // layout does.
            return settings.padControls.controlsOf(padAction).empty();
        case Kind::kKeys:
            break;
    }
    return settings.keys.keysOf(action) == KROWBKeyBindings::defaultKeys(action);
}

// The bounds go through formatNumber, so the player sees them as they are typed: mouse_sensitivity
// gives "a number from 0.01 to 10, with at most 2 decimal places".
std::string KRHLSetting::range() const {
    if (kind == Kind::kSwitch) return "on or off";
    if (kind == Kind::kKeys) return "one or two key names apart by a comma, as \"up, w\"";
    if (kind == Kind::kPadControls) {
        return "nothing, or one or two pad controls apart by a comma (button N, axis N+, axis N-, hat N up, down, "
               "left or right), as \"button 0, axis 5+\"";
    }
    std::string text = "a number from " + formatNumber(minimum) + " to " + formatNumber(maximum);
    if (decimals > 0) text += ", with at most " + std::to_string(decimals) + " decimal places";
    return text;
}

// The file's text for the pad's own layout is empty and would leave a blank on the screen.
std::string KRHLSetting::shown(const KRHLSettings& settings) const {
    if (kind == Kind::kPadControls && isDefault(settings)) return "default";
    return format(settings);
}

// Only reports: settings stays as it is, and putting the defaults back is up to the caller. When
// the result is false, what is not written.
bool KRHLSetting::conflictOf(const KRHLSettings& settings, std::string& what) const {
    if (kind == Kind::kKeys) {
        const KROWBKeyBindings::Action other = settings.keys.conflictOf(action);
        if (other == KROWBKeyBindings::kActionCount) return false;
        what =
            std::string("takes a key that ") + KROWBKeyBindings::actionName(other) + " has; it keeps its default keys";
        return true;
    }
    // Has no value until padControls.conflictOf returns true, so it is read only past the check
    // below.
    KROWBPadAction other;
    if (kind != Kind::kPadControls || !settings.padControls.conflictOf(padAction, other)) return false;
    what = std::string("takes a pad control that pad_") + KROWBChosenPadControls::actionName(other) +
           " has; it keeps the pad's own";
    return true;
}

// For keys the "key_" in front is cut and the word put behind, so key_shoot becomes "shoot keys".
// Other names keep their prefix: pad_dead_zone becomes "pad dead zone".
std::string KRHLSetting::label() const {
    std::string text = kind == Kind::kKeys ? name.substr(4) + " keys" : name;
    for (char& c : text) {
        if (c == '_') c = ' ';
    }
    return text;
}

// The zeros in the class are only starting values, and some lie outside their setting's range, as
// 0 does for brightness. The real defaults come from the table, so a field without an entry there
// would stay at its initializer.
KRHLSettings::KRHLSettings() {
    for (const KRHLSetting& setting : KRHLSetting::all()) setting.setDefault(*this);
}

// The sensitivity is handed over in hundredths as it is kept, with no scaling here.
KROWBAim KRHLSettings::aim() const {
    KROWBAim made;
    made.sensitivity = mouseSensitivity;
    made.inverted = invertMouse;
    made.keyTurnDegrees = turnRate;
    return made;
}

KROWBPadSettings KRHLSettings::padSettings() const {
    KROWBPadSettings made;
    made.turnSensitivity = padTurnSensitivity;
    made.deadZone = padDeadZone;
    made.chosen = padControls;
    return made;
}

// Compares the settings as the file would write them, so a new table entry is covered without a
// change here, and a field outside the table would not be compared. No difference in a number is
// lost, since formatNumber drops only trailing zeros of the fraction.
bool KRHLSettings::operator==(const KRHLSettings& other) const {
    for (const KRHLSetting& setting : KRHLSetting::all()) {
        if (setting.format(*this) != setting.format(other)) return false;
    }
    return true;
}

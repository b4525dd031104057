// The player's settings and the one table that names, bounds and reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KROWBAim.h"
#include "KROWBChosenPadControls.h"
#include "KROWBKeyBindings.h"
#include "KROWBPadSettings.h"

// The player's settings. Every setting is one entry of the table in the
// source (its name in the settings file, its default, what it accepts and
// what it means), which the file's reader and writer and the help all go by,
// so that a new setting is added in one place.
class KRHLSettings {
public:
    // Mouse turn per pointer pixel, in hundredths: 100 is the plain rule of
    // one degree per 4 pixels, truncated each frame.
    int32_t mouseSensitivity = 0;
    // The mouse turns the other way.
    bool invertMouse = false;
    // Degrees a frame while a turn key is held.
    int32_t turnRate = 0;
    KROWBKeyBindings keys;
    // Percent of the files' loudness.
    int32_t effectsVolume = 0;
    int32_t ambienceVolume = 0;
    // Percent of the frame's brightness as it is shown.
    int32_t brightness = 0;
    // A window not a whole multiple of the frame is filled by fractions.
    bool fill = false;
    // The pad's right stick: its turn in hundredths of the full one, and
    // how far off its centre it turns nothing, out of 32767.
    int32_t padTurnSensitivity = 0;
    int32_t padDeadZone = 0;
    KROWBChosenPadControls padControls;

    // Every setting at its default.
    KRHLSettings();

    // The aim these settings give the input controller.
    KROWBAim aim() const;
    // What these settings fit about a gamepad.
    KROWBPadSettings padSettings() const;

    bool operator==(const KRHLSettings& other) const;
    bool operator!=(const KRHLSettings& other) const { return !(*this == other); }
};

// One entry of the table: a number with a fixed count of decimals kept as an
// integer (so 1.25 with 2 decimals is 125), an on/off switch, the keys of
// an action (one or two key names, "up, w"), or the pad controls of one of
// the pad's actions (none, or one or two control names, "button 0, axis 5+").
class KRHLSetting {
public:
    enum class Kind { kNumber, kSwitch, kKeys, kPadControls };

    std::string name;
    // One line for a reader of the file, written above the setting when the
    // game adds it.
    const char* help;
    Kind kind;
    int32_t KRHLSettings::*number = nullptr;
    int32_t decimals = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t numberDefault = 0;
    // How far one press moves the number on the settings screen.
    int32_t step = 1;
    bool KRHLSettings::*flag = nullptr;
    bool flagDefault = false;
    KROWBKeyBindings::Action action = KROWBKeyBindings::kActionCount;
    KROWBPadAction padAction = KROWBPadAction::kWalkForward;

    // Every setting, in the order the help and the settings file list them.
    static const std::vector<KRHLSetting>& all();
    // The entry of that name, or nullptr.
    static const KRHLSetting* find(const std::string& name);

    void setDefault(KRHLSettings& settings) const;
    // Reads a value as the file writes it into settings; keys and pad
    // controls are set even when another action has them (KRHLSettingsText
    // settles that). False, with the setting left alone and what was wrong
    // in error (which never repeats the value: it may hold anything).
    bool parse(const std::string& value, KRHLSettings& settings, std::string& error) const;
    // The value as the file writes it: "1.25", "1", "on", "up, w", and ""
    // for pad controls left to the pad's own layout.
    std::string format(const KRHLSettings& settings) const;
    // The value as the settings screen shows it: as the file writes it, but
    // "default" for the pad's own layout.
    std::string shown(const KRHLSettings& settings) const;
    // For keys and pad controls: when another action has one of this one's,
    // what the refusal says ("takes a key that shoot has; it keeps its
    // default keys"); false when none has or for other kinds.
    bool conflictOf(const KRHLSettings& settings, std::string& what) const;
    bool isDefault(const KRHLSettings& settings) const;
    // What the setting accepts, for the help and the error lines.
    std::string range() const;
    // The name as the settings screen shows it: "mouse sensitivity".
    std::string label() const;

private:
    std::string formatNumber(int32_t value) const;
};

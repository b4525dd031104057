// What the settings screen does with the player's presses.
#include "KRHLSettingsEditor.h"

#include <algorithm>

namespace {

// Looked up by name once, when the program starts, so the tests in keyPressed() compare plain key
// numbers.
const int kEscape = KROWBKeyBindings::keyOfName("escape");
const int kBackspace = KROWBKeyBindings::keyOfName("backspace");

std::string spaced(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

}  // namespace

KRHLSettingsEditor::KRHLSettingsEditor(const KRHLSettings& startSettings) : settings(startSettings) {}

size_t KRHLSettingsEditor::rowCount() const { return KRHLSetting::all().size(); }

const KRHLSetting& KRHLSettingsEditor::selectedSetting() const { return KRHLSetting::all()[selected]; }

void KRHLSettingsEditor::moveBy(int rows) {
    if (asking) return;
    const int count = int(rowCount());
    // The cast to int lets the sum go below zero. As % keeps a negative sign, count is added
    // before the second %: with 12 rows, -1 from row 0 gives -1, then 11.
    selected = size_t(((int(selected) + rows) % count + count) % count);
    message = kHint;
}

void KRHLSettingsEditor::select(size_t row) {
    if (asking || row >= rowCount()) return;
    selected = row;
    message = kHint;
}

void KRHLSettingsEditor::adjust(int direction) {
    if (asking) return;
    const KRHLSetting& setting = selectedSetting();
    switch (setting.kind) {
        case KRHLSetting::Kind::kNumber: {
            int32_t& value = settings.*setting.number;
            // A step past either end lands on the end itself, so the way back can miss earlier
            // values: in a range of 0 to 10 with step 4, up from 8 gives 10, and down again 6.
            value = std::clamp(value + direction * setting.step, setting.minimum, setting.maximum);
            break;
        }
        case KRHLSetting::Kind::kSwitch:
            settings.*setting.flag = !(settings.*setting.flag);
            break;
        case KRHLSetting::Kind::kKeys:
        case KRHLSetting::Kind::kPadControls:
            break;
    }
    message = kHint;
}

bool KRHLSettingsEditor::isAskingForKey() const { return asking && selectedSetting().kind == KRHLSetting::Kind::kKeys; }

bool KRHLSettingsEditor::isAskingForPadControl() const {
    return asking && selectedSetting().kind == KRHLSetting::Kind::kPadControls;
}

void KRHLSettingsEditor::activate() {
    if (asking) return;
    const KRHLSetting& setting = selectedSetting();
    if (setting.kind == KRHLSetting::Kind::kKeys) {
        message = "press the new key for " + setting.label() + " (escape: keep them)";
    } else if (setting.kind == KRHLSetting::Kind::kPadControls) {
        message = "press a pad control for " + setting.label() + " (escape: keep, backspace: default)";
    } else {
        adjust(1);
        return;
    }
    // Only the two binding kinds get here. While this is set, moveBy() and select() return at
    // once, so the selected row stays the one being asked about.
    asking = true;
}

void KRHLSettingsEditor::cancel() {
    asking = false;
    message = kHint;
}

void KRHLSettingsEditor::keyPressed(int key) {
    if (!asking || key == KROWBKeyBindings::kNoKey) return;
    // Tested before the kind of row, so escape ends the asking on both and is never bound here.
    if (key == kEscape) {
        cancel();
        return;
    }
    const KRHLSetting& setting = selectedSetting();
    if (setting.kind == KRHLSetting::Kind::kPadControls) {
        // asking stays true, so the row goes on waiting for a pad control.
        if (key != kBackspace) return;
        setting.setDefault(settings);
        cancel();
        return;
    }
    // Cleared before the checks below, so a refused key ends the asking too: the player has to
    // activate the row again to try another.
    asking = false;
    std::string name = KROWBKeyBindings::keyName(key);
    if (name.empty()) {
        message = "that key cannot be given to an action: choose another";
        return;
    }
    const KROWBKeyBindings::Keys& old = settings.keys.keysOf(setting.action);
    // With old keys {A, B}, pressing C gives {C, A}, pressing B gives {B, A}, and pressing A
    // leaves {A, B}: the pressed key is not listed twice.
    KROWBKeyBindings::Keys keys = {key, old[0] == key ? old[1] : old[0]};
    KROWBKeyBindings::Action taken = KROWBKeyBindings::kActionCount;
    if (!settings.keys.bind(setting.action, keys, taken)) {
        message = name + " is taken by " + spaced(KROWBKeyBindings::actionName(taken)) + ": choose another";
        return;
    }
    message = kHint;
}

void KRHLSettingsEditor::padControlPressed(const KROWBPadControl& control) {
    if (!isAskingForPadControl()) return;
    asking = false;
    const KROWBPadAction action = selectedSetting().padAction;
    KROWBChosenPadControls::Controls controls = {control};
    for (const KROWBPadControl& old : settings.padControls.controlsOf(action)) {
        // Skipping the pressed control keeps it from being listed twice; the size limit drops the
        // later old ones when there is no room.
        if (old != control && controls.size() < KROWBChosenPadControls::kControlsPerAction) controls.push_back(old);
    }
    KROWBPadAction taken;
    if (!settings.padControls.bind(action, controls, taken)) {
        message = control.name() + " is taken by pad " + spaced(KROWBChosenPadControls::actionName(taken)) +
                  ": choose another";
        return;
    }
    message = kHint;
}

std::string KRHLSettingsEditor::rowText(size_t row) const {
    const KRHLSetting& setting = KRHLSetting::all()[row];
    std::string value = asking && row == selected ? "?" : setting.shown(settings);
    return setting.label() + "  " + value;
}

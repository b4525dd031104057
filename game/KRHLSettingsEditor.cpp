// What the settings screen does with the player's presses.
#include "KRHLSettingsEditor.h"

#include <algorithm>

namespace {

const int kEscape = KROWBKeyBindings::keyOfName("escape");

std::string actionLabel(KROWBKeyBindings::Action action) {
    std::string text = KROWBKeyBindings::actionName(action);
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

}  // namespace

KRHLSettingsEditor::KRHLSettingsEditor(const KRHLSettings& startSettings) : settings(startSettings) {}

size_t KRHLSettingsEditor::rowCount() const { return KRHLSetting::all().size(); }

const KRHLSetting& KRHLSettingsEditor::selectedSetting() const { return KRHLSetting::all()[selected]; }

void KRHLSettingsEditor::moveBy(int rows) {
    if (askingForKey) return;
    const int count = int(rowCount());
    selected = size_t(((int(selected) + rows) % count + count) % count);
    message = kHint;
}

void KRHLSettingsEditor::select(size_t row) {
    if (askingForKey || row >= rowCount()) return;
    selected = row;
    message = kHint;
}

void KRHLSettingsEditor::adjust(int direction) {
    if (askingForKey) return;
    const KRHLSetting& setting = selectedSetting();
    switch (setting.kind) {
        case KRHLSetting::Kind::kNumber: {
            int32_t& value = settings.*setting.number;
            value = std::clamp(value + direction * setting.step, setting.minimum, setting.maximum);
            break;
        }
        case KRHLSetting::Kind::kSwitch:
            settings.*setting.flag = !(settings.*setting.flag);
            break;
        case KRHLSetting::Kind::kKeys:
            break;
    }
    message = kHint;
}

void KRHLSettingsEditor::activate() {
    if (askingForKey) return;
    if (selectedSetting().kind != KRHLSetting::Kind::kKeys) {
        adjust(1);
        return;
    }
    askingForKey = true;
    message = "press the new key for " + selectedSetting().label() + " (escape: keep them)";
}

void KRHLSettingsEditor::cancel() {
    askingForKey = false;
    message = kHint;
}

void KRHLSettingsEditor::keyPressed(int key) {
    if (!askingForKey || key == KROWBKeyBindings::kNoKey) return;
    if (key == kEscape) {
        cancel();
        return;
    }
    askingForKey = false;
    const KRHLSetting& setting = selectedSetting();
    std::string name = KROWBKeyBindings::keyName(key);
    if (name.empty()) {
        message = "that key cannot be given to an action: choose another";
        return;
    }
    const KROWBKeyBindings::Keys& old = settings.keys.keysOf(setting.action);
    KROWBKeyBindings::Keys keys = {key, old[0] == key ? old[1] : old[0]};
    KROWBKeyBindings::Action taken = KROWBKeyBindings::kActionCount;
    if (!settings.keys.bind(setting.action, keys, taken)) {
        message = name + " is taken by " + actionLabel(taken) + ": choose another";
        return;
    }
    message = kHint;
}

std::string KRHLSettingsEditor::rowText(size_t row) const {
    const KRHLSetting& setting = KRHLSetting::all()[row];
    std::string value = askingForKey && row == selected ? "?" : setting.format(settings);
    return setting.label() + "  " + value;
}

#include "KRHLSettings.h"

#include <cstdlib>

namespace {

KRHLSetting fixedPoint(const char* name, int32_t KRHLSettings::*field, int32_t decimals, int32_t minimum,
                       int32_t maximum, int32_t byDefault, const char* help) {
    KRHLSetting setting{name, help, KRHLSetting::Kind::kNumber};
    setting.number = field;
    setting.decimals = decimals;
    setting.minimum = minimum;
    setting.maximum = maximum;
    setting.numberDefault = byDefault;
    return setting;
}

KRHLSetting onOff(const char* name, bool KRHLSettings::*field, bool byDefault, const char* help) {
    KRHLSetting setting{name, help, KRHLSetting::Kind::kSwitch};
    setting.flag = field;
    setting.flagDefault = byDefault;
    return setting;
}

int32_t scaleOf(int32_t decimals) {
    int32_t scale = 1;
    for (int32_t digit = 0; digit < decimals; ++digit) scale *= 10;
    return scale;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits, optionally a point and at most `decimals` more digits; no sign,
// no exponent, no spaces. Nine digits in all at most, which an int32_t holds.
bool readFixedPoint(const std::string& text, int32_t decimals, int32_t& value) {
    size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole.empty() || int32_t(fraction.size()) > decimals || (point != std::string::npos && fraction.empty()) ||
        whole.size() + fraction.size() > 9) {
        return false;
    }
    for (char c : whole + fraction) {
        if (!isDigit(c)) return false;
    }
    fraction.resize(size_t(decimals), '0');
    value = int32_t(std::strtol((whole + fraction).c_str(), nullptr, 10));
    return true;
}

}  // namespace

const std::vector<KRHLSetting>& KRHLSetting::all() {
    static const std::vector<KRHLSetting> table = {
        fixedPoint("mouse_sensitivity", &KRHLSettings::mouseSensitivity, 2, 1, 1000, KROWBAim::kPlainSensitivity,
                   "turn per mouse pixel: 1 is a degree per 4 pixels, 0.5 half as fast, 2 twice"),
        onOff("invert_mouse", &KRHLSettings::invertMouse, false, "on: moving the mouse left turns right"),
        fixedPoint("turn_rate", &KRHLSettings::turnRate, 0, 1, 30, 3, "degrees a frame while a turn key is held"),
    };
    return table;
}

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
    }
}

bool KRHLSetting::parse(const std::string& value, KRHLSettings& settings, std::string& error) const {
    switch (kind) {
        case Kind::kNumber: {
            int32_t read = 0;
            if (!readFixedPoint(value, decimals, read) || read < minimum || read > maximum) {
                error = std::string(name) + " takes " + range();
                return false;
            }
            settings.*number = read;
            return true;
        }
        case Kind::kSwitch:
            if (value != "on" && value != "off") {
                error = std::string(name) + " takes " + range();
                return false;
            }
            settings.*flag = value == "on";
            return true;
    }
    return false;
}

std::string KRHLSetting::formatNumber(int32_t value) const {
    int32_t scale = scaleOf(decimals);
    std::string text = std::to_string(value / scale);
    std::string fraction = std::to_string(value % scale + scale).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? text : text + "." + fraction;
}

std::string KRHLSetting::format(const KRHLSettings& settings) const {
    if (kind == Kind::kSwitch) return settings.*flag ? "on" : "off";
    return formatNumber(settings.*number);
}

bool KRHLSetting::isDefault(const KRHLSettings& settings) const {
    return kind == Kind::kSwitch ? settings.*flag == flagDefault : settings.*number == numberDefault;
}

std::string KRHLSetting::range() const {
    if (kind == Kind::kSwitch) return "on or off";
    std::string text = "a number from " + formatNumber(minimum) + " to " + formatNumber(maximum);
    if (decimals > 0) text += ", with at most " + std::to_string(decimals) + " decimal places";
    return text;
}

KRHLSettings::KRHLSettings() {
    for (const KRHLSetting& setting : KRHLSetting::all()) setting.setDefault(*this);
}

KROWBAim KRHLSettings::aim() const {
    KROWBAim made;
    made.sensitivity = mouseSensitivity;
    made.inverted = invertMouse;
    made.keyTurnDegrees = turnRate;
    return made;
}

bool KRHLSettings::operator==(const KRHLSettings& other) const {
    for (const KRHLSetting& setting : KRHLSetting::all()) {
        if (setting.format(*this) != setting.format(other)) return false;
    }
    return true;
}

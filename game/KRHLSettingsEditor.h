// What the settings screen does with the player's presses.
#pragma once

#include <cstddef>
#include <string>

#include "KRHLSettings.h"

// What the settings screen does with the player's presses, apart from the
// drawing: one row per setting of the table, one of them selected; a number
// moves by its step within its range, a switch turns over, the keys of an
// action take the next key pressed and the pad controls of one of the pad's
// the next control pressed on the pad, unless another action has it.
class KRHLSettingsEditor {
public:
    explicit KRHLSettingsEditor(const KRHLSettings& settings);

    const KRHLSettings& getSettings() const { return settings; }
    size_t rowCount() const;
    size_t getSelected() const { return selected; }
    // Up (-1) or down (1) a row, from either end round to the other.
    void moveBy(int rows);
    // The row under the pointer; nothing while a key or control is asked for.
    void select(size_t row);
    // Left (-1) or right (1): a number one step down or up, a switch turned
    // over; nothing for keys and pad controls, or while one is asked for.
    void adjust(int direction);
    // Space, a click or enter: a switch turned over, a number one step up, or
    // the keys or the pad control of the row asked for.
    void activate();
    // Whether a key, or a control on the pad, is asked for.
    bool isAsking() const { return asking; }
    bool isAskingForKey() const;
    bool isAskingForPadControl() const;
    // The key pressed while one is asked for: it becomes the action's first
    // key and the first one before it the second. Escape, or a key that
    // another action has or that has no name, is refused and said so. While
    // a pad control is asked for, escape keeps the controls, backspace gives
    // the action back to the pad's own layout, and other keys do nothing.
    void keyPressed(int key);
    // The control pressed on the pad while one is asked for: as a key is
    // for keys, the new one first and the first one before it second; one
    // that another of the pad's actions has is refused and said so.
    void padControlPressed(const KROWBPadControl& control);
    // Stops asking, as escape does.
    void cancel();

    // "mouse sensitivity  1.25", for each row.
    std::string rowText(size_t row) const;
    // What the screen tells the player below the rows: how to go on, or why
    // a key was refused.
    const std::string& getMessage() const { return message; }

    static constexpr const char* kHint = "up / down: choose   left / right or space: change   escape: back";

private:
    KRHLSettings settings;
    size_t selected = 0;
    bool asking = false;
    std::string message = kHint;

    const KRHLSetting& selectedSetting() const;
};

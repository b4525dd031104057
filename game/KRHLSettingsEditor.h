// What the settings screen does with the player's presses.
#pragma once

#include <cstddef>
#include <string>

#include "KRHLSettings.h"

// What the settings screen does with the player's presses, apart from the
// drawing: one row per setting of the table, one of them selected; a number
// moves by its step within its range, a switch turns over, and the keys of
// an action take the next key pressed, unless another action has it.
class KRHLSettingsEditor {
public:
    explicit KRHLSettingsEditor(const KRHLSettings& settings);

    const KRHLSettings& getSettings() const { return settings; }
    size_t rowCount() const;
    size_t getSelected() const { return selected; }
    // Up (-1) or down (1) a row, from either end round to the other.
    void moveBy(int rows);
    // The row under the pointer; nothing while a key is asked for.
    void select(size_t row);
    // Left (-1) or right (1): a number one step down or up, a switch turned
    // over; nothing for keys, or while a key is asked for.
    void adjust(int direction);
    // Space, a click or enter: a switch turned over, a number one step up, or
    // the keys of the row asked for.
    void activate();
    bool isAskingForKey() const { return askingForKey; }
    // The key pressed while one is asked for: it becomes the action's first
    // key and the first one before it the second. Escape, or a key that
    // another action has or that has no name, is refused and said so.
    void keyPressed(int key);
    // Stops asking for a key, as escape does.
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
    bool askingForKey = false;
    std::string message = kHint;

    const KRHLSetting& selectedSetting() const;
};

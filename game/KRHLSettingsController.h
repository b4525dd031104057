// The settings screen, reached from the main menu.
#pragma once

#include <functional>
#include <memory>

#include "KRHLPointerFollower.h"
#include "KRHLScreenText.h"
#include "KRHLSettings.h"
#include "KRHLSettingsEditor.h"
#include "KROWBController.h"

class KROWBInputController;

// The settings screen, reached from the main menu: every setting on a row
// with its value. The walking keys or the pointer choose a row, the turning
// keys change its value, space, a click or enter changes a switch or asks
// for the new key of an action or the new control of a pad's action (a
// press on the pad); escape (or the quit key) goes back to the menu with the
// settings kept. A pad moves through it as the keys it stands for.
class KRHLSettingsController : public KROWBController {
public:
    static constexpr double kTitleY = 30.0;
    // Every row of the table fits between the title and the message.
    static constexpr double kFirstRowY = 66.0;
    static constexpr double kRowHeight = 20.0;
    static constexpr double kRowX = 170.0;
    static constexpr double kMessageY = 540.0;

    // Where the screen starts from and puts what the player set; the game
    // controller's, which outlives the screen.
    KRHLSettings* settings = nullptr;
    // Called once changed settings are back in place, to apply and keep them.
    std::function<void()> settingsDidChange;

    KRHLSettingsController();

    void beforeStart() override;
    void frameStep() override;

    const KRHLSettingsEditor& getEditor() const { return *editor; }

private:
    std::unique_ptr<KRHLSettingsEditor> editor;
    KRHLScreenText text{18};
    bool drawn = false;
    // The flags as the last poll left them: a row moves or a value changes
    // once per press.
    bool upWasHeld = false;
    bool downWasHeld = false;
    bool leftWasHeld = false;
    bool rightWasHeld = false;
    KRHLPointerFollower pointer;

    void draw();
    // The row under the pointer, when it moved over one.
    bool followPointer(KROWBInputController& input);
    void leave();
};

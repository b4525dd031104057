// The main menu.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KRHLMenuChoices.h"
#include "KRHLPointerFollower.h"
#include "KRHLScoreBook.h"
#include "KRHLScoreTableView.h"
#include "KRHLScreenText.h"
#include "KROWBController.h"
#include "KROWBKeyBindings.h"

class KROWBInputController;

// The main menu: its picture with the best scores, the list of choices and
// every control over it; the walking keys or the pointer move through the
// choices, space or a click takes the selected one (the first, to play,
// unless moved).
class KRHLMenuController : public KROWBController {
public:
    static constexpr const char* kImagePath = "data/graphics/menu/mainMenu.png";
    // The choices' line, between the heading and the best scores; the
    // controls' lines, between "Press ESC to quit" and the picture's hint.
    static constexpr double kChoicesY = 220.0;
    static constexpr double kChoicesLineHeight = 26.0;
    static constexpr double kControlsY = 506.0;
    static constexpr double kControlsLineHeight = 20.0;

    bool imageShown = false;
    // Below the band of the table's two columns of five lines (272 to 382),
    // which stays bare before a game, and above the picture's "Press SPACE".
    static constexpr double kTodayLineY = 384.0;
    // The best scores shown over the picture, when the game controller gives
    // them; both outlive the screen.
    KRHLScoreBook* scoreBook = nullptr;
    KRHLScoreTableView* scoreView = nullptr;
    // What the game controller offers; the game takes the one chosen.
    KRHLMenuChoices choices;
    // The keys as bound, for the controls' lines, when the game controller
    // gives them; it outlives the screen. Without them the menu draws only
    // its picture and the scores.
    const KROWBKeyBindings* keys = nullptr;
    // The line under the table that names the day's field and its best.
    std::function<std::string()> todayLine;

    KRHLMenuController();

    // The ambient loop starts under the menu; back from the settings, the
    // menu is drawn again.
    void beforeStart() override;
    void frameStep() override;
    // Drops the menu picture from the image cache; nothing shows it again.
    void stop() override;

private:
    // Made with the keys, which only the game's menu has.
    std::unique_ptr<KRHLScreenText> choicesText;
    std::unique_ptr<KRHLScreenText> smallText;
    bool upWasHeld = false;
    bool downWasHeld = false;
    bool mutedAsDrawn = false;
    // Each choice's left and right edge on its line, as last drawn, for the
    // pointer to choose by.
    std::vector<std::pair<int, int>> choiceEdges;
    KRHLPointerFollower pointer;

    void drawOverPicture();
    // The choice under the pointer, when it moved over one.
    bool followPointer(KROWBInputController& input);
};

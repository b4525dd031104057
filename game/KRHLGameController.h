// The game's state machine: credits, menu, game and game over.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KRHLDailyScoreBook.h"
#include "KRHLGameOverController.h"
#include "KRHLInGameController.h"
#include "KRHLMenuController.h"
#include "KRHLScoreBook.h"
#include "KRHLScoreTableView.h"
#include "KRHLSettings.h"
#include "KRHLSettingsFile.h"
#include "KROWBController.h"
#include "KROWBGameController.h"
#include "KROWBState.h"

class KROWBInputController;
class KROWBSDLInputController;

// The game's state machine: credits, menu, game, game over, then game and
// game over again until the player quits.
class KRHLGameController : public KROWBGameController {
public:
    // False for a game that never opens the audio device.
    bool withSound = true;
    // What the player set.
    KRHLSettings settings;
    // Gives the menu its settings screen, which keeps the settings in the
    // file; without (a demo's run, a test) the menu offers none. The file
    // outlives the game controller.
    void keepSettingsIn(KRHLSettingsFile* file);

    // Registers the four states; building the game's state prints the map and
    // opens the HUD font. Without keepScores no screen reads or writes the
    // best scores.
    explicit KRHLGameController(bool keepScores = true);

    // The score of the game in play, or of the last one played once it ended.
    int32_t getLastScore() const;

    // From now on every game is on the field of the day of daySeed, and its
    // scores go to that day's table.
    void playDailyField(uint32_t daySeed);
    // From now on every game is on the field of seed; the scores are the
    // plain game's.
    void playField(uint32_t seed);
    // Every game is played against the score: the HUD shows it, and at game
    // over one line says whether it was beaten.
    void playAgainst(int32_t score);
    // Asked when the menu's "Today's field" is chosen: true when the games
    // may go on the day's field (the caller has then made it so); otherwise
    // the menu stays. Unset: the choice does nothing.
    std::function<bool()> todayChosen;

    // Given the input controller of the window just opened, returns the one
    // the game reads: a demo's recorder or player in front of it. Unset: the
    // device itself.
    std::function<std::shared_ptr<KROWBInputController>(std::shared_ptr<KROWBInputController>)> wrapInputController;

    // Creates the one IO system, opens the window and the sound, and reads
    // the sound files.
    void beforeStart() override;
    void controllerDidFinish(KROWBController* controller) override;
    // One turn of the loop; after the frame in which a game ended, once the
    // input has seen that frame end, tells gameDidEnd.
    void frameStep() override;

    // Called after the frame in which a game ended. Unset: nothing is done.
    std::function<void()> gameDidEnd;

    void start();

    // For a run that is not the player's own game (a demo's replay, a tool):
    // the menu and the game-over screen show a table of this run's games
    // only, and the player's file is never read or written.
    void keepScoresOfThisRunOnly();

private:
    // The state table holds plain pointers; the states and their controllers
    // live as long as the game controller, which lives until the process ends.
    std::vector<std::unique_ptr<KROWBState>> ownedStates;
    std::vector<std::unique_ptr<KROWBController>> ownedControllers;

    // The best scores in the user's data folder, shown by the menu and the
    // game-over screen.
    KRHLScoreBook scoreBook;
    KRHLDailyScoreBook dailyBook;
    // The table of the day being played, once there is one.
    std::unique_ptr<KRHLScoreBook> dayBook;
    bool keepsScores = true;
    // Made after the game's state, which opens the font first.
    std::unique_ptr<KRHLScoreTableView> scoreView;
    KRHLSettingsFile* settingsFile = nullptr;
    KRHLMenuController* menu = nullptr;
    KRHLInGameController* inGame = nullptr;
    // The window's input controller, behind whatever a demo puts in front of
    // it; empty for another kind of controller.
    std::shared_ptr<KROWBSDLInputController> device;
    KRHLGameOverController* gameOver = nullptr;
    bool gameEndedThisFrame = false;

    // Gives the sound and the window's input controller what the settings
    // say of them.
    void applySettings();
    // The menu's line for the day's field: its date and its best.
    std::string todayLine() const;
    void registerState(const char* identifier, std::unique_ptr<KROWBController> controller);
};

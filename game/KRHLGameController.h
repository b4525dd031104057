// The game's state machine: credits, menu, game and game over.
#pragma once

#include <functional>
#include <memory>
#include <vector>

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
    // opens the HUD font.
    KRHLGameController();

    // Given the input controller of the window just opened, returns the one
    // the game reads: a demo's recorder or player in front of it. Unset: the
    // device itself.
    std::function<std::shared_ptr<KROWBInputController>(std::shared_ptr<KROWBInputController>)> wrapInputController;

    // Creates the one IO system, opens the window and the sound, and reads
    // the sound files.
    void beforeStart() override;
    void controllerDidFinish(KROWBController* controller) override;

    void start();

private:
    // The state table holds plain pointers; the states and their controllers
    // live as long as the game controller, which lives until the process ends.
    std::vector<std::unique_ptr<KROWBState>> ownedStates;
    std::vector<std::unique_ptr<KROWBController>> ownedControllers;

    // The best scores in the user's data folder, shown by the menu and the
    // game-over screen.
    KRHLScoreBook scoreBook;
    // Made after the game's state, which opens the font first.
    std::unique_ptr<KRHLScoreTableView> scoreView;
    KRHLSettingsFile* settingsFile = nullptr;
    KRHLMenuController* menu = nullptr;
    KRHLInGameController* inGame = nullptr;
    // The window's input controller, behind whatever a demo puts in front of
    // it; empty for another kind of controller.
    std::shared_ptr<KROWBSDLInputController> device;
    KRHLGameOverController* gameOver = nullptr;

    // Gives the sound and the window's input controller what the settings
    // say of them.
    void applySettings();
    void registerState(const char* identifier, std::unique_ptr<KROWBController> controller);
};

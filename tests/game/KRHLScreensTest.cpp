// Tests of the menu and game-over screens: drawing, waiting and keys.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "GameTestSupport.h"
#include "KRHLCreditsImagesController.h"
#include "KRHLGameOverController.h"
#include "KRHLMenuController.h"
#include "StdoutCapture.h"

using namespace gametest;

namespace {

// Runs the menu, credits and game-over screens frame by frame and checks what they draw, how long
// they sleep and when they report that they are done. A rig joins one screen to a test io system
// and to an owner that counts the finish reports. The test sets keys on the scripted input, steps
// the screen, then reads the journal of drawing calls, the polls and the count. Frames that end
// the process run in a child, so that the test itself goes on.
class FinishCounter : public KROWBController {
public:
    int finished = 0;
    void controllerDidFinish(KROWBController*) override { ++finished; }
};

template <typename Screen>
struct ScreenRig {
    // Members are built in this order and destroyed in the reverse one, so the guard is in place
    // before the io system and the screen exist and goes away after both.
    NoWaitClockGuard clockGuard;
    std::shared_ptr<TestIOSystem> io = std::make_shared<TestIOSystem>();
    // Stands ahead of the screen so that it outlives it: the screen is handed its address as
    // delegate.
    FinishCounter owner;
    Screen screen;

    ScreenRig() {
        screen.setIOSystem(io);
        screen.delegate = &owner;
    }
};

}  // namespace

TEST(KRHLScreens, StateIdentifiers) {
    EXPECT_EQ(KRHLMenuController().getInstanceIdentifier(), "Main Game Menu State");
    EXPECT_EQ(KRHLCreditsImagesController().getInstanceIdentifier(), "Credits Images State");
    EXPECT_EQ(KRHLGameOverController().getInstanceIdentifier(), "") << "the game controller names it";
}

TEST(KRHLScreens, MenuDrawsOnceWaitsAPeriodPerPollAndOnePressFinishesOnce) {
    ScreenRig<KRHLMenuController> rig;
    for (int i = 0; i < 3; ++i) {
        rig.screen.frameStep();
    }
    std::vector<std::string> drawnOnce = {"image data/graphics/menu/mainMenu.png", "updateScreen"};
    EXPECT_EQ(rig.io->recorder().journal, drawnOnce);
    EXPECT_EQ(rig.io->input().polls, 3);
    // Three elements of 16666, one for each frame: the comparison fails on a missing or extra
    // sleep as well as on one of another length.
    EXPECT_EQ(rig.clockGuard.clock->sleeps, std::vector<int32_t>(3, 16666));
    EXPECT_EQ(rig.owner.finished, 0);

    rig.io->input().shootKey = true;
    rig.screen.frameStep();
    EXPECT_EQ(rig.owner.finished, 1);
    EXPECT_FALSE(rig.io->input().shootKey) << "the press is used up";
    // The press was taken by the frame before, so this one finds no key down and the count must
    // stay at 1. The journal is compared again after it: finishing does not make the menu draw a
    // second time.
    rig.screen.frameStep();
    EXPECT_EQ(rig.owner.finished, 1);
    EXPECT_EQ(rig.io->recorder().journal, drawnOnce);
}

TEST(KRHLScreens, EscapeQuitsWithExitStatusZeroEvenWithAPressPending) {
    // The second round has both keys down in the same frame: quitting must win over finishing.
    for (bool alsoShoot : {false, true}) {
        ScreenRig<KRHLMenuController> menu;
        menu.io->input().exitKey = true;
        menu.io->input().shootKey = alsoShoot;
        // The frame does not return when escape is down, so it runs in a child. The exit flag is
        // checked beside the status to tell an ordinary exit from an end by other means.
        ChildOutcome outcome = runInChild([&] { menu.screen.frameStep(); });
        EXPECT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(outcome.output, "Bye Bye!\n");
    }
    ScreenRig<KRHLGameOverController> gameOver;
    // Here the key goes down during the poll, not before it, and there is only one frame: the
    // screen has to look at the key after polling, within the same step.
    gameOver.io->input().onPoll = [](ScriptedInput& input) { input.exitKey = true; };
    ChildOutcome outcome = runInChild([&] { gameOver.screen.frameStep(); });
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.output, "Bye Bye!\n");
}

TEST(KRHLScreens, GameOverRedrawsOnEveryVisitAndKeepsItsPictureCached) {
    ScreenRig<KRHLGameOverController> rig;
    static const char cachedPath[] = "data/graphics/gameover/gameover.png";
    rig.io->resourcesManager->setResource(cachedPath, std::make_shared<KROResource>(nullptr));
    // Each visit steps two frames but adds one picture and one update to the journal, so the
    // second frame of a visit draws nothing and beforeStart is what makes the next visit draw
    // again.
    for (int visit = 0; visit < 2; ++visit) {
        rig.screen.beforeStart();
        rig.screen.frameStep();
        rig.screen.frameStep();
        rig.screen.stop();
    }
    std::vector<std::string> twice = {"image data/graphics/gameover/gameover.png", "updateScreen",
                                      "image data/graphics/gameover/gameover.png", "updateScreen"};
    EXPECT_EQ(rig.io->recorder().journal, twice);
    // The entry put in before the first visit is still there after two calls of stop, unlike the
    // menu, whose stop drops a cached image.
    EXPECT_EQ(rig.io->resourcesManager->resources.size(), 1u);
}

TEST(KRHLScreens, GameOverTakesOnlyAPressBegunAfterItsFirstSecond) {
    const int32_t guard = KRHLGameOverController::kUnskippableFrames;
    ASSERT_EQ(guard, 60) << "one second of frames";
    struct Case {
        const char* what;
        int32_t pressAtPoll;     // 0: pending before the screen's first frame
        // Counted in polls of the visit under test, so a press at poll 61 that finishes at 61 was
        // taken in its own frame.
        int32_t finishedAtPoll;  // 0: never
    } cases[] = {
        {"the click that was ending play", 0, 0},
        {"a press in the screen's first frame", 1, 0},
        {"a press within the first second", 30, 0},
        {"a press in the last frame of the second", guard, 0},
        {"the first press that counts", guard + 1, guard + 1},
        {"a later press", guard + 40, guard + 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int visit = 0; visit < 2; ++visit) {
            ScreenRig<KRHLGameOverController> rig;
            if (visit == 1) {
                // A second visit starts its second afresh.
                rig.screen.beforeStart();
                // These 65 frames run past the guard of 60 with no key down. If beforeStart did
                // not begin the count again, the early presses below would be accepted on this
                // visit.
                for (int i = 0; i < guard + 5; ++i) rig.screen.frameStep();
            }
            rig.screen.beforeStart();
            // From here the poll number equals the frame number of this visit, which is what the
            // table's numbers refer to.
            rig.io->input().polls = 0;
            rig.io->input().shootKey = c.pressAtPoll == 0;
            int32_t finishedAt = 0;
            rig.io->input().onPoll = [&](ScriptedInput& input) {
                if (input.polls == c.pressAtPoll) input.shootKey = true;
            };
            // Runs to frame 120 at the latest: beyond the last press in the table, at 100, and
            // long enough after the early ones to show a press that was held back and counted
            // later.
            for (int frame = 1; frame <= guard + 60 && finishedAt == 0; ++frame) {
                rig.screen.frameStep();
                if (rig.owner.finished > 0) finishedAt = rig.io->input().polls;
            }
            EXPECT_EQ(finishedAt, c.finishedAtPoll) << "visit " << visit;
            EXPECT_FALSE(rig.io->input().shootKey) << "an early press is used up, not kept for later";
        }
    }
}

// The path is not the one of the menu's own picture, and no frame is stepped, so the entry goes
// because stop drops it and not because the menu had drawn it.
TEST(KRHLScreens, LeavingTheMenuDropsTheFirstCachedImage) {
    ScreenRig<KRHLMenuController> rig;
    static const char menuPath[] = "menu";
    rig.io->resourcesManager->setResource(menuPath, std::make_shared<KROResource>(nullptr));
    rig.screen.stop();
    EXPECT_TRUE(rig.io->resourcesManager->resources.empty());
}

TEST(KRHLScreens, CreditsShowTheStudioLogoFirstAndFinishAfter203Steps) {
    ScreenRig<KRHLCreditsImagesController> rig;
    std::string output = captureStdout([&] {
        for (int step = 0; step < 203; ++step) {
            rig.screen.frameStep();
        }
    });
    auto& journal = rig.io->recorder().journal;
    // An assertion and not an expectation, because the lines after it index the journal up to 402.
    ASSERT_EQ(journal.size(), 800u);
    EXPECT_NE(journal[2].find("data/graphics/credits/pavroskLogo.png"), std::string::npos) << journal[2];
    // The same place as entry 2, 400 entries further on: the second logo's drawing follows the
    // first one's.
    EXPECT_NE(journal[402].find("data/graphics/credits/korvelEngineLogo.png"), std::string::npos) << journal[402];
    EXPECT_EQ(rig.owner.finished, 1);
    EXPECT_NE(output.find("Nothing to present for images presenter\n"), std::string::npos);
}

// Tests of the controller protocol: wiring, finishing and the delegate.
#include <gtest/gtest.h>

#include "KROWBController.h"
#include "RecordingController.h"
#include "StdoutCapture.h"

TEST(KROWBController, StartsUnwired) {
    KROWBController controller;
    EXPECT_EQ(controller.delegate, nullptr);
    EXPECT_EQ(controller.ioSystem, nullptr);
    EXPECT_EQ(controller.renderer, nullptr);
    EXPECT_EQ(controller.gameData, nullptr);
}

// The delegate is a plain base controller, so the printed line comes from the default
// controllerDidFinish. The second call shows that the default neither ends the process nor goes
// quiet after its first use.
TEST(KROWBController, UnhandledFinishPrintsOneLinePerCallAndKeepsRunning) {
    KROWBController plainDelegate;
    KROWBController controller;
    controller.delegate = &plainDelegate;
    std::string output = captureStdout([&] {
        controller.notifyDelegateDidFinish(&controller);
        controller.notifyDelegateDidFinish(&controller);
    });
    EXPECT_EQ(output,
              "unhandled empty controller did finish notify\n"
              "unhandled empty controller did finish notify\n");
}

TEST(KROWBController, FinishWithoutDelegateDoesNothing) {
    KROWBController controller;
    EXPECT_EQ(captureStdout([&] { controller.notifyDelegateDidFinish(&controller); }), "");
}

namespace {

class FinishRecorder : public KROWBController {
public:
    // Keeps raw pointers without owning them, so they are compared by address while the
    // controllers are still alive.
    void controllerDidFinish(KROWBController* controller) override { finished.push_back(controller); }
    std::vector<KROWBController*> finished;
};

}  // namespace

// The argument names another controller, yet the delegate receives the one the call was made on:
// notifyDelegateDidFinish passes itself on and ignores its argument.
TEST(KROWBController, DelegateIsToldWithTheNotifyingControllerWhateverTheArgument) {
    FinishRecorder recorder;
    KROWBController controller;
    KROWBController other;
    controller.delegate = &recorder;
    controller.notifyDelegateDidFinish(&other);
    ASSERT_EQ(recorder.finished.size(), 1u);
    EXPECT_EQ(recorder.finished[0], &controller);
}

TEST(KROWBController, SetIOSystemTakesItsRendererAndRewiringReplacesBoth) {
    auto first = std::make_shared<FixedRendererIOSystem>();
    auto second = std::make_shared<FixedRendererIOSystem>();
    KROWBController controller;
    controller.setIOSystem(first);
    EXPECT_EQ(controller.ioSystem, first);
    EXPECT_EQ(controller.renderer, first->renderer);
    controller.setIOSystem(second);
    EXPECT_EQ(controller.ioSystem, second);
    EXPECT_EQ(controller.renderer, second->renderer);
}

// Starts from a wired system so that the null renderer has to come from the later calls. The base
// system hands out no renderer, and an empty system must be accepted without being asked for one.
TEST(KROWBController, SetIOSystemWithABaseOrEmptySystemLeavesNoRenderer) {
    KROWBController controller;
    controller.setIOSystem(std::make_shared<FixedRendererIOSystem>());
    controller.setIOSystem(std::make_shared<KROWBIOSystem>());
    EXPECT_EQ(controller.renderer, nullptr);
    controller.setIOSystem(nullptr);
    EXPECT_EQ(controller.ioSystem, nullptr);
    EXPECT_EQ(controller.renderer, nullptr);
}

TEST(KROWBController, SetGameDataWithEmptyClearsIt) {
    KROWBController controller;
    // The aliasing constructor owns the int but points at a made-up non-null address, so no real
    // game data is needed. Only null checks and release are allowed here: reading through the
    // pointer would be undefined, while releasing it just deletes the int.
    controller.gameData =
        std::shared_ptr<KROWBGameData>(std::shared_ptr<int>(new int(0)), reinterpret_cast<KROWBGameData*>(0x10));
    controller.setGameData(nullptr);
    EXPECT_EQ(controller.gameData, nullptr);
}

// Doubles for the tests of the game's controllers: renderer, input and clock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KROResourcesManager.h"
#include "KROWBIOSystem.h"
#include "KROWBInputController.h"
#include "KROWBRenderer.h"
#include "NoWaitClock.h"
#include "RecordingRenderer.h"

// Doubles for the game's controllers: a renderer that writes down what it is
// asked to draw, input driven by the test, and a clock that never waits.
namespace gametest {

// Flags as the test sets them; clearKeys clears only the shot, as the SDL
// controller does, so escape and the arrows latch the same way.
class ScriptedInput : public KROWBInputController {
public:
    // Run at every poll, before the controller reads the flags.
    std::function<void(ScriptedInput&)> onPoll;
    int32_t mouseMotionX = 0;
    int32_t polls = 0;
    int32_t clears = 0;

    void pollEvents() override {
        ++polls;
        if (onPoll) {
            onPoll(*this);
        }
    }
    void clearKeys() override {
        ++clears;
        shootKey = false;
    }
    int32_t getMouseMotionX() override { return mouseMotionX; }
};

// Scripted input whose pointer the test puts over the frame, or off it at -1.
class PointingInput : public ScriptedInput {
public:
    int x = -1;
    int y = -1;
    bool pointerOverFrame(int& pointerX, int& pointerY) override {
        pointerX = x;
        pointerY = y;
        return x >= 0;
    }
};

class TestIOSystem : public KROWBIOSystem {
public:
    TestIOSystem() {
        renderer = std::make_shared<RecordingRenderer>();
        inputController = std::make_shared<ScriptedInput>();
        resourcesManager = std::make_shared<KROResourcesManager>();
    }
    std::shared_ptr<KROWBRenderer> getRenderer() override {
        renderer->ioSystem = this;
        return renderer;
    }
    std::shared_ptr<KROWBInputController> getInputController() override {
        if (inputController) {
            inputController->ioSystem = this;
        }
        return inputController;
    }
    // What the text renderers draw on, when a test gives one.
    SDL_Surface* canvas = nullptr;
    SDL_Surface* getCanvas() override { return canvas; }
    RecordingRenderer& recorder() { return static_cast<RecordingRenderer&>(*renderer); }
    ScriptedInput& input() { return static_cast<ScriptedInput&>(*inputController); }
};

}  // namespace gametest

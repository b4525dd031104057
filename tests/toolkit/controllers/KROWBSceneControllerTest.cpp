// Tests of the scene step: purging, AI, movement, lifetime and contacts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KROComponentKeys.h"
#include "KROObject.h"
#include "KROObjects.h"
#include "KROWBAI.h"
#include "KROWBGameData.h"
#include "KROWBLifetime.h"
#include "KROWBSceneController.h"
#include "KROWBUTils.h"
#include "KROWBVector.h"
#include "StdoutCapture.h"

namespace {

// Contacts have no effect here, as in the game; the fatal default has its own test.
class QuietSceneController : public KROWBSceneController {
public:
    void objectsDidCollide(std::shared_ptr<KROObject>, std::shared_ptr<KROObject>) override {}
};

// An AI that runs a test's function and logs the objects it was stepped with.
class ScriptedAI : public KROWBAI {
public:
    // An empty function means the AI only records; action and log are both optional and are
    // checked before use.
    std::function<void(std::shared_ptr<KROObject>)> action;
    std::vector<std::shared_ptr<KROObject>>* log = nullptr;
    std::shared_ptr<KROWBGameData> lastGameData;

    void step(std::shared_ptr<KROWBGameData> gameData, std::shared_ptr<KROObject> object) override {
        // Stored before anything else and even when empty, so a test can see that null was passed
        // and not just that nothing arrived.
        lastGameData = gameData;
        if (log) {
            log->push_back(object);
        }
        if (action) {
            action(object);
        }
    }
};

std::shared_ptr<ScriptedAI> addScriptedAI(const std::shared_ptr<KROObject>& object) {
    auto ai = std::make_shared<ScriptedAI>();
    // Must be set before addComponent, since the object files a component under its class
    // identifier and the scene looks the AI up by that key. The caller gets the same instance the
    // object holds and can set its log or action later.
    ai->classIdentifier = KROComponentKeyAI;
    object->addComponent(ai);
    return ai;
}

// Carries a component table (so lookups do not warn) but no position, so it
// never collides.
std::shared_ptr<KROObject> unplacedObject() {
    auto object = std::make_shared<KROObject>();
    KROWBUTils::setObjectRotation(0, object);
    return object;
}

// Shares its collection with the controller, so tests can add objects or look at the collection
// even after the controller has let go of it.
struct Scene {
    QuietSceneController controller;
    std::shared_ptr<KROObjects> objects = std::make_shared<KROObjects>();
    Scene() { controller.setGameObjects(objects); }
    std::shared_ptr<KROObject> add(std::shared_ptr<KROObject> object) {
        objects->addObject(object);
        return object;
    }
    // Compares pointers, so it asks for this very object and not for one with equal contents.
    bool holds(const std::shared_ptr<KROObject>& object) {
        for (const auto& member : objects->objects) {
            if (member == object) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace

TEST(KROWBSceneController, ConstructorWiresItsColliderToItself) {
    KROWBSceneController controller;
    EXPECT_EQ(controller.gameObjects, nullptr);
    ASSERT_NE(controller.collider, nullptr);
    // The collider holds a pointer to the delegate base, whose address can differ from the
    // controller's when a class has several bases. The cast makes both sides the same pointer
    // type.
    EXPECT_EQ(controller.collider->delegate, static_cast<KROWBColliderDelegate*>(&controller));
}

TEST(KROWBSceneController, StepWithoutOrWithEmptyCollectionDoesNothing) {
    KROWBSceneController controller;
    std::string output = captureStdout([&] {
        controller.frameStep();
        controller.setGameObjects(std::make_shared<KROObjects>());
        controller.frameStep();
    });
    EXPECT_EQ(output, "");
    EXPECT_EQ(controller.gameObjects->size(), 0u);
}

// removeObject only marks: the object stays in the collection until removeDeletedObjects runs. The
// output is captured because marking prints a line.
TEST(KROWBSceneController, MarkedObjectStaysForItsFrameAndGoesAtTheNextPurge) {
    Scene scene;
    auto first = scene.add(unplacedObject());
    auto marked = scene.add(unplacedObject());
    EXPECT_FALSE(scene.controller.isObjectDeleted(marked));
    captureStdout([&] { scene.controller.removeObject(marked); });
    EXPECT_TRUE(scene.controller.isObjectDeleted(marked));

    scene.controller.removeDeletedObjects();
    EXPECT_FALSE(scene.holds(marked));
    EXPECT_EQ(scene.objects->objectAtIndex(0), first);
}

TEST(KROWBSceneController, AMarkDuringAStepTakesEffectAtTheStartOfTheNext) {
    Scene scene;
    std::vector<std::shared_ptr<KROObject>> stepped;
    auto marker = scene.add(unplacedObject());
    auto victim = scene.add(unplacedObject());
    addScriptedAI(victim)->log = &stepped;
    // The marker was added first, so it marks the victim before the walk reaches it. That the
    // victim is still stepped shows that the walk itself does not look at marks.
    addScriptedAI(marker)->action = [&](std::shared_ptr<KROObject>) { scene.controller.removeObject(victim); };

    captureStdout([&] { scene.controller.frameStep(); });
    EXPECT_TRUE(scene.holds(victim));
    EXPECT_EQ(stepped.size(), 1u) << "a marked object is still stepped in its frame";

    // The marker's action runs again here and marks an object that has already left the scene; the
    // local pointer keeps that object valid.
    captureStdout([&] { scene.controller.frameStep(); });
    EXPECT_FALSE(scene.holds(victim));
    EXPECT_EQ(stepped.size(), 1u) << "the purge runs before anything is stepped";
}

// b and c are neighbours because a purge that moves on after each removal would skip c when it
// slides into b's place. e is marked to cover the last position. What remains is a and d, in their
// old order.
TEST(KROWBSceneController, PurgeRemovesNeighbouringMarksAndKeepsTheOrder) {
    Scene scene;
    auto a = scene.add(unplacedObject());
    auto b = scene.add(unplacedObject());
    auto c = scene.add(unplacedObject());
    auto d = scene.add(unplacedObject());
    auto e = scene.add(unplacedObject());
    captureStdout([&] {
        scene.controller.removeObject(b);
        scene.controller.removeObject(c);
        scene.controller.removeObject(e);
    });
    scene.controller.removeDeletedObjects();
    ASSERT_EQ(scene.objects->size(), 2u);
    EXPECT_EQ(scene.objects->objectAtIndex(0), a);
    EXPECT_EQ(scene.objects->objectAtIndex(1), d);
}

TEST(KROWBSceneController, LifetimeOfTwoCountsDownThenMarksThenGoes) {
    Scene scene;
    // Keeps the scene from being empty in the fourth frame, after the other object has gone.
    auto keeper = scene.add(unplacedObject());
    auto mortal = scene.add(unplacedObject());
    auto counter = KROWBLifetime::makeLifetime(2);
    mortal->addComponent(counter);
    std::vector<std::shared_ptr<KROObject>> stepped;
    addScriptedAI(mortal)->log = &stepped;

    struct Expected {
        int lifetime;
        bool present;
        const char* output;
        size_t stepsSoFar;
    };
    // State after each frame for a lifetime of 2. Frames 1 and 2 count down to 0, frame 3 finds 0
    // and marks, and the purge at the start of frame 4 removes the object before its AI runs. A
    // lifetime of n therefore gives n + 1 stepped frames, here 3.
    const Expected frames[] = {
        {1, true, "", 1},
        {0, true, "", 2},
        {0, true, "deleted component added\n", 3},
        {0, false, "", 3},
    };
    int frame = 1;
    for (const Expected& expected : frames) {
        std::string output = captureStdout([&] { scene.controller.frameStep(); });
        EXPECT_EQ(counter->lifetime, expected.lifetime) << "frame " << frame;
        EXPECT_EQ(scene.holds(mortal), expected.present) << "frame " << frame;
        EXPECT_EQ(output, expected.output) << "frame " << frame;
        EXPECT_EQ(stepped.size(), expected.stepsSoFar) << "frame " << frame;
        ++frame;
    }
    EXPECT_TRUE(scene.holds(keeper));
}

// The counter is tested before it is lowered, so a start of 0 or -3 marks at once and keeps its
// value. A test for exactly 0 would let -3 live on.
TEST(KROWBSceneController, LifetimeAtOrBelowZeroIsMarkedInTheFirstStep) {
    for (int start : {0, -3}) {
        Scene scene;
        auto mortal = scene.add(unplacedObject());
        auto counter = KROWBLifetime::makeLifetime(start);
        mortal->addComponent(counter);
        std::string output = captureStdout([&] { scene.controller.frameStep(); });
        EXPECT_EQ(output, "deleted component added\n") << "start " << start;
        EXPECT_EQ(counter->lifetime, start);
        EXPECT_TRUE(scene.controller.isObjectDeleted(mortal));
    }
}

// The key alone does not make a counter: the step has to check the component's type before
// counting. Unlike a wrong component under the AI key, this one is passed over without a warning.
TEST(KROWBSceneController, SomethingElseUnderLifetimeIsNotCounted) {
    Scene scene;
    auto object = scene.add(unplacedObject());
    auto notACounter = std::make_shared<KROObject>();
    notACounter->classIdentifier = KROComponentKeyLifetime;
    object->addComponent(notACounter);
    std::string output = captureStdout([&] { scene.controller.frameStep(); });
    EXPECT_EQ(output, "");
    EXPECT_FALSE(scene.controller.isObjectDeleted(object));
}

// The AI must run before the move. The walker starts with speed 0 and would stay at y = 100 if the
// move came first; with yaw 90 and speed 4 set by the AI, y goes to 96 in the same step and x
// stays at 100. The comparisons allow a tiny error because the cosine of 90 degrees is not exactly
// 0 in floating point.
TEST(KROWBSceneController, AISpeedAndYawApplyToTheMoveOfTheSameStep) {
    Scene scene;
    auto walker = scene.add(std::make_shared<KROObject>());
    KROWBUTils::setObjectPositionX(walker, 100);
    KROWBUTils::setObjectPositionY(walker, 100);
    KROWBUTils::setObjectRotation(0, walker);
    KROWBUTils::setObjectSpeed(0, walker);
    addScriptedAI(walker)->action = [](std::shared_ptr<KROObject> object) {
        KROWBUTils::setObjectRotation(90, object);
        KROWBUTils::setObjectSpeed(4, object);
    };
    scene.controller.frameStep();
    EXPECT_NEAR(KROWBUTils::objectPositionX(walker), 100, 1e-9);
    EXPECT_NEAR(KROWBUTils::objectPositionY(walker), 96, 1e-9);
}

TEST(KROWBSceneController, AIGetsTheControllersGameDataEvenWhenEmpty) {
    Scene scene;
    auto object = scene.add(unplacedObject());
    std::vector<std::shared_ptr<KROObject>> stepped;
    auto ai = addScriptedAI(object);
    ai->log = &stepped;
    // Filled in beforehand so that the null seen after the step must have come from the call.
    ai->lastGameData = std::make_shared<KROWBGameData>();
    scene.controller.frameStep();
    EXPECT_EQ(ai->lastGameData, nullptr);
    ASSERT_EQ(stepped.size(), 1u);
    EXPECT_EQ(stepped[0], object);

    auto data = std::make_shared<KROWBGameData>();
    scene.controller.setGameData(data);
    scene.controller.frameStep();
    EXPECT_EQ(ai->lastGameData, data);
}

// The spawned object lands at the end of the collection while the walk is on the spawner. It is
// stepped in the same frame only because the walk reads the size anew; a count taken at the start
// would end after one object.
TEST(KROWBSceneController, ObjectsAppendedDuringTheWalkAreSteppedInTheSameWalk) {
    Scene scene;
    std::vector<std::shared_ptr<KROObject>> stepped;
    auto spawner = scene.add(unplacedObject());
    auto spawned = unplacedObject();
    addScriptedAI(spawned)->log = &stepped;
    auto spawnerAI = addScriptedAI(spawner);
    spawnerAI->log = &stepped;
    spawnerAI->action = [&](std::shared_ptr<KROObject>) {
        if (!scene.holds(spawned)) {
            scene.add(spawned);
        }
    };
    scene.controller.frameStep();
    ASSERT_EQ(stepped.size(), 2u);
    EXPECT_EQ(stepped[0], spawner);
    EXPECT_EQ(stepped[1], spawned);
}

// The walk goes on with the collection it began with, so the next object is stepped even though
// gameObjects is already null. Reading the member again for each object would dereference null.
// The last step then starts with no collection and returns.
TEST(KROWBSceneController, APhaseThatDropsTheCollectionDoesNotBreakTheWalk) {
    Scene scene;
    std::vector<std::shared_ptr<KROObject>> stepped;
    auto dropper = scene.add(unplacedObject());
    auto next = scene.add(unplacedObject());
    addScriptedAI(dropper)->action = [&](std::shared_ptr<KROObject>) { scene.controller.setGameObjects(nullptr); };
    addScriptedAI(next)->log = &stepped;
    scene.controller.frameStep();
    EXPECT_EQ(scene.controller.gameObjects, nullptr);
    EXPECT_EQ(stepped.size(), 1u);
    scene.controller.frameStep();
}

TEST(KROWBSceneController, NonAIComponentUnderAIIsRefusedWithAWarningAndTheRestRuns) {
    Scene scene;
    auto object = scene.add(std::make_shared<KROObject>());
    KROWBUTils::setObjectPositionX(object, 10);
    KROWBUTils::setObjectRotation(0, object);
    KROWBUTils::setObjectSpeed(2, object);
    // A real component of the wrong type filed under the AI key, so finding something there is not
    // enough and the step must check the type.
    auto impostor = KROWBVector::makeVector(0, 0, 0);
    impostor->classIdentifier = KROComponentKeyAI;
    object->addComponent(impostor);

    std::string output = captureStdout([&] {
        scene.controller.frameStep();
        scene.controller.frameStep();
    });
    const std::string warning = "Warning component filed under AI is not a KROWBAI, AI step skipped\n";
    EXPECT_EQ(output, warning + warning);
    // Only the AI part is skipped: two steps at speed 2 and yaw 0 still move x from 10 to 14. The
    // warning is given once per step, not once per object.
    EXPECT_EQ(KROWBUTils::objectPositionX(object), 14);
}

TEST(KROWBSceneControllerDeathTest, UnderivedControllerEndsTheProcessAtTheFirstContact) {
    KROWBSceneController controller;
    auto objects = std::make_shared<KROObjects>();
    // Setting x alone is enough to give an object a position and make it collide. At 10 and 20 the
    // two are near enough to count as touching in the first step, which reaches the base
    // objectsDidCollide.
    for (double x : {10.0, 20.0}) {
        auto object = std::make_shared<KROObject>();
        KROWBUTils::setObjectPositionX(object, x);
        objects->addObject(object);
    }
    controller.setGameObjects(objects);
    EXPECT_ABORTS_WITH_OUTPUT(controller.frameStep(), "You need to override delegate method for KROWBColliderDelegate");
}

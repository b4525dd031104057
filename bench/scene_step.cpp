// Cost of one scene step over the game's level (1 main character, 24 trees,
// 4 zombies) and over a crowd of 1,000 objects in the same proportions, with
// the number of heap allocations each step makes.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "KRHLAIComponent.h"
#include "KRHLAIComponentDelegate.h"
#include "KRHLLevelBuilder.h"
#include "KROComponentKeys.h"
#include "KROObject.h"
#include "KROObjects.h"
#include "KROWBGameData.h"
#include "KROWBGameScene.h"
#include "KROWBSceneController.h"
#include "KROWBUTils.h"

namespace {

// Every allocation of the program goes through the replaced operator new.
std::size_t allocationCount = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// GCC sees free() on memory from operator new and cannot tell that this very
// file makes operator new use malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

// The coordinates the level's placement can produce on the 9 by 9 map.
const double kZombieX[] = {544, 426, 182, 35, 121, 360};
const double kZombieY[] = {288, 503, 520, 324, 95, 43};
const double kTreeX[] = {480, 391, 209, 98, 163, 342};
const double kTreeY[] = {288, 449, 462, 315, 143, 104};

// Stands in for the in-game controller: contacts do nothing, strikes are counted.
class LevelController : public KROWBSceneController, public KRHLAIComponentDelegate {
public:
    int64_t strikes = 0;
    void objectsDidCollide(std::shared_ptr<KROObject>, std::shared_ptr<KROObject>) override {}
    void aiComponentDidReachMainCharacter(KRHLAIComponent*) override { ++strikes; }
};

// Turns the main character by one degree a step, so that with a speed of 4 it
// runs in a circle and the zombies keep stopping and setting off again.
class CirclingAI : public KROWBAI {
public:
    void step(std::shared_ptr<KROWBGameData>, std::shared_ptr<KROObject> object) override {
        KROWBUTils::rotateObjectBy(1, std::move(object));
    }
};

struct Level {
    std::shared_ptr<KROWBGameData> data = std::make_shared<KROWBGameData>();
    LevelController controller;

    Level(int64_t objectCount, bool circling) {
        auto objects = std::make_shared<KROObjects>();
        auto scene = std::make_shared<KROWBGameScene>();
        scene->setGameObjects(objects);
        data->setGameObjects(objects);
        data->setGameScene(scene);
        controller.setGameData(data);
        controller.setGameObjects(objects);

        auto mainCharacter = KRHLLevelBuilder::makeMainCharacter();
        KROWBUTils::setObjectSpeed(circling ? 4 : 0, mainCharacter);
        if (circling) {
            auto ai = std::make_shared<CirclingAI>();
            ai->setClassIdentifier(KROComponentKeyAI);
            mainCharacter->addComponent(ai);
        }
        objects->addObject(mainCharacter);

        // The game's trees and zombies in the game's proportion, for however
        // many objects.
        int64_t others = objectCount - 1;
        int64_t zombies =
            others * KRHLLevelBuilder::kZombieCount / (KRHLLevelBuilder::kTreeCount + KRHLLevelBuilder::kZombieCount);
        int64_t trees = others - zombies;
        for (int64_t i = 0; i < trees; ++i) {
            objects->addObject(KRHLLevelBuilder::makeTree(kTreeX[i % 6], kTreeY[(i / 6) % 6]));
        }
        for (int64_t i = 0; i < zombies; ++i) {
            objects->addObject(KRHLLevelBuilder::makeZombie(kZombieX[i % 6], kZombieY[(i / 6) % 6], &controller));
        }
    }
};

void runSceneSteps(benchmark::State& state, bool circling) {
    Level level(state.range(0), circling);
    // The first step gives every zombie its "Speed": one allocation for the
    // vector and one for its entry in the component table.
    std::size_t allocationsBefore = allocationCount;
    level.controller.frameStep();
    state.counters["allocs_first_step"] = static_cast<double>(allocationCount - allocationsBefore);
    allocationsBefore = allocationCount;
    for (auto _ : state) {
        level.controller.frameStep();
    }
    std::size_t allocations = allocationCount - allocationsBefore;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["strikes_per_step"] =
        benchmark::Counter(static_cast<double>(level.controller.strikes), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(state.range(0));
}

// The main character stands still: zombies walk up to it, then stand and strike.
void BM_SceneStep(benchmark::State& state) { runSceneSteps(state, false); }

// The main character runs in a circle: zombies lose and regain their "Speed".
void BM_SceneStepCircling(benchmark::State& state) { runSceneSteps(state, true); }

}  // namespace

BENCHMARK(BM_SceneStep)->Arg(29)->Arg(1000);
BENCHMARK(BM_SceneStepCircling)->Arg(29)->Arg(1000);

BENCHMARK_MAIN();

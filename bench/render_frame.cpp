// One frame of the raycaster over the game's level: a 9 by 9 open map, the
// main character at (256, 256) with yaw -45, 24 trees and 4 zombies at
// coordinates the level's placement gives, 64 by 64 textures, on SDL's dummy
// video driver. The whole render is measured, then each of its parts alone,
// the passes through their own interfaces.
// A counting global operator new reports the heap allocations per frame.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <png.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "KROComponentKeys.h"
#include "KROWBFloorPass.h"
#include "KROWBFrameBuffer.h"
#include "KROWBFrameCopy.h"
#include "KROWBGameData.h"
#include "KROWBGameMap.h"
#include "KROWBGameMapTile.h"
#include "KROWBGameScene.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBMaterial.h"
#include "KROWBRaycastView.h"
#include "KROWBRaycasterRenderer.h"
#include "KROWBSprite.h"
#include "KROWBSpritePass.h"
#include "KROWBVector.h"
#include "KROWBWallPass.h"
#include "OpenField.h"
#include "ScrambledTexel.h"

namespace {

size_t allocationCount = 0;

}  // namespace

void* operator new(size_t size) {
    ++allocationCount;
    if (void* memory = malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](size_t size) {
    ++allocationCount;
    if (void* memory = malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

// GCC sees free() on memory from operator new and cannot tell that this very
// file makes operator new use malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { free(memory); }
void operator delete[](void* memory) noexcept { free(memory); }
void operator delete(void* memory, size_t) noexcept { free(memory); }
void operator delete[](void* memory, size_t) noexcept { free(memory); }
#pragma GCC diagnostic pop

namespace {

// Noise textures; sprites get black, transparent texels in a pattern.
void writeTexture(const std::string& path, uint32_t seed, bool sprite) {
    std::vector<unsigned char> rgba(64 * 64 * 4);
    for (int v = 0; v < 64; ++v) {
        for (int u = 0; u < 64; ++u) {
            uint32_t word = sprite && (u - 32) * (u - 32) > (64 - v) * 8 ? 0xFF000000u : scrambledTexel(u, v, seed);
            unsigned char* pixel = &rgba[(v * 64 + u) * 4];
            pixel[0] = (word >> 16) & 0xFF;
            pixel[1] = (word >> 8) & 0xFF;
            pixel[2] = word & 0xFF;
            pixel[3] = word >> 24;
        }
    }
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 64;
    image.height = 64;
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        fprintf(stderr, "cannot write %s\n", path.c_str());
        abort();
    }
}

std::shared_ptr<KROObject> positioned(double x, double y) {
    auto object = std::make_shared<KROObject>();
    auto position = KROWBVector::makeVector(x, y, 0);
    position->classIdentifier = KROComponentKey2DPosition;
    object->addComponent(position);
    return object;
}

struct Level {
    std::string directory;
    std::string treePath;
    std::string zombiePath;
    std::shared_ptr<KROWBGameData> gameData;
};

Level* level = nullptr;
std::shared_ptr<KROWBIOSDLSystem> ioSystem;
KROWBRaycasterRenderer* renderer = nullptr;

// The passes of the renderer on their own: the view of the level's frame, a
// frame buffer, and the canvas as the copy sees it.
struct Passes {
    std::unique_ptr<KROWBRaycastView> view = std::make_unique<KROWBRaycastView>();
    KROWBWallPass walls;
    KROWBFloorPass floor;
    KROWBSpritePass sprites;
    KROWBFrameBuffer frame;
    KROWBFrameCopy::Target canvas;

    // The drawn frame onto the canvas, which leaves the frame buffer zero.
    void clear() { KROWBFrameCopy::copy(frame, canvas); }
};
Passes* passes = nullptr;

void buildLevel() {
    static Level built;
    char pattern[] = "/tmp/hulvane-bench-XXXXXX";
    built.directory = mkdtemp(pattern);
    std::string grassPath = built.directory + "/grass.png";
    built.treePath = built.directory + "/spruce.png";
    built.zombiePath = built.directory + "/zombie.png";
    writeTexture(grassPath, 1, false);
    writeTexture(built.treePath, 2, true);
    writeTexture(built.zombiePath, 3, true);

    auto map = makeOpenField(grassPath);

    auto objects = std::make_shared<KROObjects>();
    auto mainCharacter = positioned(256, 256);
    auto rotation = KROWBVector::makeVector(0, -45, 0);
    rotation->classIdentifier = KROComponentKeyEulerRotation;
    mainCharacter->addComponent(rotation);
    objects->addObject(mainCharacter);
    // Each coordinate is one the level's random placement gives.
    const double treeX[2][6] = {{480, 391, 209, 98, 163, 342}, {481, 392, 208, 97, 162, 342}};
    const double treeY[2][6] = {{288, 449, 462, 315, 143, 104}, {288, 450, 463, 315, 142, 103}};
    for (int i = 0; i < 24; ++i) {
        auto tree = positioned(treeX[i % 2][i % 6], treeY[(i / 2) % 2][(i * 5 + i / 6) % 6]);
        tree->addComponent(KROWBSprite::makeSprite(built.treePath.c_str()));
        objects->addObject(tree);
    }
    const double zombies[4][2] = {{426, 520}, {35, 288}, {121, 95}, {360, 503}};
    for (const auto& position : zombies) {
        auto zombie = positioned(position[0], position[1]);
        zombie->classIdentifier = "Zombie";
        auto heading = KROWBVector::makeVector(0, 0, 0);
        heading->classIdentifier = KROComponentKeyEulerRotation;
        zombie->addComponent(heading);
        zombie->addComponent(KROWBSprite::makeSprite(built.zombiePath.c_str()));
        objects->addObject(zombie);
    }

    auto scene = std::make_shared<KROWBGameScene>();
    scene->setGameMap(map);
    scene->setGameObjects(objects);
    built.gameData = std::make_shared<KROWBGameData>();
    built.gameData->setGameObjects(objects);
    built.gameData->setGameScene(scene);
    level = &built;
}

// Times body once per iteration, after an untimed prepare when one is given,
// and reports the heap allocations body made per frame.
template <typename Body, typename Prepare = std::nullptr_t>
void timeFrames(benchmark::State& state, Body body, Prepare prepare = nullptr) {
    size_t allocations = 0;
    for (auto _ : state) {
        if constexpr (!std::is_same_v<Prepare, std::nullptr_t>) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        size_t before = allocationCount;
        body();
        allocations += allocationCount - before;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// The whole render: sprite table, texture loading, walls and floor, sprites
// and the copy. The canvas is not cleared in between: the frame covers the
// same pixels every time.
void BM_RenderFrame(benchmark::State& state) {
    timeFrames(state, [] { renderer->render(level->gameData); });
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

// The three map textures, read and decoded again as on every frame.
void BM_TextureLoading(benchmark::State& state) {
    timeFrames(state, [] { renderer->loadMapTextures(); });
}
BENCHMARK(BM_TextureLoading)->Unit(benchmark::kMicrosecond);

// Positions into the sprite table; every image is already loaded.
void BM_PrepareSprites(benchmark::State& state) {
    timeFrames(state, [] { renderer->prepareSprites(); });
}
BENCHMARK(BM_PrepareSprites)->Unit(benchmark::kMicrosecond);

// The view of the frame: camera, wall cells, textures and sprite table.
void BM_BuildView(benchmark::State& state) {
    timeFrames(state, [] { renderer->buildView(*passes->view); });
}
BENCHMARK(BM_BuildView)->Unit(benchmark::kMicrosecond);

// The 800 columns of walls, then the floor below them, each on the view of
// the level's frame and a frame buffer of its own. The walls are drawn on a
// cleared frame buffer, as in a frame; the clearing copy is not timed.
void BM_WallPass(benchmark::State& state) {
    timeFrames(
        state, [] { passes->walls.draw(*passes->view, passes->frame); }, [] { passes->clear(); });
    passes->clear();
}
BENCHMARK(BM_WallPass)->Unit(benchmark::kMicrosecond);

// With the vector rows where the machine has them (argument 1), or every
// row on the portable path (argument 0).
void BM_FloorPass(benchmark::State& state) {
    passes->floor.vectorRows = state.range(0) != 0;
    passes->walls.draw(*passes->view, passes->frame);
    timeFrames(state, [] { passes->floor.draw(*passes->view, passes->walls.columns(), passes->frame); });
    passes->floor.vectorRows = true;
    passes->clear();
}
BENCHMARK(BM_FloorPass)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_SpritePass(benchmark::State& state) {
    passes->walls.draw(*passes->view, passes->frame);
    passes->floor.draw(*passes->view, passes->walls.columns(), passes->frame);
    timeFrames(state, [] { passes->sprites.draw(*passes->view, passes->frame); });
    passes->clear();
}
BENCHMARK(BM_SpritePass)->Unit(benchmark::kMicrosecond);

// The copy of one drawn frame onto the canvas; the frame is drawn again,
// untimed, before every copy.
void BM_Copy(benchmark::State& state) {
    timeFrames(
        state, [] { KROWBFrameCopy::copy(passes->frame, passes->canvas); },
        [] {
            renderer->blankScreen();
            passes->walls.draw(*passes->view, passes->frame);
            passes->floor.draw(*passes->view, passes->walls.columns(), passes->frame);
            passes->sprites.draw(*passes->view, passes->frame);
        });
}
BENCHMARK(BM_Copy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    buildLevel();
    ioSystem = std::make_shared<KROWBIOSDLSystem>();
    ioSystem->initialize();
    renderer = static_cast<KROWBRaycasterRenderer*>(ioSystem->getRenderer().get());
    // The first frame loads the two sprite images; later frames only draw.
    renderer->render(level->gameData);
    auto ownPasses = std::make_unique<Passes>();
    renderer->buildView(*ownPasses->view);
    SDL_Surface* canvas = ioSystem->getCanvas();
    ownPasses->canvas.pixels = static_cast<uint8_t*>(canvas->pixels);
    ownPasses->canvas.pitch = canvas->pitch;
    passes = ownPasses.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(level->directory, ignored);
    return 0;
}

// Tests of the raycaster's frames against the plain computation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaycasterFixture.h"
#include "ScrambledTexel.h"

namespace {

// Renders scenes through the raycaster and compares the canvas with a frame computed by the plain
// pass, or with an earlier render of the same scene. Textures are made in memory and written out
// as image files: the renderer loads the files, while the reference reads the texels directly, so
// loading is covered too. Other tests check what a frame leaves behind in the buffer and on the
// canvas, and how colours are placed on a canvas with another channel order.
struct Camera {
    double x;  // world units
    double y;
    double yaw;
};

// One map and set of sprites, seen from several cameras. Solids are map cells, while cameras and
// extra sprites are in world units.
struct FrameCase {
    std::string name;
    std::vector<Camera> cameras;
    std::vector<std::pair<int32_t, int32_t>> solids;
    bool level;                                    // the game's 28 trees and zombies
    std::vector<std::pair<double, double>> extra;  // more tree sprites, world units
};

}  // namespace

TEST_F(KROWBRaycasterRendererTest, FramesMatchThePlainPassWordForWord) {
    const std::vector<uint32_t> grass = makeTexture([](int u, int v) { return scrambledTexel(u, v, 1); });
    // Transparent black texels, black with alpha 0, and dark texels that
    // shade to 0.
    const std::vector<uint32_t> tree = makeTexture([](int u, int v) {
        // The order of the checks matters where they overlap: texel (0, 0) passes all three and
        // becomes opaque black. Texel (7, 1) gets alpha 0, and (5, 2) gets 0xFF000101, whose
        // channels of 1 become 0 when halved.
        if ((u + v) % 5 == 0) return 0xFF000000u;
        if ((u * v) % 7 == 0) return 0x00000000u;
        return (u + 2 * v) % 9 == 0 ? 0xFF000101u : scrambledTexel(u, v, 2);
    });
    // A checkerboard of 8 by 8 texel squares: (8, 0) is black and (8, 8) is not. Sprite columns
    // thus switch between transparent and drawn runs many times.
    const std::vector<uint32_t> zombie =
        makeTexture([](int u, int v) { return (u / 8 + v / 8) % 2 ? 0xFF000000u : scrambledTexel(u, v, 3); });
    const std::string grassPath = textureFile("grass.png", grass);
    const std::string treePath = textureFile("tree.png", tree);
    const std::string zombiePath = textureFile("zombie.png", zombie);
    // The keys are pointers and compare by address, not by text. The scene must be given these
    // same c_str() pointers, and the path strings must stay unchanged while the map is in use.
    const std::map<const char*, const std::vector<uint32_t>*> spriteTextures = {{treePath.c_str(), &tree},
                                                                                {zombiePath.c_str(), &zombie}};
    const std::vector<std::pair<int32_t, int32_t>> someWalls = {{2, 2}, {6, 3}, {3, 6}, {5, 5}, {7, 7}, {4, 1}};
    const std::vector<FrameCase> cases = {
        {"the level from the start, on a cell corner",
         {{256, 256, -45}, {256, 256, 135}, {256, 256, 10}},
         {},
         true,
         {}},
        {"the level near the border", {{70, 500, 200}, {510, 70, -100.25}, {66, 66, 45}}, {}, true, {}},
        // In one column each, sideDistX equals sideDistY on some step.
        {"exact ties in the grid walk", {{70, 165, 0}, {64, 198, 0}, {76, 126, 0}}, {}, false, {}},
        {"on a cell corner along the axes",
         {{256, 256, 0}, {256, 256, 90}, {256, 256, 180}, {256, 256, 270}},
         {},
         true,
         {}},
        {"walls and sprites from many headings",
         {{100, 200, 0},
          {100, 200, 37.5},
          {300, 420, 90},
          {300, 420, 181},
          {270, 100, -135},
          {400, 300, 271.3},
          {200, 300, 359.99},
          {451, 200, -0.001}},
         someWalls,
         true,
         {}},
        {"sprites very near the camera",
         {{288, 288, 0}, {288, 288, -30}},
         {},
         false,
         {{291.2, 288}, {300, 280}, {320, 300}, {288.5, 290}}},
    };
    for (const FrameCase& frameCase : cases) {
        for (const Camera& camera : frameCase.cameras) {
            // A new scene for each camera, so nothing from the previous frame's scene can carry
            // over.
            RaycasterScene scene(camera.x, camera.y, camera.yaw, grassPath);
            for (auto [x, y] : frameCase.solids) {
                scene.setSolid(x, y);
            }
            if (frameCase.level) {
                addLevelObjects(scene, treePath.c_str(), zombiePath.c_str());
            }
            for (auto [x, y] : frameCase.extra) {
                // Extra sprites use the tree's texture, with the same pointer that is a key in
                // spriteTextures.
                scene.addSpriteWithPointer(x, y, treePath.c_str());
            }
            renderOnUntouchedCanvas(scene.gameData);
            // The name holds the case and the whole camera, since one case has up to eight cameras
            // and a failure must tell which.
            std::string name = frameCase.name + " (" + std::to_string(camera.x) + ", " + std::to_string(camera.y) +
                               ", yaw " + std::to_string(camera.yaw) + ")";
            expectCanvasShows(referenceFrame(viewOf(scene, grass, spriteTextures)), name);
        }
    }
}

TEST_F(KROWBRaycasterRendererTest, TheFrameBufferIsAllZeroAfterEveryFrame) {
    const std::vector<uint32_t> grass = makeTexture([](int u, int v) { return scrambledTexel(u, v, 1); });
    const std::string grassPath = textureFile("grass.png", grass);
    RaycasterScene scene(256, 256, -45, grassPath);
    addLevelObjects(scene, grassPath.c_str(), grassPath.c_str());
    renderOnUntouchedCanvas(scene.gameData);
    // The next frame draws only some of the words and relies on the others being 0; a word left
    // here would appear in it as a stray pixel.
    for (uint32_t word : renderer->frameBuffer.pixels) {
        ASSERT_EQ(word, 0u);
    }
    // Drawing again over the first frame changes nothing.
    std::vector<uint32_t> first(800 * 600);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            first[y * 800 + x] = pixel(x, y);
        }
    }
    // The canvas is deliberately not refilled: the same scene over its own picture must give the
    // same picture, which would fail if drawing depended on what was there before.
    renderer->render(scene.gameData);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            ASSERT_EQ(pixel(x, y), first[y * 800 + x]) << x << ", " << y;
        }
    }
}

TEST_F(KROWBRaycasterRendererTest, AFrameGivesTheCanvasNoBlendingMode) {
    // Over SDL 2 every flip copies the screen into the texture that is shown,
    // blending all of it when the screen has a blending mode.
    const std::vector<uint32_t> grass = makeTexture([](int u, int v) { return scrambledTexel(u, v, 1); });
    const std::string grassPath = textureFile("grass.png", grass);
    RaycasterScene scene(256, 256, -45, grassPath);
    addLevelObjects(scene, grassPath.c_str(), grassPath.c_str());
    // Checked before drawing, so that a flag found afterwards can only come from the renders.
    ASSERT_EQ(canvas()->flags & SDL_SRCALPHA, 0u);
    renderOnUntouchedCanvas(scene.gameData);
    // A second frame, in case the mode is changed only once a frame has already been drawn.
    renderer->render(scene.gameData);
    EXPECT_EQ(canvas()->flags & SDL_SRCALPHA, 0u);
}

TEST_F(KROWBRaycasterRendererTest, ACanvasWithRedInTheLowByteGetsTheSameColoursInItsOwnLayout) {
    const std::vector<uint32_t> grass = makeTexture([](int u, int v) { return scrambledTexel(u, v, 1); });
    const std::string grassPath = textureFile("grass.png", grass);
    RaycasterScene scene(256, 256, -45, grassPath);
    scene.setSolid(6, 3);
    addLevelObjects(scene, grassPath.c_str(), grassPath.c_str());
    // This canvas in the usual layout serves as the reference for both passes of the loop below.
    renderOnUntouchedCanvas(scene.gameData);

    // The same bytes red, green, blue and alpha, in the other order.
    auto inLowByteLayout = [](uint32_t word) {
        // Green and alpha stay in place while red and blue trade places: 0xFF123456 becomes
        // 0xFF563412.
        return (word & 0xFF00FF00u) | ((word >> 16) & 0xFF) | ((word & 0xFF) << 16);
    };
    // A browser's SDL makes such a canvas with the masks set and every shift
    // left at 0: the masks alone tell where the channels go.
    for (bool onlyMasks : {false, true}) {
        SDL_Surface* swapped = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
        ASSERT_NE(swapped, nullptr);
        if (onlyMasks) {
            // With every shift at 0, a copy that trusted the shifts would pile all the channels
            // into the low byte.
            swapped->format->Rshift = swapped->format->Gshift = swapped->format->Bshift = 0;
            swapped->format->Ashift = 0;
        }
        // The marker colour is converted as well, so pixels that the frame leaves alone also match
        // in the comparison.
        fillSurface(swapped, inLowByteLayout(kUntouched));
        SDL_Surface* desktop = canvas();
        renderer->canvas = swapped;
        renderer->render(scene.gameData);
        // Put back at once, so the renderer no longer points at the surface that is freed at the
        // end of the pass.
        renderer->canvas = desktop;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                ASSERT_EQ(pixelAt(swapped, x, y), inLowByteLayout(pixel(x, y)))
                    << x << ", " << y << (onlyMasks ? " (only the masks set)" : "");
            }
        }
        SDL_FreeSurface(swapped);
    }
}

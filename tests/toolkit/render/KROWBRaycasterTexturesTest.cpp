// Tests of the raycaster's textures: slots, loading and the map's textures.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KROComponentKeys.h"
#include "KROWBGameMap.h"
#include "KROWBGameMapTile.h"
#include "KROWBGameScene.h"
#include "KROWBMaterial.h"
#include "RaycasterFixture.h"

namespace {

// Each call makes a new material with its own copy of the path, so changing one tile's material
// leaves the others alone. An empty path still gives a non-null texturePath pointing to an empty
// string, which is a different case from a null texturePath; the map texture test uses both.
std::shared_ptr<KROWBMaterial> materialFor(const std::string& path) {
    auto material = std::make_shared<KROWBMaterial>();
    material->texturePath = std::make_shared<std::string>(path);
    return material;
}

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before a caller loads it. Opening for output discards the old content, so writing ""
// leaves an empty file. Binary mode keeps the bytes of a PNG from being translated as text.
void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace

TEST_F(KROWBRaycasterRendererTest, LoadTextureReplacesTheSlotWithTheImagesWords) {
    std::string path = directory.file("texel.png");
    // The single odd texel sits at unequal coordinates so that swapped axes would show: column 5
    // of row 7 is word 7 * 64 + 5 = 453, while the swapped reading would be word 5 * 64 + 7 = 327.
    writePng(path, 64, 64, true, [](int x, int y) { return x == 5 && y == 7 ? 0xFF102030u : 0x80FFEEDDu; });
    // Ten words of other content: the load has to resize the slot to 4096 words, not just write
    // over its front.
    KROWBRaycasterRenderer::TextureSlot slot(10, 0xDEADBEEF);
    unsigned size = 0;
    // One variable receives both width and height, which works here because the image is square.
    EXPECT_EQ(renderer->loadTexture(slot, size, size, path), 0);
    EXPECT_EQ(size, 64u);
    ASSERT_EQ(slot.size(), 4096u);
    EXPECT_EQ(slot[7 * 64 + 5], 0xFF102030u);
    EXPECT_EQ(slot[0], 0x80FFEEDDu);
    EXPECT_EQ(slot[4095], 0x80FFEEDDu);
}

TEST_F(KROWBRaycasterRendererTest, MapTexturesGoToSlotZeroAndAreReadAgainOnEveryFrame) {
    const std::vector<uint32_t> red = makeTexture([](int, int) { return 0xFFFF0000u; });
    const std::vector<uint32_t> green = makeTexture([](int, int) { return 0xFF00FF00u; });
    const std::vector<uint32_t> blue = makeTexture([](int, int) { return 0xFF0000FFu; });
    std::string ceiling = textureFile("ceiling.png", red);
    std::string wall = textureFile("wall.png", green);
    std::string floor = textureFile("floor.png", blue);
    RaycasterScene scene(288, 288, 0, ceiling);
    // The scene's own texture is left on the ceiling only. With three different colours, an image
    // that landed in the wrong table would show.
    scene.map->nullTile->wallMaterial = materialFor(wall);
    scene.map->nullTile->floorMaterial = materialFor(floor);
    // loadMapTextures takes no argument and is called here without render, so the renderer must be
    // given its game data by hand first.
    renderer->gameData = scene.gameData;
    renderer->loadMapTextures();
    EXPECT_EQ(renderer->ceilingTextures[0], red);
    EXPECT_EQ(renderer->wallTextures[0], green);
    EXPECT_EQ(renderer->floorTextures[0], blue);
    // The map's textures use slot 0 alone, so the next slot has never been filled.
    EXPECT_TRUE(renderer->wallTextures[1].empty());

    // The files are read again: a changed file shows on the next load.
    writeTexture(wall, blue);
    renderer->loadMapTextures();
    EXPECT_EQ(renderer->wallTextures[0], blue);

    // One material in all three places loads one file into all three slots;
    // a material without a path, or none at all, leaves its slot as it was.
    scene.map->nullTile->ceilingMaterial = materialFor(wall);
    // The empty path is tried here and the null one further down; both must leave the wall slot
    // with the blue of the load before.
    scene.map->nullTile->wallMaterial = materialFor("");
    scene.map->nullTile->floorMaterial = nullptr;
    renderer->loadMapTextures();
    EXPECT_EQ(renderer->ceilingTextures[0], blue);
    EXPECT_EQ(renderer->wallTextures[0], blue);
    EXPECT_EQ(renderer->floorTextures[0], blue);
    scene.map->nullTile->wallMaterial->texturePath = nullptr;
    // All three slots hold blue by now. Turning the file red separates a slot that is loaded from
    // one that is kept: the ceiling still names this file and follows it to red, while the wall,
    // now with a null path, stays blue.
    writeTexture(wall, red);
    renderer->loadMapTextures();
    EXPECT_EQ(renderer->ceilingTextures[0], red);
    EXPECT_EQ(renderer->wallTextures[0], blue);
}

TEST_F(KROWBRaycasterRendererTest, ATextureLoadedAgainFollowsItsFileByteForByte) {
    const std::vector<uint32_t> plain = makeTexture([](int, int) { return 0xFF204060u; });
    // One texel apart: files of much the same bytes, decoded to other words.
    std::vector<uint32_t> marked = plain;
    // The last word of the slot, 64 * 63 + 63 = 4095, differs in the lowest bit of blue only, so a
    // comparison that stopped early or looked at part of the picture would miss it.
    marked[64 * 63 + 63] = 0xFF204061u;
    std::string path = textureFile("wall.png", plain);
    KROWBRaycasterRenderer::TextureSlot slot;
    unsigned size = 0;
    ASSERT_EQ(renderer->loadTexture(slot, size, size, path), 0);
    EXPECT_EQ(slot, plain);

    // The same file again gives the same words, whatever the slot held since.
    slot.assign(4096, 0xDEADBEEFu);
    // Cleared so that the check below proves the size is reported on a repeated load too, not left
    // over from the first.
    size = 0;
    EXPECT_EQ(renderer->loadTexture(slot, size, size, path), 0);
    EXPECT_EQ(size, 64u);
    EXPECT_EQ(slot, plain);

    writeTexture(path, marked);
    EXPECT_EQ(renderer->loadTexture(slot, size, size, path), 0);
    EXPECT_EQ(slot, marked);
    // Going back to the earlier content must be followed as well: what counts is what the file
    // holds now, not whether that content was seen before.
    writeTexture(path, plain);
    EXPECT_EQ(renderer->loadTexture(slot, size, size, path), 0);
    EXPECT_EQ(slot, plain);

    // A file broken after it loaded well, as when it is replaced while the
    // game runs: the slot keeps the last picture that loaded, said once on
    // standard error with the reason, and the file is followed again once it
    // loads.
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string badSignature = bytes;
    // Byte 1 is the 'P' of the PNG signature. The length and all other bytes stay the same, so
    // only the signature is wrong.
    badSignature[1] = 'Q';
    struct Broken {
        std::string content;
        std::string reason;
    };
    const Broken broken[] = {
        {badSignature, "not a PNG image that decodes (error 28)"},
        {bytes.substr(0, bytes.size() / 2), "not a PNG image that decodes (error 35)"},
        {"", "not a PNG image that decodes (error 48)"},
    };
    for (const Broken& file : broken) {
        writeBytes(path, file.content);
        testing::internal::CaptureStderr();
        // Three loads stand for three frames, yet the text captured below holds the message once:
        // a file that stays broken must not fill standard error frame after frame.
        for (int frame = 0; frame < 3; ++frame) {
            // Overwritten before each load, so the comparison proves that loadTexture puts the
            // kept picture back into the slot and does not merely leave the slot alone.
            slot.assign(4096, 0xDEADBEEFu);
            EXPECT_EQ(renderer->loadTexture(slot, size, size, path), 0);
            EXPECT_EQ(slot, plain);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "hulvane: cannot load image " + path + ": " + file.reason + "; the last picture that loaded stays\n");
        // The good bytes are restored and loaded between cases, so each kind of damage starts from
        // a file that has just loaded well.
        writeBytes(path, bytes);
        EXPECT_EQ(renderer->loadTexture(slot, size, size, path), 0);
    }
    // A missing file is treated like a damaged one, but the reason in the message is the system's
    // error text instead of a decoder error.
    std::remove(path.c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(renderer->loadTexture(slot, size, size, path), 0);
    EXPECT_EQ(slot, plain);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "hulvane: cannot load image " + path + ": No such file or directory; the last picture that loaded stays\n");
    // Another file into the slot has no picture of its own to keep: a file
    // broken from the start still ends the process.
    std::string other = textureFile("other.png", plain);
    writeBytes(other, badSignature);
    // The slot still holds a good picture, but it came from the first path. The kept picture
    // belongs to the file, not to the slot, so it cannot stand in here.
    EXPECT_ABORTS_WITH_OUTPUT(renderer->loadTexture(slot, size, size, other), "cannot load image: " + other + "\n");
}

TEST_F(KROWBRaycasterRendererTest, WithoutAPositionTheCameraStandsAtTheOrigin) {
    // Green is 4 * u and blue 3 * v, so no two texels share a colour: texel (63, 63) has green 252
    // and blue 189. A floor drawn from a shifted camera would therefore differ from the reference.
    const std::vector<uint32_t> grass = makeTexture([](int u, int v) { return 0xFF000000u | (u << 10) | (v * 3); });
    std::string path = textureFile("grass.png", grass);
    RaycasterScene scene(288, 288, -30, path);
    // Only the position goes. The heading must stay, since rendering without it ends the process.
    scene.mainCharacter->removeComponent(KROComponentKey2DPosition);
    renderOnUntouchedCanvas(scene.gameData);
    EXPECT_EQ(renderer->cameraX(), 0);
    EXPECT_EQ(renderer->cameraY(), 0);
    // The expected picture comes from a second scene whose character really stands at (0, 0), with
    // the same heading and texture.
    ReferenceView view = viewOf(RaycasterScene(0, 0, -30, path), grass, {});
    expectCanvasShows(referenceFrame(view), "camera at the origin");
}

TEST_F(KROWBRaycasterRendererTest, EveryFatalPathPrintsItsMessage) {
    std::string good = textureFile("good.png", makeTexture([](int, int) { return 0xFF00FF00u; }));
    std::string missing = directory.file("missing.png");
    std::string empty = directory.file("empty.png");
    writeBytes(empty, "");
    std::string short28 = directory.file("short.png");
    // Eight signature bytes and 20 zero bytes make 28: the file starts like a PNG but holds no
    // chunk that can be decoded.
    writeBytes(short28, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(20, '\0'));
    std::string small = directory.file("small.png");
    writePng(small, 32, 32, true, [](int, int) { return 0xFFFFFFFFu; });
    std::string tall = directory.file("tall.png");
    // One row too many: a texture larger than 64 by 64 is refused as well, not cropped.
    writePng(tall, 64, 65, false, [](int, int) { return 0xFFFFFFFFu; });
    // Half a slot's words: the passes would read past its 2,048th.
    std::string wide = directory.file("wide.png");
    writePng(wide, 64, 32, false, [](int, int) { return 0xFFFFFFFFu; });
    std::string narrow = directory.file("narrow.png");
    writePng(narrow, 32, 64, false, [](int, int) { return 0xFFFFFFFFu; });

    // The message is the whole output expected from the child, so an extra line printed before the
    // stop fails the case too.
    struct FatalCase {
        std::string name;
        std::function<void()> body;
        std::string message;
    };
    // Every scene starts complete, so a case that removes or replaces one thing meets the check
    // for that thing and no other.
    auto sceneWith = [&](const std::string& texture) { return RaycasterScene(288, 288, 0, texture); };
    auto renderScene = [&](RaycasterScene scene) { renderer->render(scene.gameData); };
    std::vector<FatalCase> cases = {
        {"no game data", [&] { renderer->render(nullptr); }, "Cannot render because gameData is null\n"},
        {"no object collection",
         [&] {
             auto scene = sceneWith(good);
             scene.gameData->setGameObjects(nullptr);
             renderScene(scene);
         },
         "cannot render - gameObjects is null, must be at least one character, I guess?\n"},
        {"no null tile",
         [&] {
             auto scene = sceneWith(good);
             scene.map->nullTile = nullptr;
             renderScene(scene);
         },
         "Null tile is NULL! Null tile must have to render raycaster!\n"},
        {"no scene, so no map",
         [&] {
             auto scene = sceneWith(good);
             scene.gameData->setGameScene(nullptr);
             renderScene(scene);
         },
         "Null tile is NULL! Null tile must have to render raycaster!\n"},
        {"no main character",
         [&] {
             auto scene = sceneWith(good);
             // Object 0 is the main character. Its absence and a missing heading end in the same
             // message.
             scene.gameData->getGameObjects()->removeObjectAtIndex(0);
             renderScene(scene);
         },
         "Cannot render simple raycaster - main character does not have euler component\n"},
        {"no heading",
         [&] {
             auto scene = sceneWith(good);
             scene.mainCharacter->removeComponent(KROComponentKeyEulerRotation);
             renderScene(scene);
         },
         "Cannot render simple raycaster - main character does not have euler component\n"},
        {"a map of more cells than the view keeps",
         [&] {
             auto scene = sceneWith(good);
             // Only the declared size changes. 5000 * 4000 is 20 million cells, and the renderer
             // must refuse that before it works with a table of them.
             scene.map->width = 5000;
             scene.map->height = 4000;
             renderScene(scene);
         },
         "Cannot render simple raycaster - the map of 5000 by 4000 cells is too large\n"},
        {"missing texture file", [&] { renderScene(sceneWith(missing)); }, "cannot load image: " + missing + "\n"},
        {"empty texture file", [&] { renderScene(sceneWith(empty)); }, "cannot load image: " + empty + "\n"},
        {"28-byte texture file", [&] { renderScene(sceneWith(short28)); }, "cannot load image: " + short28 + "\n"},
        {"32 by 32 texture", [&] { renderScene(sceneWith(small)); }, "cannot load image: " + small + "\n"},
        {"64 by 65 texture", [&] { renderScene(sceneWith(tall)); }, "cannot load image: " + tall + "\n"},
        {"64 by 32 texture", [&] { renderScene(sceneWith(wide)); }, "cannot load image: " + wide + "\n"},
        {"32 by 64 texture", [&] { renderScene(sceneWith(narrow)); }, "cannot load image: " + narrow + "\n"},
        {"missing sprite image",
         [&] {
             auto scene = sceneWith(good);
             // The map's texture is good here, so the sprite's image is the only one that can
             // fail.
             scene.addSprite(300, 300, missing);
             renderScene(scene);
         },
         "cannot load image: " + missing + "\n"},
        {"no canvas",
         [&] {
             renderer->canvas = nullptr;
             renderScene(sceneWith(good));
         },
         "cannot render simple raycaster because canvas is NULL\n"},
        {"a 16-bit canvas",
         [&] {
             // The surface has the required 800 by 600 pixels, so its depth of 16 bits is the only
             // thing wrong with it.
             renderer->canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 16, 0xF800, 0x7E0, 0x1F, 0);
             renderScene(sceneWith(good));
         },
         "cannot render simple raycaster - canvas must be 32-bit and at least 800 by 600\n"},
    };
    for (const FatalCase& fatal : cases) {
        // Each body ends in an abort, which would take the whole test run with it if it were not
        // run in a child process.
        ChildOutcome outcome = runInChild(fatal.body);
        EXPECT_TRUE(outcome.aborted) << fatal.name;
        EXPECT_EQ(outcome.output, fatal.message) << fatal.name;
    }
}

TEST_F(KROWBRaycasterRendererTest, MoreThan1024SpriteImagesStopWithAMessage) {
    std::string path = textureFile("tree.png", makeTexture([](int, int) { return 0xFF00FF00u; }));
    // 1025 texts of the same path: 1025 different keys.
    std::vector<std::string> paths(1025, path);
    RaycasterScene scene(288, 288, 0, "");
    // Each sprite holds a pointer into a string of paths, so that vector must stay unchanged while
    // the scene is in use.
    for (int i = 0; i < 1022; ++i) {
        scene.addSpriteWithPointer(64, 64, paths[i].c_str());
    }
    std::string expected;
    for (int i = 0; i < 1024; ++i) {
        expected += "sprite loaded: " + path + "\n";
    }
    expected += "cannot load sprite image " + path + " - all 1024 sprite texture slots are in use\n";
    EXPECT_ABORTS_WITH_OUTPUT(
        {
            renderer->gameData = scene.gameData;
            renderer->prepareSprites();  // objects 1 to 1022: slots 0 to 1021
            auto objects = scene.gameData->getGameObjects();
            for (int i = 1022; i < 1025; ++i) {
                // Index 1 is the oldest sprite, as index 0 is the main character. Removing one for
                // each one added keeps the scene at 1022 sprites, so it is the slots that run out:
                // a removed sprite's key keeps its slot, and 1022 + 2 fills all 1024 before the
                // third new key arrives.
                objects->removeObjectAtIndex(1);
                scene.addSpriteWithPointer(64, 64, paths[i].c_str());
            }
            renderer->prepareSprites();  // two more fit, the third does not
        },
        expected);
}

TEST_F(KROWBRaycasterRendererTest, TheTwoDimensionalFatalPathsPrintTheirMessages) {
    struct FatalCase {
        std::string name;
        std::function<void(KROWBRaycasterRenderer&)> body;
        std::string message;
    };
    // Both systems are declared ahead of the cases because the renderers hold plain pointers to
    // them while the bodies run.
    KROWBIOSDLSystem unopened;
    KROWBIOSystem bare;
    const std::vector<FatalCase> cases = {
        {"initialize without an IO system", [](KROWBRaycasterRenderer& r) { r.initialize(); },
         "Raycaster renderer, cannot initialize ioSystem\n"},
        {"initialize before the window is open",
         [&](KROWBRaycasterRenderer& r) {
             r.ioSystem = &unopened;
             r.initialize();
         },
         "Raycaster renderer, cannot initialize canvas\n"},
        {"initialize on an IO system without a window",
         [&](KROWBRaycasterRenderer& r) {
             r.ioSystem = &bare;
             r.initialize();
         },
         "Raycaster renderer, cannot initialize canvas\n"},
        {"centred image without canvas", [](KROWBRaycasterRenderer& r) { r.renderImageCentered("a.png"); },
         "cannot render image centered because canvas is NULL\n"},
        {"blank screen without canvas", [](KROWBRaycasterRenderer& r) { r.blankScreen(); },
         "cannot blank screen because canvas is NULL\n"},
        {"update screen without canvas", [](KROWBRaycasterRenderer& r) { r.updateScreen(); },
         "cannot update screen because canvas is NULL\n"},
        {"image load without a resource cache",
         [&](KROWBRaycasterRenderer& r) {
             // The canvas is set so that the call gets past the canvas check of the earlier case
             // and reaches the one for the resource cache.
             r.canvas = canvas();
             r.ioSystem = &bare;
             r.renderImageCentered("a.png");
         },
         "Raycaster renderer, cannot load image without a resource cache\n"},
    };
    for (const FatalCase& fatal : cases) {
        // A new renderer for each case, not the fixture's: these checks need one whose canvas and
        // IO system have not been set.
        auto fresh = std::make_unique<KROWBRaycasterRenderer>();
        ChildOutcome outcome = runInChild([&] { fatal.body(*fresh); });
        EXPECT_TRUE(outcome.aborted) << fatal.name;
        EXPECT_EQ(outcome.output, fatal.message) << fatal.name;
    }
}

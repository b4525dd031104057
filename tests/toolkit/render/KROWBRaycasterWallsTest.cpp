// Tests of the raycaster's walls: which wall each column meets, and its shade.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KROWBGameMap.h"
#include "RaycasterFixture.h"

namespace {

// Blue 255 only in texture column 31, green 4 per texture row, and a red that
// must never show.
uint32_t markedTexel(int u, int v) { return 0xFFAB0000u | ((v * 4) << 8) | (u == 31 ? 0xFF : 0); }

const std::vector<uint32_t> kWhite = makeTexture([](int, int) { return 0xFFFFFFFFu; });

}  // namespace

TEST_F(KROWBRaycasterRendererTest, CentreColumnFromTheMiddleOfTheOpenMapLooksAlongX) {
    std::string texture = textureFile("marked.png", makeTexture(markedTexel));
    RaycasterScene scene(288, 288, 0, texture);
    renderOnUntouchedCanvas(scene.gameData);

    // The ray along +x has rayDirY exactly 0 and stops at the border x = 9.
    EXPECT_EQ(renderer->frameBuffer.depth[400], 4.5);
    // lineHeight 177: wall rows 211 to 387 from the mirrored texture column
    // 31 (blue 255 * 0.036875 = 9), row 388 left alone, floor from row 389.
    EXPECT_EQ(pixel(400, 210), kUntouched);
    EXPECT_EQ(pixel(400, 211), 0xFF000009u);  // texture row 0
    EXPECT_EQ(pixel(400, 300), 0xFF000409u);  // texture row 32: green 128 * 0.036875 = 4
    EXPECT_EQ(pixel(400, 387), 0xFF000909u);  // texture row 63
    for (int y = 211; y <= 387; ++y) {
        ASSERT_EQ(pixel(400, y) & 0xFFFF00FFu, 0xFF000009u) << "row " << y;
    }
    EXPECT_EQ(pixel(400, 388), kUntouched);
    // Up to row 400 the floor factor is 0 or below: opaque black.
    for (int y = 389; y <= 400; ++y) {
        ASSERT_EQ(pixel(400, y), 0xFF000000u) << "row " << y;
    }
    // Row 599: floor point (5.84, 4.5), texel (53, 32) halved to green 64,
    // times (4 - 800 / 598) * 0.125.
    EXPECT_EQ(pixel(400, 599), 0xFF001500u);
    // Every column meets the same border wall: the rows above 211 and row 388
    // stay as they were across the whole width.
    for (int x = 0; x < 800; ++x) {
        for (int y = 0; y < 211; ++y) {
            ASSERT_EQ(pixel(x, y), kUntouched) << x << ", " << y;
        }
        ASSERT_EQ(pixel(x, 388), kUntouched) << "column " << x;
        ASSERT_EQ(renderer->frameBuffer.depth[x], 4.5) << "column " << x;
    }
}

TEST_F(KROWBRaycasterRendererTest, TheHeadingDecidesWhichWallTheCentreColumnMeets) {
    struct Heading {
        double yaw;
        double perp;
        int firstWallRow;
        int lastWallRow;
        bool halved;  // side 1: crossed along y
    };
    // From (4.5, 4.5): the tile (4, 2) is 1.5 cells toward -y, (4, 7) and
    // (1, 4) are 2.5 cells toward +y and -x, and +x is open to the border.
    const Heading headings[] = {
        {0, 4.5, 211, 387, false},
        {90, 1.5, 33, 565, true},     // faces -y: the tile (4, 2)
        {-90, 2.5, 140, 459, true},   // faces +y: the tile (4, 7)
        {180, 2.5, 140, 459, false},  // faces -x: the tile (1, 4)
    };
    std::string texture = textureFile("white.png", kWhite);
    for (const Heading& heading : headings) {
        RaycasterScene scene(288, 288, heading.yaw, texture);
        scene.setSolid(4, 2);
        scene.setSolid(4, 7);
        scene.setSolid(1, 4);
        renderOnUntouchedCanvas(scene.gameData);
        EXPECT_NEAR(renderer->frameBuffer.depth[400], heading.perp, 1e-9) << "yaw " << heading.yaw;
        EXPECT_EQ(pixel(400, heading.firstWallRow - 1), kUntouched) << "yaw " << heading.yaw;
        for (int y = heading.firstWallRow; y <= heading.lastWallRow; ++y) {
            ASSERT_NE(pixel(400, y), kUntouched) << "yaw " << heading.yaw << ", row " << y;
            ASSERT_EQ(pixel(400, y) >> 24, heading.halved ? 0x00u : 0xFFu) << "yaw " << heading.yaw << ", row " << y;
        }
        EXPECT_EQ(pixel(400, heading.lastWallRow + 1), kUntouched) << "yaw " << heading.yaw;
    }
}

TEST(KROWBRaycasterRenderer, ShadeScalesGreenAndBlueDropsRedAndDoesNotClamp) {
    struct ShadeCase {
        uint32_t c;
        double f;
        uint32_t expected;
    };
    const ShadeCase cases[] = {
        {0xFFFFFFFF, -0.001, 0xFF000000},  // any negative factor: opaque black
        {0x12345678, 0, 0xFF000000},
        {0x00FF8040, 0.5, 0xFF004020},  // red dropped, alpha set
        {0xFFFF0000, 1, 0xFF000000},    // pure red shows black
        {0x0000FF10, 1.5, 0xFF007E18},  // 255 * 1.5 = 382 wraps to 126
        {0xFF40C8F0, 0.11104166666666666, 0xFF00161A},
        {0xFF0000FF, 0.999, 0xFF0000FE},  // truncated, not rounded
    };
    for (const ShadeCase& shadeCase : cases) {
        EXPECT_EQ(KROWBRaycasterRenderer::shade(shadeCase.c, shadeCase.f), shadeCase.expected)
            << std::hex << shadeCase.c << " at " << shadeCase.f;
    }
}

TEST_F(KROWBRaycasterRendererTest, WallPixelsAreShadedByTheirHeightAndHalvedOnFacesCrossedAlongY) {
    struct WallCase {
        const char* name;
        double cameraX;  // world units; the camera stands at y = 288
        double yaw;
        uint32_t texel;
        uint32_t centre;  // canvas pixel (400, 300)
    };
    const WallCase cases[] = {
        {"side 0 at 1.5 cells", 288, 180, 0xFF40C8F0, 0xFF00161A},
        {"side 1 at 1.5 cells, halved, alpha 0", 288, 90, 0xFF40C8F0, 0x00000B0D},
        {"1/16 cell away: factor 2.67 wraps green and blue", 316, 0, 0xFF40C8F0, 0xFF001580},
        {"pure red on side 0 is black", 288, 180, 0xFFFF0000, 0xFF000000},
        {"pure red on side 1 is 0 and shows the canvas", 288, 90, 0xFFFF0000, kUntouched},
        {"a dark texel on side 1 shows the canvas", 288, 90, 0xFF000303, kUntouched},
    };
    int index = 0;
    for (const WallCase& wallCase : cases) {
        std::string texture = textureFile("flat" + std::to_string(index++) + ".png",
                                          makeTexture([&](int, int) { return wallCase.texel; }));
        RaycasterScene scene(wallCase.cameraX, 288, wallCase.yaw, texture);
        scene.setSolid(4, 2);  // 1.5 cells toward -y
        scene.setSolid(2, 4);  // 1.5 cells toward -x
        scene.setSolid(5, 4);  // 0.0625 cells ahead of the camera at x = 316
        renderOnUntouchedCanvas(scene.gameData);
        EXPECT_EQ(pixel(400, 300), wallCase.centre) << wallCase.name;
    }
}

TEST_F(KROWBRaycasterRendererTest, AColumnWhoseWallScaleDoesNotFit32BitsDrawsNothingButKeepsItsDepth) {
    std::string texture = textureFile("white.png", kWhite);
    // The camera stands on the face of the solid cell (4, 4), or closer to it
    // than 800 / 2^31 cell, looking at it.
    const double cellOffsets[] = {0, std::ldexp(1.0, -24)};
    for (double offset : cellOffsets) {
        RaycasterScene scene((5 + offset) * 64, 4.5 * 64, 180, texture);
        scene.setSolid(4, 4);
        renderOnUntouchedCanvas(scene.gameData);
        for (int x = 0; x < 800; ++x) {
            ASSERT_LT(renderer->frameBuffer.depth[x], 1e-7) << "column " << x;
        }
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                ASSERT_EQ(pixel(x, y), kUntouched) << "offset " << offset << " pixel " << x << ", " << y;
            }
        }
    }
}

TEST_F(KROWBRaycasterRendererTest, ACameraPressedAgainstAWallDrawsItDownEveryColumn) {
    // 1/4096 cell from the face: lineHeight about 3.3 million, where 32-bit
    // texture-row products would overflow.
    std::vector<uint32_t> texels = makeTexture(markedTexel);
    std::string texture = textureFile("marked.png", texels);
    RaycasterScene scene((5 + std::ldexp(1.0, -12)) * 64, 4.5 * 64, 180, texture);
    scene.setSolid(4, 4);
    renderOnUntouchedCanvas(scene.gameData);
    for (int x = 0; x < 800; ++x) {
        for (int y = 0; y < 599; ++y) {
            ASSERT_NE(pixel(x, y), kUntouched) << x << ", " << y;
        }
        ASSERT_EQ(pixel(x, 599), kUntouched) << "row 599 of column " << x;
    }
    expectCanvasShows(referenceFrame(viewOf(scene, texels, {})), "pressed against a wall");
}

namespace {

// Open ground everywhere inside the map, however large its declared size.
class OpenFieldRenderer : public KROWBRaycasterRenderer {
public:
    int32_t wallTextureIndexAt(int32_t, int32_t) override { return -1; }
};

}  // namespace

TEST_F(KROWBRaycasterRendererTest, FarWallsMatchThePlainPassWithTheirFirstTextureRowHeld) {
    std::vector<uint32_t> texels = makeTexture(markedTexel);
    std::string texture = textureFile("marked.png", texels);
    // 60 by 60 cells fit the renderer's per-frame cell table; 100 by 100 are
    // asked cell by cell.
    for (int32_t size : {60, 100}) {
        auto field = std::make_unique<OpenFieldRenderer>();
        field->ioSystem = system.get();
        field->initialize();
        RaycasterScene scene((size / 2.0 + 0.5) * 64, (size / 2.0 + 0.3) * 64, 20, texture);
        scene.map->width = size;
        scene.map->height = size;
        fillSurface(canvas(), kUntouched);
        field->render(scene.gameData);

        ReferenceView view = viewOf(scene, texels, {});
        view.isWall = [](int32_t, int32_t) { return false; };
        std::vector<double> depth;
        std::vector<uint32_t> frame = referenceFrame(view, &depth);
        int oddShortWalls = 0;
        for (int x = 0; x < 800; ++x) {
            int32_t lineHeight = static_cast<int32_t>(800 / depth[x]);
            oddShortWalls += lineHeight <= 31 && lineHeight % 2 == 1;
        }
        ASSERT_GT(oddShortWalls, 0) << "the scene must reach walls whose first row lies above texture row 0";
        expectCanvasShows(frame, "open field of " + std::to_string(size));
    }
}

TEST_F(KROWBRaycasterRendererTest, TheCeilingAndRowDrawEndAreNeverWrittenByTheWallPass) {
    std::string texture = textureFile("white.png", kWhite);
    RaycasterScene scene(150, 400, 33, texture);
    scene.setSolid(6, 2);
    scene.setSolid(3, 7);
    fillSurface(canvas(), kUntouched);
    renderer->render(scene.gameData);
    for (int x = 0; x < 800; ++x) {
        int32_t lineHeight = static_cast<int32_t>(800 / renderer->frameBuffer.depth[x]);
        int32_t drawStart = std::max(0, static_cast<int32_t>(300 - lineHeight * 0.5));
        int32_t drawEnd = std::min(599, static_cast<int32_t>(lineHeight * 0.5 + 300));
        for (int y = 0; y < drawStart; ++y) {
            ASSERT_EQ(pixel(x, y), kUntouched) << x << ", " << y;
        }
        ASSERT_EQ(pixel(x, drawEnd), kUntouched) << "row drawEnd of column " << x;
    }
}

// Tests of the sprite pass: rectangles, hiding behind walls and clipping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaycastPassFixture.h"
#include "RenderFixtures.h"

namespace {

struct Rectangle {
    int left, top, right, bottom;  // inclusive
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The sprite pass alone, from (4.5, 4.5) facing +x, over walls as far as the
// depth says.
class KROWBSpritePassTest : public ::testing::Test {
protected:
    std::unique_ptr<RaycastPasses> passes = makePasses();
    ReferenceView field = openField(4.5, 4.5, 0, {});

    void drawSprites(const std::vector<ReferenceSprite>& sprites, double depth = 100) {
        field.sprites = sprites;
        passes->setView(field);
        for (double& column : passes->frame.depth) {
            column = depth;
        }
        passes->sprites.draw(passes->view, passes->frame);
    }

    // Inside the rectangle the frame holds inside(x), elsewhere nothing.
    void expectOnly(const Rectangle& area, const std::function<uint32_t(int x)>& inside) {
        std::vector<uint32_t> frame = passes->takeFrame();
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                uint32_t expected = area.contains(x, y) ? inside(x) : 0u;
                ASSERT_EQ(frame[y * 800 + x], expected) << "word " << x << ", " << y;
            }
        }
    }
};

const std::vector<uint32_t> kGreen = makeTexture([](int, int) { return 0xFF00C800u; });
const std::vector<uint32_t> kHalfBlack = makeTexture([](int u, int) { return u < 32 ? 0xFF000000u : 0xFF10C8F0u; });

}  // namespace

TEST_F(KROWBSpritePassTest, TheTwoWorkedExamplesCoverTheirRectangles) {
    // Two cells ahead: transformY 2, height 300, 31 rows down, factor 0.
    drawSprites({{6.5, 4.5, &kGreen}});
    expectOnly({250, 181, 549, 480}, [](int) { return 0xFF000000u; });
    // One cell ahead: factor 0.375, height 600, 62 rows down, drawEndY held at
    // 599; the black texture columns below 32 are transparent.
    drawSprites({{5.5, 4.5, &kHalfBlack}});
    expectOnly({100, 62, 699, 598}, [](int x) { return x < 400 ? 0u : 0xFF004B5Au; });
}

TEST_F(KROWBSpritePassTest, ANearerWallHidesTheSpriteInItsColumnsOnly) {
    // Added, not assigned from a braced list: for that assignment GCC 14
    // reports an out-of-bounds copy inside the standard library (a false
    // positive of that compiler) that -Werror makes fatal.
    field.sprites.push_back({6.5, 4.5, &kGreen});
    passes->setView(field);
    // Walls nearer than the sprite's depth of 2 on the left half, exactly at
    // it in column 450, farther elsewhere.
    for (int x = 0; x < 800; ++x) {
        passes->frame.depth[x] = x < 400 ? 1.5 : x == 450 ? 2.0 : 2.5;
    }
    passes->sprites.draw(passes->view, passes->frame);
    expectOnly({400, 181, 549, 480}, [](int x) { return x == 450 ? 0u : 0xFF000000u; });
}

TEST_F(KROWBSpritePassTest, ColumnZeroAndTheScreenEdgesClipTheSprite) {
    // Centred on column 6 with half-width 150: columns 1 to 155.
    drawSprites({{6.5, 3.2, &kGreen}});
    expectOnly({1, 181, 155, 480}, [](int) { return 0xFF000000u; });
    // Beyond the right edge: columns up to 798 (drawEndX held at 799).
    drawSprites({{6.5, 5.8, &kGreen}});
    expectOnly({643, 181, 798, 480}, [](int) { return 0xFF000000u; });
}

TEST_F(KROWBSpritePassTest, SpritesBehindOrBesideTheCameraOrWithoutTextureDrawNothing) {
    drawSprites({{2.5, 4.5, &kGreen}, {4.5, 6.5, &kGreen}, {6.5, 4.5, nullptr}});
    expectOnly({0, 0, -1, -1}, [](int) { return 0u; });
}

TEST_F(KROWBSpritePassTest, TheNearerOfTwoSpritesIsDrawnOverTheFartherWhateverTheTableOrder) {
    const std::vector<uint32_t> blue = makeTexture([](int, int) { return 0xFF0000F0u; });
    for (bool nearFirst : {true, false}) {
        const ReferenceSprite nearSprite = {5.5, 4.5, &blue};  // 0xFF00005A at factor 0.375
        const ReferenceSprite farSprite = {6.5, 4.5, &kGreen};
        drawSprites(nearFirst ? std::vector<ReferenceSprite>{nearSprite, farSprite}
                              : std::vector<ReferenceSprite>{farSprite, nearSprite});
        expectOnly({100, 62, 699, 598}, [](int) { return 0xFF00005Au; });
    }
}

TEST_F(KROWBSpritePassTest, SpritesOfTheLevelMatchThePlainPassOverItsWalls) {
    const std::vector<uint32_t> tree = makeTexture([](int u, int v) {
        if ((u + v) % 5 == 0) return 0xFF000000u;
        return (u * 7 + v * 3) % 11 == 0 ? 0xFF000101u : 0xFF000000u | static_cast<uint32_t>(u * 1031 + v * 257);
    });
    for (double yaw : {-45.0, 10.0, 135.0, 200.0}) {
        ReferenceView level = openField(4, 4, yaw, {});
        level.isWall = [](int32_t x, int32_t y) { return x == 6 && y == 3; };
        for (int i = 0; i < 28; ++i) {
            level.sprites.push_back({0.6 + (i * 37 % 78) / 10.0, 0.6 + (i * 53 % 78) / 10.0, &tree});
        }
        level.sprites.push_back({4.05, 4.02, &tree});  // taller than the screen
        passes->setView(level);
        expectSameFrame(passes->drawFrame(), referenceFrame(level), "yaw " + std::to_string(yaw));
    }
}

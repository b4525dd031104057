// Tests of the raycaster's sprites: the table, shading and images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KROComponentKeys.h"
#include "RaycasterFixture.h"
#include "StdoutCapture.h"

namespace {

// A map whose null tile names no texture: walls and floor stay empty and only
// sprites are drawn, while the depth buffer still holds the walls.
const std::string kNoMapTexture;

struct Rectangle {
    int left, top, right, bottom;  // inclusive
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

}  // namespace

class KROWBRaycasterRendererSprites : public KROWBRaycasterRendererTest {
protected:
    std::string spriteFile(const std::string& name, uint32_t texel) {
        return textureFile(name, makeTexture([=](int, int) { return texel; }));
    }

    // Inside the rectangle the canvas shows inside(x), elsewhere it is untouched.
    void expectOnly(const Rectangle& area, const std::function<uint32_t(int x)>& inside) {
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                uint32_t expected = area.contains(x, y) ? inside(x) : kUntouched;
                ASSERT_EQ(pixel(x, y), expected) << "pixel " << x << ", " << y;
            }
        }
    }
};

TEST_F(KROWBRaycasterRendererSprites, ASpriteTwoCellsAheadIsAnOpaqueBlackSilhouette) {
    RaycasterScene scene(288, 288, 0, kNoMapTexture);
    scene.addSprite(6.5 * 64, 4.5 * 64, spriteFile("green.png", 0xFF00FF00));
    renderOnUntouchedCanvas(scene.gameData);
    // transformY 2: height 300, moved down 31 rows; factor (4 - 4) * 0.125 = 0.
    expectOnly({250, 181, 549, 480}, [](int) { return 0xFF000000u; });
}

TEST_F(KROWBRaycasterRendererSprites, ASpriteOneCellAheadIsShadedAndItsBlackTexelsAreTransparent) {
    // Texture columns 0 to 31 black with full alpha, the others one colour.
    std::string path =
        textureFile("half.png", makeTexture([](int u, int) { return u < 32 ? 0xFF000000u : 0xFF10C8F0u; }));
    RaycasterScene scene(288, 288, 0, kNoMapTexture);
    scene.addSprite(5.5 * 64, 4.5 * 64, path);
    renderOnUntouchedCanvas(scene.gameData);
    // Factor 0.375, height 600, moved down 62: rows 62 to 598 (drawEndY held
    // at 599), columns 100 to 699, of which 100 to 399 show texture columns
    // below 32.
    expectOnly({100, 62, 699, 598}, [](int x) { return x < 400 ? kUntouched : 0xFF004B5Au; });
}

TEST_F(KROWBRaycasterRendererSprites, SpritesBehindOrBesideTheCameraAreNotDrawn) {
    std::string path = spriteFile("green.png", 0xFF00FF00);
    RaycasterScene scene(288, 288, 0, kNoMapTexture);
    scene.addSprite(2.5 * 64, 4.5 * 64, path);  // behind: transformY -2
    scene.addSprite(4.5 * 64, 6.5 * 64, path);  // beside: transformY 0
    renderOnUntouchedCanvas(scene.gameData);
    expectOnly({0, 0, -1, -1}, [](int) { return 0u; });
}

TEST_F(KROWBRaycasterRendererSprites, ANearerWallHidesTheSpriteInItsColumnsOnly) {
    RaycasterScene scene(288, 288, 0, kNoMapTexture);
    // The tile (6, 4) covers the left half of a sprite at depth 3.
    scene.setSolid(6, 4);
    scene.addSprite(7.5 * 64, 5.5 * 64, spriteFile("green.png", 0xFF00FF00));
    renderOnUntouchedCanvas(scene.gameData);
    // transformY 3: height 200, moved down 20 rows, centred on column 602.
    int shown = 0;
    int hidden = 0;
    for (int x = 502; x < 702; ++x) {
        bool visible = renderer->frameBuffer.depth[x] > 3;
        (visible ? shown : hidden)++;
        for (int y = 220; y < 420; ++y) {
            ASSERT_EQ(pixel(x, y), visible ? 0xFF000000u : kUntouched) << x << ", " << y;
        }
    }
    EXPECT_GT(shown, 50);
    EXPECT_GT(hidden, 50);
    EXPECT_EQ(pixel(501, 300), kUntouched);
    EXPECT_EQ(pixel(702, 300), kUntouched);
}

TEST_F(KROWBRaycasterRendererSprites, ASpriteExactlyAtTheWallsDepthIsHidden) {
    RaycasterScene scene(288, 288, 0, kNoMapTexture);
    // On the border face x = 9: transformY 4.5, the depth of every column.
    scene.addSprite(9 * 64, 4.5 * 64, spriteFile("green.png", 0xFF00FF00));
    renderOnUntouchedCanvas(scene.gameData);
    ASSERT_EQ(renderer->frameBuffer.depth[400], 4.5);
    expectOnly({0, 0, -1, -1}, [](int) { return 0u; });
}

TEST_F(KROWBRaycasterRendererSprites, ColumnZeroNeverShowsASprite) {
    RaycasterScene scene(288, 288, 0, kNoMapTexture);
    // Centred on column 6 with half-width 150.
    scene.addSprite(6.5 * 64, 3.2 * 64, spriteFile("green.png", 0xFF00FF00));
    renderOnUntouchedCanvas(scene.gameData);
    expectOnly({1, 181, 155, 480}, [](int) { return 0xFF000000u; });
}

TEST_F(KROWBRaycasterRendererSprites, SpritesAtEqualDistanceAreDrawnInTheOrderTheCombSortLeaves) {
    std::string green = spriteFile("green.png", 0xFF00C800);  // 0xFF004B00 at factor 0.375
    std::string blue = spriteFile("blue.png", 0xFF0000F0);    // 0xFF00005A
    for (bool greenFirst : {true, false}) {
        RaycasterScene scene(288, 288, 0, kNoMapTexture);
        scene.addSprite(5.5 * 64, 4.5 * 64, greenFirst ? green : blue);
        scene.addSprite(5.5 * 64, 4.5 * 64, greenFirst ? blue : green);
        renderOnUntouchedCanvas(scene.gameData);
        // Distances {0, 1, 1}, the main character first: the first gap, 2,
        // swaps entries 0 and 2 and the equal pair is then left alone, so the
        // sprite added first is drawn last, over the other.
        EXPECT_EQ(pixel(400, 300), greenFirst ? 0xFF004B00u : 0xFF00005Au);
    }
}

TEST(KROWBRaycasterRenderer, SortSpritesIsACombSortWithItsOwnGapSequence) {
    struct SortCase {
        std::vector<double> distance;
        std::vector<int32_t> order;  // expected
    };
    // Equal distances are never swapped, yet the gaps move them past each
    // other: none of these is the order of a stable sort, and the last two
    // depend on gaps 9 and 10 becoming 11.
    const SortCase cases[] = {
        {{}, {}},
        {{1, 2}, {1, 0}},
        {{2, 2}, {0, 1}},
        {{1, 1, 2, 1}, {2, 1, 0, 3}},
        {{3, 2, 3, 2, 3, 3, 3, 3, 1, 2, 1, 3}, {0, 7, 2, 11, 4, 5, 6, 1, 3, 9, 10, 8}},
        {{1, 1, 1, 2, 2, 1, 2, 3, 1, 3, 1, 1, 3}, {9, 12, 7, 6, 3, 4, 0, 2, 8, 5, 10, 11, 1}},
    };
    for (const SortCase& sortCase : cases) {
        std::vector<double> distance = sortCase.distance;
        std::vector<int32_t> order(distance.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = static_cast<int32_t>(i);
        }
        KROWBRaycasterRenderer::sortSprites(order.data(), distance.data(), static_cast<int32_t>(order.size()));
        EXPECT_EQ(order, sortCase.order);
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(distance[i], sortCase.distance[order[i]]) << "distances travel with their indices";
        }
    }
}

TEST_F(KROWBRaycasterRendererSprites, EachSpritePathPointerIsLoadedOnceIntoTheNextSlot) {
    std::string path = spriteFile("tree.png", 0xFF00FF00);
    std::string laterPath = spriteFile("zombie.png", 0xFF0000FF);
    std::string treeText = path;
    RaycasterScene scene(288, 288, 0, kNoMapTexture);
    scene.addSpriteWithPointer(6 * 64, 4 * 64, treeText.c_str());
    scene.addSpriteWithPointer(7 * 64, 5 * 64, treeText.c_str());
    scene.addSprite(7 * 64, 3 * 64, path);  // the same text at another address

    std::string first = captureStdout([&] { renderer->render(scene.gameData); });
    EXPECT_EQ(first, "sprite loaded: " + path + "\nsprite loaded: " + path + "\n");
    EXPECT_EQ(renderer->lastSpriteTextureSlot, 1);
    EXPECT_EQ(renderer->spriteTextureSlots.at(treeText.c_str()), 0);
    EXPECT_EQ(renderer->spriteCount, 4);  // the main character counts, undrawn
    EXPECT_EQ(renderer->spriteTable[1].textureSlot, 0);
    EXPECT_EQ(renderer->spriteTable[2].textureSlot, 0);
    EXPECT_EQ(renderer->spriteTable[3].textureSlot, 1);
    EXPECT_EQ(renderer->spriteTable[3].x, 7.0);
    EXPECT_EQ(renderer->spriteTable[3].y, 3.0);
    EXPECT_EQ(renderer->spriteTextures[1], makeTexture([](int, int) { return 0xFF00FF00u; }));

    scene.addSprite(6 * 64, 6 * 64, laterPath);
    std::string second = captureStdout([&] { renderer->render(scene.gameData); });
    EXPECT_EQ(second, "sprite loaded: " + laterPath + "\n");
    EXPECT_EQ(renderer->spriteTable[4].textureSlot, 2);
    EXPECT_EQ(renderer->spriteTextures[2], makeTexture([](int, int) { return 0xFF0000FFu; }));
    EXPECT_EQ(renderer->spriteTextures[0], makeTexture([](int, int) { return 0xFF00FF00u; }));

    EXPECT_EQ(captureStdout([&] { renderer->render(scene.gameData); }), "");
    EXPECT_EQ(renderer->lastSpriteTextureSlot, 2);
}

TEST_F(KROWBRaycasterRendererSprites, AnObjectThatLosesItsSpriteOrItsPositionIsNoLongerDrawn) {
    for (const std::string& lost : {KROComponentKeySprite, KROComponentKey2DPosition}) {
        RaycasterScene scene(288, 288, 0, kNoMapTexture);
        auto object = scene.addSprite(6.5 * 64, 4.5 * 64, spriteFile("green.png", 0xFF00FF00));
        // A later object with a position keeps spriteCount beyond it.
        scene.gameData->getGameObjects()->addObject(makePositionedObject(100, 100));
        renderOnUntouchedCanvas(scene.gameData);
        ASSERT_EQ(pixel(400, 300), 0xFF000000u);
        object->removeComponent(lost);
        renderOnUntouchedCanvas(scene.gameData);
        EXPECT_EQ(renderer->spriteCount, 3) << lost;
        expectOnly({0, 0, -1, -1}, [](int) { return 0u; });
    }
}

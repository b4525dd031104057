// Tests of the texture column at a wall point that rounds to the next cell.
#include <gtest/gtest.h>

#include "KROWBGameMapTile.h"
#include "RaycasterFixture.h"

// The centre ray of this camera meets the map's border at the corner of the
// field, x = 9 just before y = 0, where posY + perp * rayDirY is a tiny
// negative number: wallX - floor(wallX) rounds up to exactly 1, the texture
// column would be 64, and mirrored for a ray along +x it would be -1, one word
// before the texture. The renderer holds the column at 63, mirrored to 0.
TEST_F(KROWBRaycasterRendererTest, AWallPointThatRoundsUpToTheNextCellDrawsTheLastTextureColumn) {
    // Green only in texture column 0, blue only in the others: every wall
    // pixel tells which side of the edge its texel came from.
    std::string texture =
        textureFile("edge.png", makeTexture([](int u, int) { return u == 0 ? 0xFF00FF00u : 0xFF0000FFu; }));
    RaycasterScene scene(2.292368324643564 * 64, 1.899710440622235e-06 * 64, 1.6227097105596227e-05, texture);
    // Walls only: no floor pixels in the column.
    scene.map->nullTile->floorMaterial = nullptr;
    renderOnUntouchedCanvas(scene.gameData);

    int wallRows = 0;
    for (int y = 0; y < 600; ++y) {
        uint32_t word = pixel(400, y);
        if (word == kUntouched) {
            continue;
        }
        ++wallRows;
        ASSERT_EQ(word & 0xFF, 0u) << "row " << y << " shows " << std::hex << word;
        ASSERT_NE(word & 0xFF00, 0u) << "row " << y << " shows " << std::hex << word;
    }
    // The corner is about 6.7 cells away: a slice of about 119 rows.
    EXPECT_GT(wallRows, 100);
}

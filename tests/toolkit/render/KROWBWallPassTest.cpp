// Tests of the wall pass: distances, texture columns and brightness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaycastPassFixture.h"
#include "RenderFixtures.h"

namespace {

const std::vector<uint32_t> kWhite = makeTexture([](int, int) { return 0xFFFFFFFFu; });

}  // namespace

TEST(KROWBWallPass, TheCentreColumnOfTheOpenFieldHitsTheBorderFourAndAHalfCellsAhead) {
    auto passes = makePasses();
    ReferenceView field = openField(4.5, 4.5, 0, kWhite);
    passes->setView(field);
    passes->walls.draw(passes->view, passes->frame);
    // perp 4.5, lineHeight 177: rows 211 to 387 at factor 177 / 600 * 0.125,
    // so the channels 255 become 9; row 388 stays for the floor pass to skip.
    EXPECT_EQ(passes->frame.depth[400], 4.5);
    EXPECT_EQ(passes->pixel(400, 210), 0u);
    for (int y = 211; y <= 387; ++y) {
        ASSERT_EQ(passes->pixel(400, y), 0xFF000909u) << "row " << y;
    }
    EXPECT_EQ(passes->pixel(400, 388), 0u);
    const KROWBWallColumn& column = passes->walls.columns()[400];
    EXPECT_EQ(column.floorFirstRow, 389);
    EXPECT_EQ(column.perp, 4.5);
    // Side 0 toward +x: the foot lies on the line x = 9.
    EXPECT_EQ(column.footX, 9.0);
    EXPECT_EQ(column.footY, 4.5);
    passes->takeFrame();
}

TEST(KROWBWallPass, NeighbouringSlicesOfOneTextureColumnAndHeightOnTwoFacesKeepTheirOwnBrightness) {
    // Columns 0 and 1 both read texture column 63 at line height 160, column
    // 0 on a face crossed along y (halved), column 1 on one crossed along x.
    auto passes = makePasses();
    const ReferenceView field = openField(4.0, 3.3, 0, kWhite);
    passes->setView(field);
    passes->walls.draw(passes->view, passes->frame);
    for (int x = 0; x <= 1; ++x) {
        ASSERT_EQ(static_cast<int32_t>(800 / passes->frame.depth[x]), 160) << "column " << x;
    }
    // Factor 160 / 600 * 0.125 turns 255 into 8; the y-face halves it to 4
    // and drops the alpha.
    for (int y = 220; y < 380; ++y) {
        ASSERT_EQ(passes->pixel(0, y), 0x00000404u) << "row " << y;
        ASSERT_EQ(passes->pixel(1, y), 0xFF000808u) << "row " << y;
    }
    passes->takeFrame();
}

TEST(KROWBWallPass, ATieBetweenTheTwoAxesCrossesTheYLineFirst) {
    // The centre ray runs exactly along (1, 1) from the middle of cell (4, 4),
    // so its next x and y lines are equally far on every step.
    struct TieCase {
        std::string name;
        int32_t wallX;
        int32_t wallY;
        double depth;
        uint32_t centre;  // pixel (400, 300), white texture at factor 1/3
    };
    const std::vector<TieCase> cases = {
        {"the cell across the y line, side 1, halved", 4, 5, 0.5, 0x002A2Au},
        {"the cell across the x line is never entered", 5, 4, 4.5, 0x000404u},
        {"the diagonal cell, entered across its x line, side 0", 5, 5, 0.5, 0xFF005555u},
    };
    for (const TieCase& tie : cases) {
        auto passes = makePasses();
        ReferenceView field = openField(4.5, 4.5, 0, kWhite);
        passes->setView(field);
        KROWBRaycastView& view = passes->view;
        view.dirX = 1;
        view.dirY = 1;
        view.planeX = -0.66;
        view.planeY = 0.66;
        view.walls[static_cast<size_t>(tie.wallY) * 9 + tie.wallX] = 0;
        passes->walls.draw(view, passes->frame);
        EXPECT_EQ(passes->frame.depth[400], tie.depth) << tie.name;
        EXPECT_EQ(passes->pixel(400, 300), tie.centre) << tie.name;
        passes->takeFrame();
    }
}

TEST(KROWBWallPass, WallsAndFloorMatchThePlainPassWordForWord) {
    const std::vector<uint32_t> marked =
        makeTexture([](int u, int v) { return 0xFF000000u | static_cast<uint32_t>(((v * 4) << 8) | (u * 4 + 3)); });
    struct Camera {
        double x;  // cells
        double y;
        double yaw;
    };
    // Exact ties in the grid walk, cell corners along the axes (some inside
    // the solid cell (4, 4)) and a wall pressed against the camera.
    const std::vector<Camera> cameras = {
        {70 / 64.0, 165 / 64.0, 0},
        {1.0, 198 / 64.0, 0},
        {76 / 64.0, 126 / 64.0, 0},
        {4, 4, 0},
        {4, 4, 90},
        {4, 4, 180},
        {4, 4, 270},
        {4, 4, -45},
        {4, 4, 135},
        {1.1, 7.8, 200},
        {5 + 1 / 4096.0, 4.5, 180},
    };
    const std::vector<std::pair<int32_t, int32_t>> solids = {{2, 2}, {6, 3}, {3, 6}, {5, 5}, {7, 7}, {4, 1}, {4, 4}};
    for (const Camera& camera : cameras) {
        ReferenceView field = openField(camera.x, camera.y, camera.yaw, marked);
        field.isWall = [&](int32_t x, int32_t y) {
            for (auto [solidX, solidY] : solids) {
                if (x == solidX && y == solidY) {
                    return true;
                }
            }
            return false;
        };
        auto passes = makePasses();
        passes->setView(field);
        passes->drawWallsAndFloor();
        std::vector<double> depth;
        std::vector<uint32_t> expected = referenceFrame(field, &depth);
        for (int x = 0; x < 800; ++x) {
            ASSERT_EQ(passes->frame.depth[x], depth[x]) << "column " << x;
        }
        expectSameFrame(passes->takeFrame(), expected,
                        "camera " + std::to_string(camera.x) + ", " + std::to_string(camera.y) + ", yaw " +
                            std::to_string(camera.yaw));
    }
}

TEST(KROWBWallPass, AnEmptyTextureSlotDrawsNoWallButStillMeasuresTheDepth) {
    auto passes = makePasses();
    ReferenceView field = openField(4.5, 4.5, 0, {});
    passes->setView(field);
    passes->drawWallsAndFloor();
    EXPECT_EQ(passes->frame.depth[400], 4.5);
    std::vector<uint32_t> frame = passes->takeFrame();
    for (uint32_t word : frame) {
        ASSERT_EQ(word, 0u);
    }
}

TEST(KROWBWallPass, EverySliceHeightFromTallerThanTheScreenToNothingMatchesThePlainPass) {
    // Looking down a corridor three cells wide and 1500 long, close beside
    // one side: that side's slices shrink from taller than the screen at the
    // left edge, the other side's grow from the centre, a row or two at a
    // time, and the far end is less than a row high.
    const std::vector<uint32_t> marked =
        makeTexture([](int u, int v) { return 0xFF000000u | static_cast<uint32_t>(((v * 4 + 1) << 8) | (u * 4 + 3)); });
    ReferenceView field = openField(500, 0.4, 0, marked);
    field.width = 2000;
    field.height = 3;
    auto passes = makePasses();
    passes->setView(field);
    passes->drawWallsAndFloor();
    std::vector<double> depth;
    std::vector<uint32_t> expected = referenceFrame(field, &depth);
    std::vector<bool> heightSeen(601, false);
    for (int x = 0; x < 800; ++x) {
        ASSERT_EQ(passes->frame.depth[x], depth[x]) << "column " << x;
        heightSeen[std::min(600, static_cast<int>(800 / depth[x]))] = true;
    }
    ASSERT_TRUE(heightSeen[600]) << "a slice taller than the screen";
    ASSERT_TRUE(heightSeen[0]) << "a slice of height 0";
    for (int height = 1; height <= 64; ++height) {
        ASSERT_TRUE(heightSeen[height]) << "a slice of height " << height;
    }
    expectSameFrame(passes->takeFrame(), expected, "down the corridor");
}

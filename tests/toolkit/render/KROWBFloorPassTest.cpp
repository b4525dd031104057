// Tests of the floor pass: where the floor starts, vector and portable rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaycastPassFixture.h"
#include "RenderFixtures.h"
#include "ScrambledTexel.h"

// Draws walls and floor for small test fields and checks single words or whole frames of the
// result. A test builds texels, puts them into a field, hands the field to setView and only then
// calls drawWallsAndFloor; changes to the passes' own view come after setView. The vectorRows flag
// picks which of two row loops draws the floor, and both must give the same words. takeFrame hands
// out the drawn words.
TEST(KROWBFloorPass, TheFloorBelowTheCentreColumnStartsOneRowBelowTheWall) {
    const std::vector<uint32_t> white = makeTexture([](int, int) { return 0xFFFFFFFFu; });
    auto passes = makePasses();
    ReferenceView field = openField(4.5, 4.5, 0, white);
    passes->setView(field);
    passes->drawWallsAndFloor();
    // An undrawn word is 0 and a floor word shaded to black is 0xFF000000, so the alpha byte alone
    // shows where the floor begins.
    EXPECT_EQ(passes->pixel(400, 388), 0u);
    // Up to row 400 the distance is 4 or more: opaque black.
    for (int y = 389; y <= 400; ++y) {
        ASSERT_EQ(passes->pixel(400, y), 0xFF000000u) << "row " << y;
    }
    // Row 599: distance 800 / 598, factor (4 - 800 / 598) / 8 on the halved
    // channel 127.
    EXPECT_EQ(passes->pixel(400, 599), 0xFF002A2Au);
    passes->takeFrame();
}

// One field is drawn with each row loop and also computed by referenceFrame. Comparing the two
// loops with each other and with the reference tells an error in one loop from an error common to
// both.
TEST(KROWBFloorPass, ThePortableRowsGiveTheVectorRowsWordForWord) {
    const std::vector<uint32_t> scrambled = makeTexture([](int u, int v) { return scrambledTexel(u, v, 7); });
    struct Camera {
        double x;  // cells
        double y;
        double yaw;
    };
    // The positions include a cell corner (4, 4) and points 0.03 cells from a cell edge, such as
    // 7.97 and 1.03; the headings include negative ones and one just short of a full turn.
    const std::vector<Camera> cameras = {{4, 4, -45},    {1.1, 7.8, 200},  {7.97, 1.1, -100.25}, {1.03, 1.03, 45},
                                         {4.5, 4.5, 0},  {2.3, 6.1, 37.5}, {4.7, 3.2, 271.3},    {0.2, 0.2, 10},
                                         {8.9, 8.9, 90}, {4, 4, 359.99}};
    for (const Camera& camera : cameras) {
        const std::string name =
            std::to_string(camera.x) + ", " + std::to_string(camera.y) + ", yaw " + std::to_string(camera.yaw);
        ReferenceView field = openField(camera.x, camera.y, camera.yaw, scrambled);
        // The two extra walls must be set before referenceFrame and setView read the field, or the
        // expected and the drawn frames would show different maps.
        field.isWall = [](int32_t x, int32_t y) { return (x == 6 && y == 3) || (x == 3 && y == 6); };
        const std::vector<uint32_t> expected = referenceFrame(field);
        auto passes = makePasses();
        passes->setView(field);
        passes->drawWallsAndFloor();
        const std::vector<uint32_t> vector = passes->takeFrame();
        passes->floor.vectorRows = false;
        passes->drawWallsAndFloor();
        const std::vector<uint32_t> portable = passes->takeFrame();
        int shadedFloor = 0;
        // Counting starts at row 401 because the floor is black up to row 400. The 199 rows hold
        // 159200 pixels, and over 100000 must have green or blue in them, since two black frames
        // would match without proving anything about the shading.
        for (int y = 401; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                shadedFloor += (portable[y * 800 + x] & 0xFFFF) != 0;
            }
        }
        ASSERT_GT(shadedFloor, 100000) << name << ": the frame must show shaded floor rows";
        expectSameFrame(portable, vector, "portable against vector rows, " + name);
        expectSameFrame(portable, expected, "portable rows against the plain pass, " + name);
    }
}

TEST(KROWBFloorPass, ColumnsWhoseSlotHasNoFloorTextureKeepTheirWords) {
    const std::vector<uint32_t> white = makeTexture([](int, int) { return 0xFFFFFFFFu; });
    auto passes = makePasses();
    ReferenceView field = openField(4.5, 4.5, 0, white);
    field.floor.clear();
    passes->setView(field);
    passes->drawWallsAndFloor();
    // These are the rows in which the first test, from the same camera, finds floor words. Without
    // a floor texture they must stay 0, not turn opaque black.
    for (int y = 389; y < 600; ++y) {
        ASSERT_EQ(passes->pixel(400, y), 0u) << "row " << y;
    }
    passes->takeFrame();
}

TEST(KROWBFloorPass, EachColumnReadsTheFloorTextureOfItsOwnSlotOnBothRowPaths) {
    // Slot 0 white, slot 1 pure green: a floor pixel of slot 1 has no blue.
    const std::vector<uint32_t> white = makeTexture([](int, int) { return 0xFFFFFFFFu; });
    const std::vector<uint32_t> green = makeTexture([](int, int) { return 0xFF00FF00u; });
    auto passes = makePasses();
    const ReferenceView field = openField(2.5, 4.5, 0, white);
    passes->setView(field);
    for (int32_t y = 0; y <= 4; ++y) {
        // Wall cells are stored row by row, and the value 1 makes the cell at x = 7 use texture
        // slot 1 in rows 0 to 4 only, so a single frame has columns of both slots.
        passes->view.walls[y * passes->view.mapWidth + 7] = 1;
    }
    passes->view.wallTexels[1] = green.data();
    // The view keeps a bare pointer to the texels, so green has to live until the last draw.
    passes->view.floorTexels[1] = green.data();
    for (const bool vectorRows : {true, false}) {
        const std::string rows = vectorRows ? "vector rows" : "portable rows";
        passes->floor.vectorRows = vectorRows;
        passes->drawWallsAndFloor();
        // Column 100 looks toward -y and meets the slot 1 wall at x = 7.
        ASSERT_EQ(passes->walls.columns()[100].textureSlot, 1) << rows;
        // Row 590 is near the camera: distance 800 / 580, factor about 0.33, so a full green
        // channel, halved to 127, cannot shade down to 0.
        const uint32_t pixel = passes->pixel(100, 590);
        EXPECT_EQ(pixel & 0xFF, 0u) << rows << ": " << std::hex << pixel;
        EXPECT_NE(pixel & 0xFF00, 0u) << rows << ": " << std::hex << pixel;
        passes->takeFrame();
    }
}

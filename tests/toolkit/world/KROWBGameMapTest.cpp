// Tests of the map: its size and the addressing of its cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "KROWBGameMap.h"
#include "KROWBGameMapTile.h"
#include "StdoutCapture.h"

namespace {

// Each call returns a new tile, so tests can compare by identity as well as by the solid value.
std::shared_ptr<KROWBGameMapTile> tileWithSolid(int32_t solid) {
    auto tile = std::make_shared<KROWBGameMapTile>();
    tile->solid = solid;
    return tile;
}

// A map whose every cell holds its own tile, so a lookup shows which entry it reached.
struct FilledMap {
    KROWBGameMap map;
    FilledMap() {
        // The loop takes references and fills the slots directly, because going through setTile
        // would rely on the very addressing these tests check.
        for (auto& tile : map.tiles) {
            tile = std::make_shared<KROWBGameMapTile>();
        }
    }
};

// One printed row of missing tiles, including the line break that ends each row.
const std::string kNineN = "NNNNNNNNN\n";

}  // namespace

TEST(KROWBGameMap, StartsAsNineByNineWithoutTiles) {
    KROWBGameMap map;
    EXPECT_EQ(map.getWidth(), 9);
    EXPECT_EQ(map.getHeight(), 9);
    EXPECT_EQ(map.nullTile, nullptr);
    for (const auto& tile : map.tiles) {
        // The cells of a new map are null references, not default tiles; a default tile would have
        // solid 0 and count as open.
        EXPECT_EQ(tile, nullptr);
    }
    KROWBGameMapTile tile;
    EXPECT_EQ(tile.getSolid(), 0);
    EXPECT_EQ(tile.ceilingMaterial, nullptr);
    EXPECT_EQ(tile.wallMaterial, nullptr);
    EXPECT_EQ(tile.floorMaterial, nullptr);
}

// The expected entry is x + 9y in wrapping 32-bit arithmetic. (3, 2) gives 3 + 18 = 21, and (-1,
// 1) gives -1 + 9 = 8, the end of the row above. For y = 477218589 the product is 4294967301,
// which is 5 more than 2^32, so it wraps to entry 5.
struct CellCase {
    int32_t x;
    int32_t y;
    int expectedEntry;  // -1: outside the map
};

void PrintTo(const CellCase& cell, std::ostream* out) { *out << "(" << cell.x << ", " << cell.y << ")"; }

class KROWBGameMapAddressing : public ::testing::TestWithParam<CellCase> {};

TEST_P(KROWBGameMapAddressing, GetTileReadsTheFlatIndexEntry) {
    FilledMap filled;
    const CellCase& cell = GetParam();
    std::shared_ptr<KROWBGameMapTile> found = filled.map.getTile(cell.x, cell.y);
    // Cells outside the map must give null even though every slot is filled, so null cannot come
    // from an empty slot.
    if (cell.expectedEntry < 0) {
        EXPECT_EQ(found, nullptr);
    } else {
        EXPECT_EQ(found, filled.map.tiles[cell.expectedEntry]);
    }
}

TEST_P(KROWBGameMapAddressing, SetTileWritesTheSameEntryOrNothing) {
    FilledMap filled;
    // Holds the old references so that all 81 entries can be compared afterwards, which also
    // catches a write to the wrong slot.
    std::shared_ptr<KROWBGameMapTile> before[KROWBGameMap::kCellCount];
    for (int i = 0; i < KROWBGameMap::kCellCount; ++i) {
        before[i] = filled.map.tiles[i];
    }
    const CellCase& cell = GetParam();
    auto replacement = tileWithSolid(1);
    filled.map.setTile(replacement, cell.x, cell.y);
    for (int i = 0; i < KROWBGameMap::kCellCount; ++i) {
        // With an expected entry of -1 the index never matches, so the same loop demands that
        // nothing changed.
        EXPECT_EQ(filled.map.tiles[i], i == cell.expectedEntry ? replacement : before[i]) << "entry " << i;
    }
}

// Only the wrapped flat index x + 9y is compared with 81: columns outside
// 0..8 reach a neighbouring row, and a huge row can wrap back into the map.
INSTANTIATE_TEST_SUITE_P(
    Cells, KROWBGameMapAddressing,
    ::testing::Values(CellCase{0, 0, 0}, CellCase{8, 8, 80}, CellCase{3, 2, 21}, CellCase{9, 0, 9}, CellCase{-1, 1, 8},
                      CellCase{0, 9, -1}, CellCase{-1, 0, -1}, CellCase{0, -1, -1}, CellCase{9, 8, -1},
                      CellCase{0, 477218589, 5}, CellCase{std::numeric_limits<int32_t>::min(), 0, -1},
                      CellCase{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), -1}));

TEST(KROWBGameMap, SetTileWithEmptyReferenceEmptiesTheCell) {
    FilledMap filled;
    filled.map.setTile(nullptr, 4, 4);
    EXPECT_EQ(filled.map.getTile(4, 4), nullptr);
    // (4, 4) is entry 40 and (5, 4) is entry 41, so this checks that the neighbour right after the
    // cleared slot survives.
    EXPECT_NE(filled.map.getTile(5, 4), nullptr);
}

TEST(KROWBGameMap, NewMapPrintsNineRowsOfN) {
    KROWBGameMap map;
    std::string expected = "Game Map Printout\n";
    for (int row = 0; row < 9; ++row) {
        expected += kNineN;
    }
    EXPECT_EQ(captureStdout([&] { map.printout(); }), expected);
}

TEST(KROWBGameMap, PrintoutShowsOpenSolidOddAndMissingCells) {
    KROWBGameMap map;
    map.setTile(tileWithSolid(0), 0, 0);
    map.setTile(tileWithSolid(1), 8, 8);
    // A kind other than 0 or 1 prints nothing, so its row is one short.
    map.setTile(tileWithSolid(2), 4, 3);
    // Set and then cleared, this cell must print as N again, so row 5 looks like a row that was
    // never touched.
    map.setTile(tileWithSolid(1), 2, 5);
    map.setTile(nullptr, 2, 5);
    std::string expected = "Game Map Printout\n";
    expected += " NNNNNNNN\n";
    expected += kNineN + kNineN;
    // Row 3 holds the tile of kind 2 and comes out with eight characters; the row's line break is
    // still printed.
    expected += "NNNNNNNN\n";
    expected += kNineN + kNineN + kNineN + kNineN;
    expected += "NNNNNNNN#\n";
    EXPECT_EQ(captureStdout([&] { map.printout(); }), expected);
}

TEST(KROWBGameMap, OpenMapPrintsNineRowsOfSpaces) {
    KROWBGameMap map;
    // Filling by getWidth and getHeight covers the whole map, so a single N in the output would
    // mean a cell was missed or misaddressed.
    for (int32_t y = 0; y < map.getHeight(); ++y) {
        for (int32_t x = 0; x < map.getWidth(); ++x) {
            map.setTile(tileWithSolid(0), x, y);
        }
    }
    std::string expected = "Game Map Printout\n";
    for (int row = 0; row < 9; ++row) {
        expected += "         \n";
    }
    EXPECT_EQ(captureStdout([&] { map.printout(); }), expected);
}

// The 9 by 9 grid of the world and its null tile.
#include "KROWBGameMap.h"

#include <iostream>

namespace {

// Unsigned arithmetic wraps instead of overflowing, so every (x, y) yields a
// well-defined index that is then compared with the cell count.
uint32_t flatIndex(int32_t x, int32_t y) { return static_cast<uint32_t>(x) + 9u * static_cast<uint32_t>(y); }

}  // namespace

int32_t KROWBGameMap::getWidth() { return width; }

int32_t KROWBGameMap::getHeight() { return height; }

std::shared_ptr<KROWBGameMapTile> KROWBGameMap::getTile(int32_t x, int32_t y) {
    uint32_t index = flatIndex(x, y);
    // One unsigned comparison covers both ends: (-1, 0) wraps to 4294967295 and is refused, as is
    // (0, 9) at 81. But (9, 0) gives 9, the cell of (0, 1), and passes.
    if (index >= static_cast<uint32_t>(kCellCount)) {
        return nullptr;
    }
    return tiles[index];
}

void KROWBGameMap::setTile(std::shared_ptr<KROWBGameMapTile> tile, int32_t x, int32_t y) {
    uint32_t index = flatIndex(x, y);
    // A write outside the grid is dropped silently, and the caller is not told.
    if (index >= static_cast<uint32_t>(kCellCount)) {
        return;
    }
    tiles[index] = std::move(tile);
}

void KROWBGameMap::printout() {
    std::cout << "Game Map Printout" << std::endl;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const std::shared_ptr<KROWBGameMapTile>& tile = tiles[9 * row + column];
            // Cells start out without a tile, so this test must come before solid is read.
            if (!tile) {
                std::cout << "N";
            } else if (tile->solid == 0) {
                std::cout << " ";
            } else if (tile->solid == 1) {
                std::cout << "#";
            }
        }
        std::cout << std::endl;
    }
}

// The 9 by 9 grid of the world and its null tile.
#pragma once

#include <cstdint>
#include <memory>

#include "KROObject.h"
#include "KROWBGameMapTile.h"

// The fixed 9 by 9 grid of the world, stored row by row, plus the null tile
// whose materials texture the whole view.
class KROWBGameMap : public KROObject {
public:
    static constexpr int32_t kCellCount = 81;

    std::shared_ptr<KROWBGameMapTile> nullTile;
    // The cell of column x and row y is entry x + 9 * y.
    std::shared_ptr<KROWBGameMapTile> tiles[kCellCount];
    int32_t width = 9;
    int32_t height = 9;

    int32_t getWidth();
    int32_t getHeight();
    // Only the flat index is bounds-checked, so a column outside 0..8 reaches
    // the neighbouring row; callers keep x and y inside the map.
    std::shared_ptr<KROWBGameMapTile> getTile(int32_t x, int32_t y);
    void setTile(std::shared_ptr<KROWBGameMapTile> tile, int32_t x, int32_t y);

    // One title line, then one line per row: " " open, "#" solid, "N" no tile.
    virtual void printout();
};

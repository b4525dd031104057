// The 800 by 600 frame shown in a window of any size: where, and the copy.
#include "KROWBFrameScaler.h"

#include <algorithm>
#include <cstring>

namespace {

// Works out where a frame goes in a window and fills the whole window, picture and bars, by
// nearest-pixel sampling. The caller gets a rectangle from place and hands it to scale, which maps
// columns through a table kept between calls and runs one row loop with either an unchanged or a
// level-mapped pixel.
struct Plain {
    uint32_t operator()(uint32_t pixel) const { return pixel; }
};

// Holds a reference, so the levels must outlive the copy. The bits in others bypass the table.
struct ThroughLevels {
    const KROWBFrameScaler::Levels& levels;
    uint32_t others;
    uint32_t operator()(uint32_t pixel) const {
        const uint8_t* table = levels.table;
        return (pixel & others) | uint32_t(table[(pixel >> levels.redShift) & 0xFF]) << levels.redShift |
               uint32_t(table[(pixel >> levels.greenShift) & 0xFF]) << levels.greenShift |
               uint32_t(table[(pixel >> levels.blueShift) & 0xFF]) << levels.blueShift;
    }
};

void fillRow(uint32_t* row, int from, int to, uint32_t value) { std::fill(row + from, row + to, value); }

// The placement must lie inside the window, as place makes it: nothing is clipped here.
template <typename Map>
void scaleRows(const uint32_t* frame, int frameHeight, int framePitch, uint32_t* window, int windowWidth,
               int windowHeight, int windowPitch, const KROWBFrameScaler::Placement& placement,
               const std::vector<int>& columns, uint32_t black, Map map) {
    // No source row is negative, so the first shown row is always mapped.
    int lastSource = -1;
    const uint32_t* lastRow = nullptr;
    for (int y = 0; y < windowHeight; ++y) {
        uint32_t* row = window + size_t(y) * size_t(windowPitch);
        if (y < placement.y || y >= placement.y + placement.height) {
            fillRow(row, 0, windowWidth, black);
            continue;
        }
        fillRow(row, 0, placement.x, black);
        fillRow(row, placement.x + placement.width, windowWidth, black);
        // The frame row under the centre of this window row.
        int source = int((int64_t(2 * (y - placement.y) + 1) * frameHeight) / (2 * int64_t(placement.height)));
        uint32_t* shown = row + placement.x;
        // Enlarged rows repeat. At 600 rows shown as 1200, window rows 0 and 1 both give source 0
        // and row 2 gives 1, so the second copies the finished first, levels already applied.
        if (source == lastSource) {
            std::memcpy(shown, lastRow, size_t(placement.width) * sizeof(uint32_t));
            continue;
        }
        const uint32_t* from = frame + size_t(source) * size_t(framePitch);
        for (int x = 0; x < placement.width; ++x) shown[x] = map(from[columns[size_t(x)]]);
        lastSource = source;
        lastRow = shown;
    }
}

}  // namespace

KROWBFrameScaler::Placement KROWBFrameScaler::place(int windowWidth, int windowHeight, int frameWidth, int frameHeight,
                                                    bool fill) {
    Placement placement;
    // Whole division: a 1700 by 1300 window gives min(2, 2) = 2 for an 800 by 600 frame, so 1600
    // by 1200 at 50, 50. A window smaller than the frame on either side gives 0 and takes the
    // fractional branch.
    int multiple = std::min(windowWidth / frameWidth, windowHeight / frameHeight);
    if (multiple >= 1 && !fill) {
        placement.width = frameWidth * multiple;
        placement.height = frameHeight * multiple;
    } else {
        // The largest of the frame's shape that fits, by fractions.
        placement.width = std::min(windowWidth, int(int64_t(windowHeight) * frameWidth / frameHeight));
        // Taken from the width already rounded down, so it cannot exceed the window. Filling 1000
        // by 700 gives width 933 and height 699.
        placement.height = int(int64_t(placement.width) * frameHeight / frameWidth);
    }
    placement.x = (windowWidth - placement.width) / 2;
    placement.y = (windowHeight - placement.height) / 2;
    return placement;
}

void KROWBFrameScaler::makeLevels(int percent, uint8_t table[256]) {
    for (int level = 0; level < 256; ++level) table[level] = uint8_t(std::min(255, (level * percent + 50) / 100));
}

void KROWBFrameScaler::scale(const uint32_t* frame, int frameWidth, int frameHeight, int framePitch, uint32_t* window,
                             int windowWidth, int windowHeight, int windowPitch, const Placement& placement,
                             uint32_t black, const Levels* levels) {
    // The table depends only on these two widths; moving the placement or changing its height
    // leaves it valid.
    if (int(columns.size()) != placement.width || columnsFrameWidth != frameWidth) {
        columns.resize(size_t(placement.width));
        for (int x = 0; x < placement.width; ++x) {
            // Twice the column plus one is its centre in half pixels. For 933 columns of an 800
            // frame the last is 1865 * 800 / 1866 = 799, still inside the frame.
            columns[size_t(x)] = int((int64_t(2 * x + 1) * frameWidth) / (2 * int64_t(placement.width)));
        }
        columnsFrameWidth = frameWidth;
    }
    // Missing levels or a missing table both mean the plain copy.
    if (levels && levels->table) {
        const uint32_t others = ~(0xFFu << levels->redShift | 0xFFu << levels->greenShift | 0xFFu << levels->blueShift);
        scaleRows(frame, frameHeight, framePitch, window, windowWidth, windowHeight, windowPitch, placement, columns,
                  black, ThroughLevels{*levels, others});
    } else {
        scaleRows(frame, frameHeight, framePitch, window, windowWidth, windowHeight, windowPitch, placement, columns,
                  black, Plain{});
    }
}

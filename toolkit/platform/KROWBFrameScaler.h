// The 800 by 600 frame shown in a window of any size: where, and the copy.
#pragma once

#include <cstdint>
#include <vector>

// Shows the frame in a window of another size: at the largest size that
// keeps its shape, by a whole multiple when the window has room for one, so
// that every frame pixel is a square of window pixels; "fill" scales by
// fractions too, to the largest that fits. Each window pixel is the frame
// pixel under its centre; the window outside the frame is black.
class KROWBFrameScaler {
public:
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Placement& other) const {
            return x == other.x && y == other.y && width == other.width && height == other.height;
        }
    };
    // Where the frame goes: centred, the rest left over on both sides.
    static Placement place(int windowWidth, int windowHeight, int frameWidth, int frameHeight, bool fill);

    // Each colour channel of the frame through one table of 256 levels on the
    // way; the channels sit at these shifts, anything else in a pixel goes
    // over as it is.
    struct Levels {
        const uint8_t* table = nullptr;
        uint8_t redShift = 16;
        uint8_t greenShift = 8;
        uint8_t blueShift = 0;
    };

    // The table of a brightness in percent: each level scaled, rounded and
    // held at 255.
    static void makeLevels(int percent, uint8_t table[256]);

    // Pitches in pixels. Without levels the pixels go over as drawn.
    void scale(const uint32_t* frame, int frameWidth, int frameHeight, int framePitch, uint32_t* window,
               int windowWidth, int windowHeight, int windowPitch, const Placement& placement, uint32_t black,
               const Levels* levels);

private:
    // For each column of the placement, its frame column; made again when
    // the placement or the frame changes.
    std::vector<int> columns;
    int columnsFrameWidth = 0;
};

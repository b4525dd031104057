// The frame copied onto the window brighter or darker.
#pragma once

#include <cstdint>

struct SDL_Surface;

// Copies a 32-bit frame onto a window surface of the same size and layout
// with each colour channel scaled by a percentage, rounded and held at 255;
// whatever else a pixel holds goes over unchanged.
class KROWBBrightnessCopy {
public:
    explicit KROWBBrightnessCopy(int percent);

    uint8_t level(uint8_t channel) const { return levels[channel]; }
    void copy(SDL_Surface* frame, SDL_Surface* window) const;

private:
    uint8_t levels[256];
};

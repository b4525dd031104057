// PNG samples of any colour type and bit depth into 8-bit RGBA.
#pragma once

#include <cstddef>
#include <cstdint>

// Turns reconstructed PNG samples of any colour type and bit depth into 8-bit
// RGBA: palette lookup, grey expansion, colour-key transparency and 16-bit
// samples cut to their high byte.
class KROWBPngPixelConverter {
public:
    unsigned colourType = 0;
    unsigned bitDepth = 8;

    // The colour key from tRNS, at full sample depth; grey keys set all three.
    bool hasKey = false;
    uint16_t keyRed = 0;
    uint16_t keyGreen = 0;
    uint16_t keyBlue = 0;

    // RGBA per entry.
    unsigned char palette[256 * 4];
    unsigned paletteSize = 0;

    // Converts `count` pixels of one reconstructed scanline to RGBA, writing
    // pixel i at destination + i * destinationStep. Returns 0 or the code for a
    // palette index beyond the palette.
    int convertRow(const unsigned char* row, size_t count, unsigned char* destination, size_t destinationStep) const;
};

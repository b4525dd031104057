// The reverse of the PNG scanline filters.
#pragma once

#include <cstddef>

// Reverses the PNG scanline filters (None, Sub, Up, Average, Paeth).
class KROWBPngUnfilter {
public:
    // Reconstructs `rows` scanlines. Scanline i starts at source + i * (rowBytes + 1)
    // with its filter type byte; its reconstructed bytes go to
    // destination + i * destinationStride, where the row above is read back
    // from. Destination may be source + 1 with stride rowBytes + 1 (in place).
    // `pixelBytes` is the byte distance to the corresponding byte on the left.
    // Returns 0 or the code for a filter type above 4.
    static int unfilterRows(const unsigned char* source, size_t rowBytes, size_t rows, size_t pixelBytes,
                            unsigned char* destination, size_t destinationStride);
};

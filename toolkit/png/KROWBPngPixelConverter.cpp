// PNG samples of any colour type and bit depth into 8-bit RGBA.
#include "KROWBPngPixelConverter.h"

#include "KROWBPngError.h"

namespace {

// Samples are packed from the high bits of each byte down. Depths 1, 2 and 4 divide 8, so no
// sample straddles two bytes. For index 5 at depth 2, bit is 10: byte 1, shift 8 - 2 - 2 = 4, mask
// 3.
inline unsigned lowDepthSample(const unsigned char* row, size_t index, unsigned depth) {
    size_t bit = index * depth;
    unsigned shift = 8 - depth - unsigned(bit & 7);
    return (row[bit >> 3] >> shift) & ((1u << depth) - 1);
}

// PNG stores 16-bit samples high byte first.
inline unsigned sample16(const unsigned char* at) { return (unsigned(at[0]) << 8) | at[1]; }

inline void put(unsigned char* out, unsigned red, unsigned green, unsigned blue, unsigned alpha) {
    out[0] = (unsigned char)red;
    out[1] = (unsigned char)green;
    out[2] = (unsigned char)blue;
    out[3] = (unsigned char)alpha;
}

}  // namespace

// Choosing the layout outside the loops keeps that switch out of the per-pixel work. Only a
// palette index can fail, and the pixels before the bad one have then already been written. Four
// bytes are written per pixel; with a larger destinationStep the bytes between are left untouched.
int KROWBPngPixelConverter::convertRow(const unsigned char* row, size_t count, unsigned char* destination,
                                       size_t destinationStep) const {
    unsigned char* out = destination;
    switch (colourType) {
        case 0:
            if (bitDepth < 8) {
                unsigned maximum = (1u << bitDepth) - 1;
                for (size_t i = 0; i < count; ++i, out += destinationStep) {
                    unsigned value = lowDepthSample(row, i, bitDepth);
                    // The maximum is 1, 3 or 15, each a divisor of 255, so the scaling is exact:
                    // at depth 2, value 2 becomes 170 and 3 becomes 255.
                    unsigned grey = value * 255 / maximum;
                    // The key is compared with the raw sample, not the expanded grey, because it
                    // is held at the image's own depth.
                    put(out, grey, grey, grey, hasKey && value == keyRed ? 0 : 255);
                }
            } else if (bitDepth == 8) {
                for (size_t i = 0; i < count; ++i, out += destinationStep) {
                    unsigned value = row[i];
                    put(out, value, value, value, hasKey && value == keyRed ? 0 : 255);
                }
            } else {
                for (size_t i = 0; i < count; ++i, out += destinationStep) {
                    const unsigned char* at = row + 2 * i;
                    // The key must match both bytes: 0x1234 and 0x1235 both come out as grey 0x12,
                    // yet a key of 0x1234 hides only the first.
                    put(out, at[0], at[0], at[0], hasKey && sample16(at) == keyRed ? 0 : 255);
                }
            }
            return 0;
        case 2:
            if (bitDepth == 8) {
                for (size_t i = 0; i < count; ++i, out += destinationStep) {
                    const unsigned char* at = row + 3 * i;
                    bool keyed = hasKey && at[0] == keyRed && at[1] == keyGreen && at[2] == keyBlue;
                    put(out, at[0], at[1], at[2], keyed ? 0 : 255);
                }
            } else {
                for (size_t i = 0; i < count; ++i, out += destinationStep) {
                    const unsigned char* at = row + 6 * i;
                    bool keyed =
                        hasKey && sample16(at) == keyRed && sample16(at + 2) == keyGreen && sample16(at + 4) == keyBlue;
                    put(out, at[0], at[2], at[4], keyed ? 0 : 255);
                }
            }
            return 0;
        case 3:
            for (size_t i = 0; i < count; ++i, out += destinationStep) {
                unsigned index = bitDepth == 8 ? row[i] : lowDepthSample(row, i, bitDepth);
                // Checked before the lookup, since the bits can name more entries than were
                // loaded: with 3 entries at depth 2, index 3 is refused.
                if (index >= paletteSize)
                    return bitDepth == 8 ? KROWBPngError::kPaletteIndex8 : KROWBPngError::kPaletteIndexLow;
                const unsigned char* entry = palette + 4 * index;
                put(out, entry[0], entry[1], entry[2], entry[3]);
            }
            return 0;
        case 4:
            for (size_t i = 0; i < count; ++i, out += destinationStep) {
                const unsigned char* at = bitDepth == 8 ? row + 2 * i : row + 4 * i;
                // At 16 bits the grey fills bytes 0 and 1, so byte 2 is the high byte of alpha.
                unsigned alpha = bitDepth == 8 ? at[1] : at[2];
                put(out, at[0], at[0], at[0], alpha);
            }
            return 0;
        // Any colour type without a case above is read as RGBA here, so colourType has to be
        // validated beforehand.
        default:
            for (size_t i = 0; i < count; ++i, out += destinationStep) {
                const unsigned char* at = bitDepth == 8 ? row + 4 * i : row + 8 * i;
                // A step of 2 takes the high bytes at offsets 0, 2, 4 and 6 of a 16-bit pixel.
                unsigned step = bitDepth == 8 ? 1 : 2;
                put(out, at[0], at[step], at[2 * step], at[3 * step]);
            }
            return 0;
    }
}

// The wall pass: one ray a column, the textured wall slice it meets.
#include "KROWBWallPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "KROWBShade.h"
#include "KROWBVectorTargets.h"

#if KROWB_HAS_WASM_KERNELS
#include <wasm_simd128.h>
#endif

namespace {

constexpr int32_t kTextureSize = KROWBRaycastView::kTextureSize;
constexpr int32_t kWidth = KROWBFrameBuffer::kWidth;
constexpr int32_t kTileWidth = KROWBWallPass::kTileWidth;

// A word that starts a run of rows showing one texel: the shaded texel with
// this bit set. A shaded wall word never has a red bit, so the bit tells a
// mark from no mark (0), and the bit alone ends the slice.
constexpr uint32_t kRunMark = 0x00800000u;

// Four texels, and their channels as integers and as doubles.
typedef uint32_t TexelWords __attribute__((vector_size(16)));
typedef int32_t ChannelWords __attribute__((vector_size(16)));
typedef double ChannelValues __attribute__((vector_size(32)));

// A wall texture with its columns as rows: texel (u, v) at u * 64 + v, so
// that a slice's texels lie in sequence.
void transposeTexture(const uint32_t* texels, uint32_t* columns) {
    for (int32_t v = 0; v < kTextureSize; ++v) {
        for (int32_t u = 0; u < kTextureSize; ++u) {
            columns[u * kTextureSize + v] = texels[v * kTextureSize + u];
        }
    }
}

// Four channel values times the factor, truncated to 32 bits.
#if KROWB_HAS_WASM_KERNELS
// The compiler converts each lane on its own, with a range check and a
// branch. Here each product is rounded toward zero, exactly, and 1.5 * 2^52
// added to that whole number leaves it in the low word of the sum, as for
// the floor: the products are far below 2^51.
inline ChannelWords scaledChannels(ChannelWords channels, double factor) {
    const v128_t words = reinterpret_cast<const v128_t&>(channels);
    const v128_t scale = wasm_f64x2_splat(factor);
    const v128_t wholeNumberBias = wasm_f64x2_splat(6755399441055744.0);
    const v128_t low = wasm_f64x2_mul(wasm_f64x2_convert_low_i32x4(words), scale);
    const v128_t high =
        wasm_f64x2_mul(wasm_f64x2_convert_low_i32x4(wasm_i32x4_shuffle(words, words, 2, 3, 2, 3)), scale);
    const v128_t truncated = wasm_i32x4_shuffle(wasm_f64x2_add(wasm_f64x2_trunc(low), wholeNumberBias),
                                                wasm_f64x2_add(wasm_f64x2_trunc(high), wholeNumberBias), 0, 2, 4, 6);
    return reinterpret_cast<const ChannelWords&>(truncated);
}
#else
inline ChannelWords scaledChannels(ChannelWords channels, double factor) {
    return __builtin_convertvector(__builtin_convertvector(channels, ChannelValues) * factor, ChannelWords);
}
#endif

// The 64 texels of a wall texture column, in sequence, shaded, halved for
// faces crossed along y, and marked. The factor of a wall is never negative,
// and 255 times it stays far inside the 32-bit range, so 32-bit truncation
// gives the shade's channels, four texels at a time.
KROWB_ALSO_FOR_AVX2 void shadeWallColumn(const uint32_t* texels, double factor, bool halve, uint32_t* marked) {
    const int32_t shift = halve ? 1 : 0;
    const uint32_t keep = halve ? 0x7F7F7Fu : 0xFFFFFFFFu;
    for (int32_t texY = 0; texY < kTextureSize; texY += 4) {
        ChannelWords c;
        memcpy(&c, texels + texY, sizeof c);
        const ChannelWords green = scaledChannels((c >> 8) & 0xFF, factor) & 0xFF;
        const ChannelWords blue = scaledChannels(c & 0xFF, factor) & 0xFF;
        const TexelWords colour = KROWBShade::kOpaqueBlack | reinterpret_cast<const TexelWords&>(green) << 8 |
                                  reinterpret_cast<const TexelWords&>(blue);
        const TexelWords words = ((colour >> shift) & keep) | kRunMark;
        memcpy(marked + texY, &words, sizeof words);
    }
}

// The first row of each texel's run in one slice, marked in its column of
// the tile's marks. Screen row y shows texel
// max(0, floor((2y - 600 + h) * 32 / h)), so texel t >= 1 starts at the
// first row y with 64y >= (t - 32) h + 19200. Of the texels that start at or
// above drawStart the last shows there. Rows at and below drawEnd never show
// a texel (texel 64 would start below drawEnd - 1, so the texel stays within
// the column), and drawEnd itself ends the slice.
void markTexelRows(const uint32_t* marked, int64_t height, int32_t drawStart, int32_t drawEnd, uint32_t* marks) {
    const int64_t startBound = static_cast<int64_t>(64) * drawStart;
    const int64_t endBound = static_cast<int64_t>(64) * (drawEnd - 1);
    int32_t texY = 0;
    int64_t nextBound = 19200 - 31 * height;
    while (nextBound <= startBound) {
        ++texY;
        nextBound += height;
    }
    marks[drawStart * kTileWidth] = marked[texY];
    // From here on the bound is above drawStart's, so positive.
    for (; nextBound <= endBound; nextBound += height) {
        marks[(static_cast<uint64_t>(nextBound) + 63) / 64 * kTileWidth] = marked[++texY];
    }
    marks[drawEnd * kTileWidth] = kRunMark;
}

// Eight words of a row, as one vector where the machine has them.
typedef uint32_t RowWords __attribute__((vector_size(32)));
constexpr int32_t kRowWordsWidth = sizeof(RowWords) / sizeof(uint32_t);

// Rows [top, end) of a tile's slices from its marks: each mark's texel goes
// down its column to the next mark, and the rows go to the frame buffer
// whole, words around the slices (0) included. The marks are left all zero
// for the next tile.
KROWB_ALSO_FOR_AVX2 void fillMarksDown(uint32_t* marks, int32_t top, int32_t end, uint32_t* tileColumns) {
    RowWords current[kTileWidth / kRowWordsWidth] = {};
    const RowWords none = {};
    for (int32_t y = top; y < end; ++y) {
        uint32_t* markRow = marks + y * kTileWidth;
        uint32_t* row = tileColumns + y * kWidth;
        for (int32_t part = 0; part < kTileWidth / kRowWordsWidth; ++part) {
            RowWords words;
            memcpy(&words, markRow + part * kRowWordsWidth, sizeof words);
            const RowWords unmarked = words == 0;
            current[part] = (words & ~kRunMark) | (current[part] & unmarked);
            memcpy(row + part * kRowWordsWidth, &current[part], sizeof words);
            memcpy(markRow + part * kRowWordsWidth, &none, sizeof none);
        }
    }
}

}  // namespace

void KROWBWallPass::draw(const KROWBRaycastView& view, KROWBFrameBuffer& frame) {
    const double posX = view.posX;
    const double posY = view.posY;
    const int32_t startMapX = static_cast<int32_t>(posX);
    const int32_t startMapY = static_cast<int32_t>(posY);
    const int32_t lastColumn = view.mapWidth - 1;
    const int32_t lastRow = view.mapHeight - 1;

    // The slice of the previous column, shaded; neighbouring columns often
    // read the same texture column at the same height.
    uint32_t markedColumn[kTextureSize];
    const uint32_t* shadedTexels = nullptr;
    int32_t shadedLineHeight = -1;
    int32_t shadedSide = -1;
    // The texture last turned into texelColumns. Its texels may have changed
    // since the previous frame, so this one turns it again.
    const uint32_t* turnedTexels = nullptr;
    for (int32_t tileStart = 0; tileStart < kWidth; tileStart += kTileWidth) {
        int32_t tileTop = kHeight;
        // One past the last row that holds a mark.
        int32_t tileEnd = 0;
        for (int32_t x = tileStart; x < tileStart + kTileWidth; ++x) {
            KROWBWallColumn& result = wallColumns[x];
            result.floorFirstRow = kHeight;
            const double cameraColumn = (2 * x) / 800.0 - 1;
            const double rayDirX = view.dirX + view.planeX * cameraColumn;
            const double rayDirY = view.dirY + view.planeY * cameraColumn;
            // A zero component gives an infinite delta, which never wins below.
            const double deltaDistX = sqrt(1 + (rayDirY * rayDirY) / (rayDirX * rayDirX));
            const double deltaDistY = sqrt(1 + (rayDirX * rayDirX) / (rayDirY * rayDirY));
            int32_t mapX = startMapX;
            int32_t mapY = startMapY;
            int32_t stepX;
            int32_t stepY;
            double sideDistX;
            double sideDistY;
            if (rayDirX < 0) {
                stepX = -1;
                sideDistX = (posX - mapX) * deltaDistX;
            } else {
                stepX = 1;
                sideDistX = (mapX + 1 - posX) * deltaDistX;
            }
            if (rayDirY < 0) {
                stepY = -1;
                sideDistY = (posY - mapY) * deltaDistY;
            } else {
                stepY = 1;
                sideDistY = (mapY + 1 - posY) * deltaDistY;
            }
            int32_t side;
            bool insideMap;
            for (;;) {
                if (sideDistY > sideDistX) {
                    sideDistX += deltaDistX;
                    mapX += stepX;
                    side = 0;
                } else {
                    sideDistY += deltaDistY;
                    mapY += stepY;
                    side = 1;
                }
                insideMap = mapX >= 0 && mapY >= 0 && mapX <= lastColumn && mapY <= lastRow;
                if (!insideMap || view.wallAt(mapX, mapY) >= 0) {
                    break;
                }
            }
            const double perp = side == 0 ? fabs((mapX - posX + (1 - stepX) / 2) / rayDirX)
                                          : fabs((mapY - posY + (1 - stepY) / 2) / rayDirY);
            frame.depth[x] = perp;
            result.perp = perp;

            // A wall so near that 800 / perp leaves the 32-bit range (perp 0
            // included) draws neither wall nor floor in this column.
            const double scaledHeight = 800 / perp;
            if (!(scaledHeight < KROWBRaycastView::kInt32Limit)) {
                continue;
            }
            const int32_t lineHeight = static_cast<int32_t>(scaledHeight);
            int32_t drawStart = static_cast<int32_t>(KROWBFrameBuffer::kHalfHeight - lineHeight * 0.5);
            if (drawStart < 0) {
                drawStart = 0;
            }
            int32_t drawEnd = static_cast<int32_t>(lineHeight * 0.5 + KROWBFrameBuffer::kHalfHeight);
            if (drawEnd >= kHeight) {
                drawEnd = kHeight - 1;
            }
            const int32_t textureSlot = insideMap ? view.wallAt(mapX, mapY) : 0;
            const bool slotInRange = textureSlot >= 0 && textureSlot < KROWBRaycastView::kMapTextureSlots;
            const uint32_t* wallTexels = slotInRange ? view.wallTexels[textureSlot] : nullptr;

            double wallX = side == 0 ? posY + perp * rayDirY : posX + perp * rayDirX;
            wallX = wallX - floor(wallX);
            int32_t texX = static_cast<int32_t>(wallX * kTextureSize);
            // wallX - floor(wallX) rounds up to 1 for a tiny negative wallX.
            if (texX > kTextureSize - 1) {
                texX = kTextureSize - 1;
            }
            if ((side == 0 && rayDirX > 0) || (side == 1 && rayDirY < 0)) {
                texX = kTextureSize - 1 - texX;
            }

            if (wallTexels && drawStart < drawEnd) {
                const uint32_t* texels = wallTexels + texX;
                // The slice shows at most the 64 texels of its texture column,
                // each shaded the same way in every row that shows it.
                if (texels != shadedTexels || lineHeight != shadedLineHeight || side != shadedSide) {
                    shadedTexels = texels;
                    shadedLineHeight = lineHeight;
                    shadedSide = side;
                    if (wallTexels != turnedTexels) {
                        turnedTexels = wallTexels;
                        transposeTexture(wallTexels, texelColumns);
                    }
                    shadeWallColumn(texelColumns + texX * kTextureSize, lineHeight / 600.0 * 0.125, side == 1,
                                    markedColumn);
                }
                markTexelRows(markedColumn, lineHeight, drawStart, drawEnd, runMarks + (x - tileStart));
                tileTop = std::min(tileTop, drawStart);
                tileEnd = std::max(tileEnd, drawEnd + 1);
            }

            // Row drawEnd is drawn by neither the wall nor the floor.
            if (drawEnd + 1 >= kHeight) {
                continue;
            }
            result.floorFirstRow = drawEnd + 1;
            result.textureSlot = textureSlot;
            if (side == 0 && rayDirX > 0) {
                result.footX = mapX;
                result.footY = mapY + wallX;
            } else if (side == 0 && rayDirX < 0) {
                result.footX = mapX + 1.0;
                result.footY = mapY + wallX;
            } else if (side == 1 && rayDirY > 0) {
                result.footX = mapX + wallX;
                result.footY = mapY;
            } else {
                result.footX = mapX + wallX;
                result.footY = mapY + 1.0;
            }
        }
        fillMarksDown(runMarks, tileTop, tileEnd, frame.pixels + tileStart);
        frame.markDirtyFrom(tileTop);
    }
}

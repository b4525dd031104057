#include "KROWBFloorPass.h"

#include <algorithm>

#include "KROWBShade.h"
#include "KROWBVectorTargets.h"

#if KROWB_HAS_X86_KERNELS
#include <immintrin.h>
#endif

namespace {

constexpr int32_t kTextureSize = KROWBRaycastView::kTextureSize;
constexpr int32_t kHalfHeight = KROWBFrameBuffer::kHeight / 2;

// A 16-bit multiplier m with (k * m) >> 16 equal to the shade table's entry
// for every channel value k, tried around factor * 65536; 0 when none fits.
uint16_t exactShadeMultiplier(const uint8_t* table, double factor) {
    const int32_t guess = static_cast<int32_t>(factor * 65536);
    for (int32_t m = std::max(guess - 1, 1); m <= guess + 2 && m < 65536; ++m) {
        bool exact = true;
        for (int32_t k = 0; k < 128 && exact; ++k) {
            exact = ((k * m) >> 16) == table[k];
        }
        if (exact) {
            return static_cast<uint16_t>(m);
        }
    }
    return 0;
}

#if KROWB_HAS_X86_KERNELS
// One floor row of columns that share one texture, four columns at a time,
// with the operations of the per-pixel formula in their order. The wall foot
// and the camera come already scaled by the texture size: scaling by a power
// of two commutes with every rounding here, so trunc(floorX * 64) is unchanged.
// The shade of a halved channel k is (k * multiplier) >> 16, a multiplier
// checked against trunc(k * factor) for every k beforehand. A column stores
// only from its first floor row on.
__attribute__((target("avx2"))) void drawFloorRowAvx2(uint32_t* row, int32_t y, const int32_t* firstRow,
                                                      const double* perp, const double* scaledWallX,
                                                      const double* scaledWallY, double currentDist,
                                                      uint16_t shadeMultiplier, double scaledCameraX,
                                                      double scaledCameraY, const uint32_t* texels) {
    const __m256d distance = _mm256_set1_pd(currentDist);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d cameraX = _mm256_set1_pd(scaledCameraX);
    const __m256d cameraY = _mm256_set1_pd(scaledCameraY);
    const __m128i lastTexel = _mm_set1_epi32(kTextureSize - 1);
    const __m128i blueMask = _mm_set1_epi32(0x7F);
    const __m128i greenMask = _mm_set1_epi32(0x7F0000);
    const __m128i multiplier = _mm_set1_epi16(static_cast<int16_t>(shadeMultiplier));
    const __m128i blueByte = _mm_set1_epi32(0xFF);
    const __m128i greenByte = _mm_set1_epi32(0xFF00);
    const __m128i opaque = _mm_set1_epi32(static_cast<int32_t>(KROWBShade::kOpaqueBlack));
    const __m128i rowIndex = _mm_set1_epi32(y);
    alignas(16) int32_t index[4];
    for (int32_t x = 0; x < KROWBFrameBuffer::kWidth; x += 4) {
        const __m256d weight = _mm256_div_pd(distance, _mm256_loadu_pd(perp + x));
        const __m256d rest = _mm256_sub_pd(one, weight);
        const __m256d floorX =
            _mm256_add_pd(_mm256_mul_pd(weight, _mm256_loadu_pd(scaledWallX + x)), _mm256_mul_pd(rest, cameraX));
        const __m256d floorY =
            _mm256_add_pd(_mm256_mul_pd(weight, _mm256_loadu_pd(scaledWallY + x)), _mm256_mul_pd(rest, cameraY));
        // The remainder of a non-negative value; the mask also keeps a floor
        // point left of or above the map inside the texture.
        const __m128i u = _mm_and_si128(_mm256_cvttpd_epi32(floorX), lastTexel);
        const __m128i v = _mm_and_si128(_mm256_cvttpd_epi32(floorY), lastTexel);
        _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_add_epi32(_mm_slli_epi32(v, 6), u));
        // Four plain loads are quicker than a gather here.
        const __m128i texel =
            _mm_set_epi32(static_cast<int32_t>(texels[index[3]]), static_cast<int32_t>(texels[index[2]]),
                          static_cast<int32_t>(texels[index[1]]), static_cast<int32_t>(texels[index[0]]));
        // (texel >> 1) & 0x7F7F7F, with blue in the low and green in the high
        // 16 bits of each word.
        const __m128i half = _mm_srli_epi32(texel, 1);
        const __m128i channels =
            _mm_or_si128(_mm_and_si128(half, blueMask), _mm_and_si128(_mm_slli_epi32(half, 8), greenMask));
        const __m128i shaded = _mm_mulhi_epu16(channels, multiplier);
        const __m128i colour = _mm_or_si128(
            opaque, _mm_or_si128(_mm_and_si128(shaded, blueByte), _mm_and_si128(_mm_srli_epi32(shaded, 8), greenByte)));
        __m128i* target = reinterpret_cast<__m128i*>(row + x);
        const __m128i noFloor =
            _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(firstRow + x)), rowIndex);
        _mm_storeu_si128(target, _mm_blendv_epi8(colour, _mm_loadu_si128(target), noFloor));
    }
}

bool machineHasAvx2() {
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    return hasAvx2;
}
#endif

}  // namespace

KROWBFloorPass::KROWBFloorPass() {
    for (int32_t y = kHalfHeight + 1; y < kHeight; ++y) {
        rowDistance[y] = 800.0 / (2 * y - kHeight);
        rowShade[y] = (4 - rowDistance[y]) * 0.125;
        if (rowShade[y] >= 0) {
            for (uint32_t channel = 0; channel < 128; ++channel) {
                rowShadeTable[y][channel] = static_cast<uint8_t>(static_cast<int32_t>(channel * rowShade[y]));
            }
            rowShadeMultiplier[y] = exactShadeMultiplier(rowShadeTable[y], rowShade[y]);
        }
    }
}

int32_t KROWBFloorPass::gatherColumns(const KROWBRaycastView& view, const KROWBWallColumn* columns,
                                      const uint32_t*& sharedTexels) {
    int32_t first = kHeight;
    bool oneTexture = true;
    sharedTexels = nullptr;
    for (int32_t x = 0; x < kWidth; ++x) {
        const KROWBWallColumn& column = columns[x];
        const bool slotInRange = column.textureSlot >= 0 && column.textureSlot < KROWBRaycastView::kMapTextureSlots;
        const uint32_t* columnTexels =
            column.floorFirstRow < kHeight && slotInRange ? view.floorTexels[column.textureSlot] : nullptr;
        if (!columnTexels) {
            // No floor; values that keep the row computation within range.
            firstRow[x] = kHeight;
            perp[x] = 1;
            footX[x] = view.posX;
            footY[x] = view.posY;
            texels[x] = nullptr;
        } else {
            firstRow[x] = column.floorFirstRow;
            perp[x] = column.perp;
            footX[x] = column.footX;
            footY[x] = column.footY;
            texels[x] = columnTexels;
            oneTexture = oneTexture && (!sharedTexels || sharedTexels == columnTexels);
            sharedTexels = columnTexels;
            first = std::min(first, column.floorFirstRow);
        }
        scaledFootX[x] = footX[x] * kTextureSize;
        scaledFootY[x] = footY[x] * kTextureSize;
    }
    if (!oneTexture) {
        sharedTexels = nullptr;
    }
    return first;
}

void KROWBFloorPass::draw(const KROWBRaycastView& view, const KROWBWallColumn* columns, KROWBFrameBuffer& frame) {
    const uint32_t* sharedTexels = nullptr;
    const int32_t first = gatherColumns(view, columns, sharedTexels);
    frame.markDirtyFrom(first);
#if KROWB_HAS_X86_KERNELS
    const bool vector = vectorRows && sharedTexels && machineHasAvx2();
#endif
    for (int32_t y = first; y < kHeight; ++y) {
        uint32_t* row = frame.pixels + y * kWidth;
        // Up to the row 400 the factor is 0 or below: opaque black whatever
        // the texel.
        if (rowShade[y] <= 0) {
            for (int32_t x = 0; x < kWidth; ++x) {
                row[x] = firstRow[x] <= y ? KROWBShade::kOpaqueBlack : row[x];
            }
            continue;
        }
#if KROWB_HAS_X86_KERNELS
        if (vector && rowShadeMultiplier[y] != 0) {
            drawFloorRowAvx2(row, y, firstRow, perp, scaledFootX, scaledFootY, rowDistance[y], rowShadeMultiplier[y],
                             view.posX * kTextureSize, view.posY * kTextureSize, sharedTexels);
            continue;
        }
#endif
        drawPortableRow(y, view.posX, view.posY, row);
    }
}

void KROWBFloorPass::drawPortableRow(int32_t y, double posX, double posY, uint32_t* row) {
    // The floor point of every column, as written per pixel, kept apart from
    // the texel reads so that it runs on whole vectors.
    const double currentDist = rowDistance[y];
    for (int32_t x = 0; x < kWidth; ++x) {
        const double weight = currentDist / perp[x];
        const double floorX = weight * footX[x] + (1 - weight) * posX;
        const double floorY = weight * footY[x] + (1 - weight) * posY;
        // The remainder of a non-negative value; the mask also keeps a floor
        // point left of or above the map inside the texture.
        const int32_t u = static_cast<int32_t>(floorX * kTextureSize) & (kTextureSize - 1);
        const int32_t v = static_cast<int32_t>(floorY * kTextureSize) & (kTextureSize - 1);
        texelIndex[x] = v * kTextureSize + u;
    }
    // The shade of a halved texel: both channels are at most 127.
    const uint8_t* shadeTable = rowShadeTable[y];
    for (int32_t x = 0; x < kWidth; ++x) {
        if (firstRow[x] <= y) {
            const uint32_t c = (texels[x][texelIndex[x]] >> 1) & 0x7F7F7F;
            row[x] = KROWBShade::kOpaqueBlack | (static_cast<uint32_t>(shadeTable[(c >> 8) & 0x7F]) << 8) |
                     shadeTable[c & 0x7F];
        }
    }
}

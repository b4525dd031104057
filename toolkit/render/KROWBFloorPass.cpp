// The floor pass: the textured floor below every wall slice.
#include "KROWBFloorPass.h"

#include <algorithm>

#include "KROWBReciprocalDivision.h"
#include "KROWBShade.h"
#include "KROWBVectorTargets.h"

#if KROWB_HAS_X86_KERNELS
#include <immintrin.h>
#endif
#if KROWB_HAS_WASM_KERNELS
#include <wasm_simd128.h>
#endif

namespace {

constexpr int32_t kTextureSize = KROWBRaycastView::kTextureSize;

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
// The texel indices of four columns: the operations of the per-pixel formula
// in their order, the division by a multiply and two fused corrections that
// give the same quotient. The wall foot and the camera come already scaled by
// the texture size: scaling by a power of two commutes with every rounding
// here, so trunc(floorX * 64) is unchanged. The products and sums of the floor
// point must stay apart (this file is built without contraction into fused
// multiply-adds).
__attribute__((target("avx2,fma"))) inline __m128i floorTexelIndices(
    __m256d distance, const double* perp, const double* reciprocal, const double* reciprocalError,
    const double* scaledWallX, const double* scaledWallY, __m256d cameraX, __m256d cameraY) {
    const __m256d weight = KROWBReciprocalDivision::quotient(
        distance, _mm256_loadu_pd(perp), _mm256_loadu_pd(reciprocal), _mm256_loadu_pd(reciprocalError));
    const __m256d rest = _mm256_sub_pd(_mm256_set1_pd(1.0), weight);
    const __m256d floorX =
        _mm256_add_pd(_mm256_mul_pd(weight, _mm256_loadu_pd(scaledWallX)), _mm256_mul_pd(rest, cameraX));
    const __m256d floorY =
        _mm256_add_pd(_mm256_mul_pd(weight, _mm256_loadu_pd(scaledWallY)), _mm256_mul_pd(rest, cameraY));
    // The remainder of a non-negative value; the mask also keeps a floor
    // point left of or above the map inside the texture.
    const __m128i lastTexel = _mm_set1_epi32(kTextureSize - 1);
    const __m128i u = _mm_and_si128(_mm256_cvttpd_epi32(floorX), lastTexel);
    const __m128i v = _mm_and_si128(_mm256_cvttpd_epi32(floorY), lastTexel);
    return _mm_or_si128(_mm_slli_epi32(v, 6), u);
}

// One floor row of columns that share one texture, eight columns at a time.
// The texels come halved, blue in the low and green in the high 16 bits of
// each word, and the shade of a halved channel k is (k * multiplier) >> 16, a
// multiplier checked against trunc(k * factor) for every k beforehand. A
// column stores only from its first floor row on; eight columns without
// floor in this row are passed over whole.
__attribute__((target("avx2,fma"))) void drawFloorRowFma(uint32_t* row, int32_t y, const int32_t* firstRow,
                                                         const double* perp, const double* reciprocal,
                                                         const double* reciprocalError, const double* scaledWallX,
                                                         const double* scaledWallY, double currentDist,
                                                         uint16_t shadeMultiplier, double scaledCameraX,
                                                         double scaledCameraY, const uint32_t* halvedTexels) {
    const __m256d distance = _mm256_set1_pd(currentDist);
    const __m256d cameraX = _mm256_set1_pd(scaledCameraX);
    const __m256d cameraY = _mm256_set1_pd(scaledCameraY);
    const __m256i multiplier = _mm256_set1_epi16(static_cast<int16_t>(shadeMultiplier));
    // The shaded blue (byte 0) and green (byte 2) of each word to bytes 0
    // and 1, the rest zero, then opaque.
    const __m256i packChannels = _mm256_setr_epi8(0, 2, -1, -1, 4, 6, -1, -1, 8, 10, -1, -1, 12, 14, -1, -1, 0, 2, -1,
                                                  -1, 4, 6, -1, -1, 8, 10, -1, -1, 12, 14, -1, -1);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int32_t>(KROWBShade::kOpaqueBlack));
    const __m256i rowIndex = _mm256_set1_epi32(y);
    alignas(32) int32_t index[8];
    for (int32_t x = 0; x < KROWBFrameBuffer::kWidth; x += 8) {
        const __m256i noFloor =
            _mm256_cmpgt_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(firstRow + x)), rowIndex);
        const int32_t noFloorLanes = _mm256_movemask_ps(_mm256_castsi256_ps(noFloor));
        if (noFloorLanes == 0xFF) {
            continue;
        }
        const __m128i low = floorTexelIndices(distance, perp + x, reciprocal + x, reciprocalError + x, scaledWallX + x,
                                              scaledWallY + x, cameraX, cameraY);
        const __m128i high = floorTexelIndices(distance, perp + x + 4, reciprocal + x + 4, reciprocalError + x + 4,
                                               scaledWallX + x + 4, scaledWallY + x + 4, cameraX, cameraY);
        _mm256_store_si256(reinterpret_cast<__m256i*>(index), _mm256_set_m128i(high, low));
        // Eight plain loads are quicker than a gather here.
        const __m256i channels = _mm256_setr_epi32(
            static_cast<int32_t>(halvedTexels[index[0]]), static_cast<int32_t>(halvedTexels[index[1]]),
            static_cast<int32_t>(halvedTexels[index[2]]), static_cast<int32_t>(halvedTexels[index[3]]),
            static_cast<int32_t>(halvedTexels[index[4]]), static_cast<int32_t>(halvedTexels[index[5]]),
            static_cast<int32_t>(halvedTexels[index[6]]), static_cast<int32_t>(halvedTexels[index[7]]));
        const __m256i colour =
            _mm256_or_si256(opaque, _mm256_shuffle_epi8(_mm256_mulhi_epu16(channels, multiplier), packChannels));
        __m256i* target = reinterpret_cast<__m256i*>(row + x);
        if (noFloorLanes != 0) {
            _mm256_storeu_si256(target, _mm256_blendv_epi8(colour, _mm256_loadu_si256(target), noFloor));
        } else {
            _mm256_storeu_si256(target, colour);
        }
    }
}
#endif

#if KROWB_HAS_WASM_KERNELS
// One floor coordinate of four columns, two to a vector, truncated: the
// operations of the per-pixel formula in their order, on the wall foot and
// the camera scaled by the texture size as in the x86 rows. This target has
// no fused multiply-add, so every product and sum is rounded on its own.
// The truncation is exact, and 1.5 * 2^52 added to the whole number n leaves
// n's 32-bit two's complement in the low word of the sum for any |n| below
// 2^51: the floor point of a floor column lies between the camera and the
// wall foot, far inside that, and the mask keeps any other index inside the
// texture. Half the instructions of the saturating conversion, which the
// browser builds from four.
inline v128_t floorTexelCoordinate(v128_t weightLow, v128_t weightHigh, const double* scaledWall, v128_t camera) {
    const v128_t one = wasm_f64x2_splat(1.0);
    const v128_t wholeNumberBias = wasm_f64x2_splat(6755399441055744.0);
    const v128_t low = wasm_f64x2_add(wasm_f64x2_mul(weightLow, wasm_v128_load(scaledWall)),
                                      wasm_f64x2_mul(wasm_f64x2_sub(one, weightLow), camera));
    const v128_t high = wasm_f64x2_add(wasm_f64x2_mul(weightHigh, wasm_v128_load(scaledWall + 2)),
                                       wasm_f64x2_mul(wasm_f64x2_sub(one, weightHigh), camera));
    return wasm_i32x4_shuffle(wasm_f64x2_add(wasm_f64x2_trunc(low), wholeNumberBias),
                              wasm_f64x2_add(wasm_f64x2_trunc(high), wholeNumberBias), 0, 2, 4, 6);
}

// A row where the floor is black, four columns at a time: the compiler keeps
// the plain loop scalar in the browser, a branch per column.
void drawBlackFloorRowSimd128(uint32_t* row, int32_t y, const int32_t* firstRow) {
    const v128_t black = wasm_i32x4_splat(static_cast<int32_t>(KROWBShade::kOpaqueBlack));
    const v128_t rowIndex = wasm_i32x4_splat(y);
    for (int32_t x = 0; x < KROWBFrameBuffer::kWidth; x += 4) {
        const v128_t floor = wasm_i32x4_le(wasm_v128_load(firstRow + x), rowIndex);
        wasm_v128_store(row + x, wasm_v128_bitselect(black, wasm_v128_load(row + x), floor));
    }
}

// One floor row of columns that share one texture, four columns at a time,
// on the halved texels of the x86 rows: the shade of a halved channel k is
// (k * multiplier) >> 16, the multiplier checked against the shade table
// beforehand. A column stores only from its first floor row on; four columns
// without floor in this row are passed over whole.
void drawFloorRowSimd128(uint32_t* row, int32_t y, const int32_t* firstRow, const double* perp,
                         const double* scaledWallX, const double* scaledWallY, double currentDist,
                         uint16_t shadeMultiplier, double scaledCameraX, double scaledCameraY,
                         const uint32_t* halvedTexels) {
    const v128_t distance = wasm_f64x2_splat(currentDist);
    const v128_t cameraX = wasm_f64x2_splat(scaledCameraX);
    const v128_t cameraY = wasm_f64x2_splat(scaledCameraY);
    // Each channel's product by one multiply-add of 16-bit lanes, the other
    // channel's lane times 0: the multiplier is below 2^15, a positive
    // signed lane.
    const v128_t blueMultiplier = wasm_i32x4_splat(shadeMultiplier);
    const v128_t greenMultiplier = wasm_i32x4_splat(int32_t{shadeMultiplier} << 16);
    const v128_t lastTexel = wasm_i32x4_splat(kTextureSize - 1);
    const v128_t greenBits = wasm_i32x4_splat(0xFF00);
    const v128_t opaque = wasm_i32x4_splat(static_cast<int32_t>(KROWBShade::kOpaqueBlack));
    const v128_t rowIndex = wasm_i32x4_splat(y);
    for (int32_t x = 0; x < KROWBFrameBuffer::kWidth; x += 4) {
        const v128_t noFloor = wasm_i32x4_gt(wasm_v128_load(firstRow + x), rowIndex);
        const uint32_t noFloorLanes = wasm_i32x4_bitmask(noFloor);
        if (noFloorLanes == 0xF) {
            continue;
        }
        // The very quotient of the division, as in the portable rows.
        const v128_t weightLow = wasm_f64x2_div(distance, wasm_v128_load(perp + x));
        const v128_t weightHigh = wasm_f64x2_div(distance, wasm_v128_load(perp + x + 2));
        // The remainder of a non-negative value; the mask also keeps a floor
        // point left of or above the map inside the texture.
        const v128_t u =
            wasm_v128_and(floorTexelCoordinate(weightLow, weightHigh, scaledWallX + x, cameraX), lastTexel);
        const v128_t v =
            wasm_v128_and(floorTexelCoordinate(weightLow, weightHigh, scaledWallY + x, cameraY), lastTexel);
        const v128_t index = wasm_v128_or(wasm_i32x4_shl(v, 6), u);
        // Each texel loaded straight into its lane.
        v128_t channels = wasm_v128_load32_zero(halvedTexels + wasm_i32x4_extract_lane(index, 0));
        channels = wasm_v128_load32_lane(halvedTexels + wasm_i32x4_extract_lane(index, 1), channels, 1);
        channels = wasm_v128_load32_lane(halvedTexels + wasm_i32x4_extract_lane(index, 2), channels, 2);
        channels = wasm_v128_load32_lane(halvedTexels + wasm_i32x4_extract_lane(index, 3), channels, 3);
        // Both shaded channels are at most 127: the green's product shifted
        // by 8 and masked is its shade moved to the second byte.
        const v128_t blue = wasm_u32x4_shr(wasm_i32x4_dot_i16x8(channels, blueMultiplier), 16);
        const v128_t green =
            wasm_v128_and(wasm_u32x4_shr(wasm_i32x4_dot_i16x8(channels, greenMultiplier), 8), greenBits);
        const v128_t colour = wasm_v128_or(opaque, wasm_v128_or(green, blue));
        uint32_t* target = row + x;
        if (noFloorLanes != 0) {
            wasm_v128_store(target, wasm_v128_bitselect(wasm_v128_load(target), colour, noFloor));
        } else {
            wasm_v128_store(target, colour);
        }
    }
}
#endif

}  // namespace

KROWBFloorPass::KROWBFloorPass() {
    for (int32_t y = KROWBFrameBuffer::kHalfHeight + 1; y < kHeight; ++y) {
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
    const bool vector = vectorRows && sharedTexels && KROWBReciprocalDivision::machineHasFma();
    if (vector) {
        KROWBReciprocalDivision::reciprocals(perp, reciprocal, reciprocalError, kWidth);
    }
#elif KROWB_HAS_WASM_KERNELS
    const bool vector = vectorRows && sharedTexels;
#endif
#if KROWB_HAS_X86_KERNELS || KROWB_HAS_WASM_KERNELS
    if (vector) {
        for (int32_t i = 0; i < KROWBRaycastView::kTextureWords; ++i) {
            const uint32_t texel = sharedTexels[i];
            halvedTexels[i] = ((texel >> 1) & 0x7F) | (((texel >> 9) & 0x7F) << 16);
        }
    }
#endif
    for (int32_t y = first; y < kHeight; ++y) {
        uint32_t* row = frame.pixels + y * kWidth;
        // Up to the row 400 the factor is 0 or below: opaque black whatever
        // the texel.
        if (rowShade[y] <= 0) {
#if KROWB_HAS_WASM_KERNELS
            drawBlackFloorRowSimd128(row, y, firstRow);
#else
            for (int32_t x = 0; x < kWidth; ++x) {
                row[x] = firstRow[x] <= y ? KROWBShade::kOpaqueBlack : row[x];
            }
#endif
            continue;
        }
#if KROWB_HAS_X86_KERNELS
        if (vector && rowShadeMultiplier[y] != 0) {
            drawFloorRowFma(row, y, firstRow, perp, reciprocal, reciprocalError, scaledFootX, scaledFootY,
                            rowDistance[y], rowShadeMultiplier[y], view.posX * kTextureSize, view.posY * kTextureSize,
                            halvedTexels);
            continue;
        }
#elif KROWB_HAS_WASM_KERNELS
        if (vector && rowShadeMultiplier[y] != 0 && rowShadeMultiplier[y] < 0x8000) {
            drawFloorRowSimd128(row, y, firstRow, perp, scaledFootX, scaledFootY, rowDistance[y], rowShadeMultiplier[y],
                                view.posX * kTextureSize, view.posY * kTextureSize, halvedTexels);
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

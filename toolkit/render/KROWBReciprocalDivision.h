// Quotients over few divisors by multiplies, each the very double a division gives.
#pragma once

#include <cstdint>

#include "KROWBVectorTargets.h"

#if KROWB_HAS_X86_KERNELS
#include <immintrin.h>

// Many quotients a / b over few divisors b, each the very double the division
// gives, by multiplies and fused multiply-adds, which are far cheaper than a
// vector division. Per divisor: y = RN(1 / b) and lo = RN((1 - b y) y), the
// residual 1 - b y being exact for a correctly rounded reciprocal, so that
// y + lo is 1 / b to about 2^-105 relative. Per quotient: q0 = RN(a y +
// RN(a lo)) is within half an ulp and a hair of a / b, hence within one ulp;
// then r = a - b q0 is exact, and for a y within half an ulp of 1 / b
// RN(q0 + r y) is the correctly rounded a / b (Markstein's theorem). That
// holds while nothing underflows or overflows: a, b and a / b of magnitude
// between 2^-400 and 2^400.
class KROWBReciprocalDivision {
public:
    // AVX2 and FMA, which the vector forms below need.
    static bool machineHasFma();

    // y and lo of count divisors b, count a multiple of 4.
    __attribute__((target("avx2,fma"))) static void reciprocals(const double* b, double* y, double* lo, int32_t count);

    // a / b in each lane, from y and lo of b.
    __attribute__((target("avx2,fma"))) static __m256d quotient(__m256d a, __m256d b, __m256d y, __m256d lo) {
        const __m256d q0 = _mm256_fmadd_pd(a, y, _mm256_mul_pd(a, lo));
        const __m256d r = _mm256_fnmadd_pd(b, q0, a);
        return _mm256_fmadd_pd(r, y, q0);
    }
};
#endif

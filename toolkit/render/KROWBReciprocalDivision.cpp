// Quotients over few divisors by multiplies, each the very double a division gives.
#include "KROWBReciprocalDivision.h"

#if KROWB_HAS_X86_KERNELS

// Sets up the reciprocals that quotient multiplies by, four divisors per step, and asks the
// processor about AVX2 and FMA only once per process.
bool KROWBReciprocalDivision::machineHasFma() {
    static const bool hasFma = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return hasFma;
}

void KROWBReciprocalDivision::reciprocals(const double* b, double* y, double* lo, int32_t count) {
    const __m256d one = _mm256_set1_pd(1.0);
    for (int32_t i = 0; i < count; i += 4) {
        const __m256d divisor = _mm256_loadu_pd(b + i);
        const __m256d reciprocal = _mm256_div_pd(one, divisor);
        // Fused, so 1 - b y is not rounded midway; a separate multiply would lose the tiny
        // residual.
        const __m256d residual = _mm256_fnmadd_pd(divisor, reciprocal, one);
        _mm256_storeu_pd(y + i, reciprocal);
        _mm256_storeu_pd(lo + i, _mm256_mul_pd(residual, reciprocal));
    }
}

#endif

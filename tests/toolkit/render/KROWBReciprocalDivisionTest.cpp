// Tests that the reciprocal division gives every quotient the division gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "KROWBReciprocalDivision.h"

#if KROWB_HAS_X86_KERNELS

namespace {

// The quotients of one dividend over all divisors, four at a time.
__attribute__((target("avx2,fma"))) void quotients(double a, const std::vector<double>& b, std::vector<double>& q) {
    std::vector<double> y(b.size());
    std::vector<double> lo(b.size());
    KROWBReciprocalDivision::reciprocals(b.data(), y.data(), lo.data(), static_cast<int32_t>(b.size()));
    for (size_t i = 0; i < b.size(); i += 4) {
        const __m256d quotient = KROWBReciprocalDivision::quotient(_mm256_set1_pd(a), _mm256_loadu_pd(&b[i]),
                                                                   _mm256_loadu_pd(&y[i]), _mm256_loadu_pd(&lo[i]));
        _mm256_storeu_pd(&q[i], quotient);
    }
}

// Divisors from below the nearest wall that still shows floor (800 / 598
// cells) to beyond the farthest on a 100 by 100 map: those where roundings
// turn, powers of two and their neighbours, significands of all ones, whole
// and half cells, and many at random, spread evenly over the binades.
std::vector<double> divisors() {
    std::vector<double> b = {800.0 / 598,
                             std::nextafter(800.0 / 598, 0.0),
                             std::nextafter(800.0 / 598, 2.0),
                             100 * std::sqrt(2.0),
                             101 * std::sqrt(2.0),
                             1.0 / 3,
                             2.0 / 3};
    for (int e = -8; e <= 9; ++e) {
        const double power = std::ldexp(1.0, e);
        b.push_back(power);
        b.push_back(std::nextafter(power, 0.0));
        b.push_back(std::nextafter(power, INFINITY));
        b.push_back(std::nextafter(std::nextafter(power, 0.0), 0.0));
        b.push_back(power * 1.5);
    }
    for (int cells = 1; cells <= 300; ++cells) {
        b.push_back(cells);
        b.push_back(cells + 0.5);
        b.push_back(std::nextafter(static_cast<double>(cells), 0.0));
    }
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> exponent(-8, 8);
    std::uniform_int_distribution<uint64_t> significand(0, (uint64_t{1} << 52) - 1);
    while (b.size() < 12000) {
        b.push_back(std::ldexp(1.0 + std::ldexp(static_cast<double>(significand(random)), -52), exponent(random)));
    }
    b.resize(b.size() / 4 * 4);
    return b;
}

}  // namespace

TEST(KROWBReciprocalDivision, GivesTheDivisionsQuotientForEveryFloorRowAndWallDistance) {
    if (!KROWBReciprocalDivision::machineHasFma()) {
        GTEST_SKIP() << "the machine has no FMA";
    }
    const std::vector<double> b = divisors();
    std::vector<double> q(b.size());
    long wrong = 0;
    std::string first;
    // The floor distance of every row below the horizon as the floor pass
    // works it out: 400 cells at row 301 down to 1.34 at row 599.
    for (int32_t y = 301; y < 600; ++y) {
        const double a = 800.0 / (2 * y - 600);
        quotients(a, b, q);
        for (size_t i = 0; i < b.size(); ++i) {
            if (q[i] != a / b[i]) {
                if (wrong++ == 0) {
                    char text[160];
                    snprintf(text, sizeof text, "%a / %a gave %a, not %a", a, b[i], q[i], a / b[i]);
                    first = text;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "first: " << first;
}

#endif

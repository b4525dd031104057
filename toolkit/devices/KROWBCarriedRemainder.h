// Fine amounts turned into whole units, the remainder carried to the next.
#pragma once

#include <cstdint>

// Turns a stream of fine amounts into whole units, carrying what is left
// over to the next amount, so that slow, steady motion adds up instead of
// being lost to each frame's rounding. The remainder keeps its sign: motion
// back the other way uses it up before it turns the other way.
class KROWBCarriedRemainder {
public:
    // How many of the fine amounts make one whole unit; at least 1.
    explicit KROWBCarriedRemainder(int64_t finePerWhole);

    // Adds the amount to the carried remainder and takes the whole units out
    // of it, rounded toward zero.
    int64_t take(int64_t fineAmount);
    // Forgets the remainder, for motion that must not count for the next.
    void reset();

    int64_t getFinePerWhole() const;
    int64_t getCarried() const;

private:
    int64_t finePerWhole;
    int64_t carried = 0;
};

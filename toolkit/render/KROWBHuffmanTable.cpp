/*
 * Turns a list of code lengths into canonical Huffman tables and decodes with them. build must
 * succeed first: it fills a direct lookup for short codes and the per-length ranges that
 * decodeSlow walks bit by bit. buildLiteralPairs then reads that lookup to resolve up to two
 * literals at once.
 */
#include "KROWBHuffmanTable.h"

#include <cstring>

bool KROWBHuffmanTable::build(const uint8_t* lengths, unsigned count) {
    std::memset(lengthCount, 0, sizeof lengthCount);
    for (unsigned symbol = 0; symbol < count; ++symbol) lengthCount[lengths[symbol]]++;
    // Symbols of length 0 have no code; counted, they would shift the first code of length 1.
    lengthCount[0] = 0;

    // Kraft sum, counted in units of the longest length so it stays integral.
    uint32_t used = 0;
    for (unsigned length = 1; length <= kMaxLength; ++length)
        used += uint32_t(lengthCount[length]) << (kMaxLength - length);
    // More codes than the bits can tell apart. lengthCount is already overwritten here, so the
    // table is unusable until a build succeeds.
    if (used > (1u << kMaxLength)) return false;

    unsigned code = 0;
    unsigned index = 0;
    for (unsigned length = 1; length <= kMaxLength; ++length) {
        // Lengths 2, 1, 2 give first codes 0 and 2: symbol 1 gets 0, symbol 0 gets 10 and symbol 2
        // gets 11.
        code = (code + lengthCount[length - 1]) << 1;
        firstCode[length] = uint16_t(code);
        firstIndex[length] = uint16_t(index);
        index += lengthCount[length];
        unsigned shift = kMaxLength - length;
        // Rounded up, the number of prefixes of this length that lead to a code; a prefix at or
        // above it belongs to none.
        depthBound[length] = (used + (1u << shift) - 1) >> shift;
    }
    firstCode[0] = 0;
    firstIndex[0] = 0;
    depthBound[0] = 1;

    uint16_t nextCode[kMaxLength + 1];
    uint16_t nextIndex[kMaxLength + 1];
    std::memcpy(nextCode, firstCode, sizeof nextCode);
    std::memcpy(nextIndex, firstIndex, sizeof nextIndex);
    std::memset(fast, 0, sizeof fast);
    for (unsigned symbol = 0; symbol < count; ++symbol) {
        unsigned length = lengths[symbol];
        if (length == 0) continue;
        sortedSymbols[nextIndex[length]++] = uint16_t(symbol);
        unsigned symbolCode = nextCode[length]++;
        if (length > kFastBits) continue;
        // The stream holds Huffman codes most significant bit first, so the
        // table is indexed by the bit-reversed code.
        unsigned reversed = 0;
        for (unsigned bit = 0; bit < length; ++bit) reversed |= ((symbolCode >> bit) & 1u) << (length - 1 - bit);
        uint16_t entry = uint16_t((length << 9) | symbol);
        // The bits above the code belong to whatever follows, so each value of them gets the
        // entry: a 3-bit code fills every eighth slot.
        for (unsigned slot = reversed; slot < (1u << kFastBits); slot += 1u << length) fast[slot] = entry;
    }
    return true;
}

void KROWBHuffmanTable::buildLiteralPairs() {
    for (unsigned index = 0; index < (1u << kFastBits); ++index) {
        unsigned first = fast[index];
        // 0 marks no pair entry: the code is too long for the lookup, unassigned, or not a
        // literal.
        if (first == 0 || (first & 511) >= 256) {
            literalPairs[index] = 0;
            continue;
        }
        unsigned used = first >> 9;
        // The bits after the first code are the index shifted down; a second
        // code is known only when it fits in the bits the index still holds.
        unsigned second = fast[index >> used];
        unsigned secondLength = second >> 9;
        if (second != 0 && (second & 511) < 256 && used + secondLength <= kFastBits) {
            // From the top: literal count, second literal, first literal, and the bits both use in
            // the low byte.
            literalPairs[index] = (2u << 24) | ((second & 255) << 16) | ((first & 255) << 8) | (used + secondLength);
        } else {
            literalPairs[index] = (1u << 24) | ((first & 255) << 8) | used;
        }
    }
}

KROWBHuffmanTable::SlowResult KROWBHuffmanTable::decodeSlow(const unsigned char* data, size_t totalBits,
                                                            size_t& position, unsigned& symbol) const {
    unsigned code = 0;
    for (unsigned length = 1; length <= kMaxLength; ++length) {
        if (position >= totalBits) return kRanOut;
        code = (code << 1) | ((data[position >> 3] >> (position & 7)) & 1u);
        // Bits stay consumed even when the result is a failure.
        ++position;
        if (code >= depthBound[length]) return kOutsideTree;
        unsigned offset = code - firstCode[length];
        // The first test rejects an offset that wrapped below zero.
        if (code >= firstCode[length] && offset < lengthCount[length]) {
            symbol = sortedSymbols[firstIndex[length] + offset];
            return kDecoded;
        }
    }
    return kOutsideTree;
}

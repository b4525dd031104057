// A canonical Huffman code of DEFLATE, decoded through one lookup table.
#include "KROWBHuffmanTable.h"

#include <cstring>

namespace {

// Each byte with its bits in reverse order, made at compile time so no
// static initialisation order matters.
struct ByteReversal {
    uint8_t reversed[256] = {};
    constexpr ByteReversal() {
        for (unsigned value = 0; value < 256; ++value) {
            unsigned result = 0;
            for (unsigned bit = 0; bit < 8; ++bit) result |= ((value >> bit) & 1u) << (7 - bit);
            reversed[value] = uint8_t(result);
        }
    }
};

constexpr ByteReversal kByteReversal;

// The low `length` bits of `code` in reverse order.
inline unsigned reverseBits(unsigned code, unsigned length) {
    unsigned wide = (unsigned(kByteReversal.reversed[code & 255]) << 8) | kByteReversal.reversed[(code >> 8) & 255];
    return wide >> (16 - length);
}

}  // namespace

bool KROWBHuffmanTable::build(const uint8_t* lengths, unsigned count) {
    std::memset(lengthCount, 0, sizeof lengthCount);
    for (unsigned symbol = 0; symbol < count; ++symbol) lengthCount[lengths[symbol]]++;
    lengthCount[0] = 0;

    // Kraft sum, counted in units of the longest length so it stays integral.
    uint32_t used = 0;
    for (unsigned length = 1; length <= kMaxLength; ++length)
        used += uint32_t(lengthCount[length]) << (kMaxLength - length);
    if (used > (1u << kMaxLength)) return false;

    unsigned code = 0;
    unsigned index = 0;
    for (unsigned length = 1; length <= kMaxLength; ++length) {
        code = (code + lengthCount[length - 1]) << 1;
        firstCode[length] = uint16_t(code);
        firstIndex[length] = uint16_t(index);
        index += lengthCount[length];
        unsigned shift = kMaxLength - length;
        depthBound[length] = (used + (1u << shift) - 1) >> shift;
    }
    firstCode[0] = 0;
    firstIndex[0] = 0;
    depthBound[0] = 1;

    uint16_t nextCode[kMaxLength + 1];
    uint16_t nextIndex[kMaxLength + 1];
    std::memcpy(nextCode, firstCode, sizeof nextCode);
    std::memcpy(nextIndex, firstIndex, sizeof nextIndex);
    // With no code longer than `width` bits, every entry depends only on the
    // low `width` bits of its index: that part is filled and then repeated.
    unsigned width = kMaxLength;
    while (width > 0 && lengthCount[width] == 0) --width;
    if (width > kFastBits) width = kFastBits;
    std::memset(fast, 0, sizeof(fast[0]) << width);
    for (unsigned symbol = 0; symbol < count; ++symbol) {
        unsigned length = lengths[symbol];
        if (length == 0) continue;
        sortedSymbols[nextIndex[length]++] = uint16_t(symbol);
        unsigned symbolCode = nextCode[length]++;
        if (length > kFastBits) continue;
        // The stream holds Huffman codes most significant bit first, so the
        // table is indexed by the bit-reversed code.
        unsigned reversed = reverseBits(symbolCode, length);
        uint16_t entry = uint16_t((length << 9) | symbol);
        for (unsigned slot = reversed; slot < (1u << width); slot += 1u << length) fast[slot] = entry;
    }
    for (unsigned filled = 1u << width; filled < (1u << kFastBits); filled *= 2)
        std::memcpy(fast + filled, fast, filled * sizeof(fast[0]));
    return true;
}

void KROWBHuffmanTable::buildLiteralPairs() {
    // Written with selections rather than branches: which slots hold
    // literals follows the bit-reversed codes and would mispredict.
    for (unsigned index = 0; index < (1u << kFastBits); ++index) {
        unsigned first = fast[index];
        unsigned used = first >> 9;
        // The bits after the first code are the index shifted down; a second
        // code is known only when it fits in the bits the index still holds.
        unsigned second = fast[index >> used];
        unsigned both = used + (second >> 9);
        bool firstIsLiteral = first != 0 && (first & 256) == 0;
        bool secondIsLiteral = second != 0 && (second & 256) == 0 && both <= kFastBits;
        uint32_t one = (1u << 24) | ((first & 255) << 8) | used;
        uint32_t two = (2u << 24) | ((second & 255) << 16) | ((first & 255) << 8) | both;
        uint32_t entry = secondIsLiteral ? two : one;
        literalPairs[index] = firstIsLiteral ? entry : 0;
    }
}

bool KROWBHuffmanTable::decodeLong(uint64_t bits, unsigned& symbol, unsigned& length) const {
    // No code of kFastBits bits or fewer starts the stream here, so the
    // search begins one bit further, as canonical codes of one length are
    // consecutive numbers.
    unsigned code = reverseBits(unsigned(bits & ((1u << kFastBits) - 1)), kFastBits);
    for (unsigned bitLength = kFastBits + 1; bitLength <= kMaxLength; ++bitLength) {
        code = (code << 1) | unsigned((bits >> (bitLength - 1)) & 1u);
        unsigned offset = code - firstCode[bitLength];
        if (offset < lengthCount[bitLength]) {
            symbol = sortedSymbols[firstIndex[bitLength] + offset];
            length = bitLength;
            return true;
        }
    }
    return false;
}

KROWBHuffmanTable::SlowResult KROWBHuffmanTable::decodeSlow(const unsigned char* data, size_t totalBits,
                                                            size_t& position, unsigned& symbol) const {
    unsigned code = 0;
    for (unsigned length = 1; length <= kMaxLength; ++length) {
        if (position >= totalBits) return kRanOut;
        code = (code << 1) | ((data[position >> 3] >> (position & 7)) & 1u);
        ++position;
        if (code >= depthBound[length]) return kOutsideTree;
        unsigned offset = code - firstCode[length];
        if (code >= firstCode[length] && offset < lengthCount[length]) {
            symbol = sortedSymbols[firstIndex[length] + offset];
            return kDecoded;
        }
    }
    return kOutsideTree;
}

// A canonical Huffman code of DEFLATE, decoded through one lookup table.
#pragma once

#include <cstddef>
#include <cstdint>

// A canonical Huffman code of DEFLATE, decoded through one lookup table
// indexed by the next kFastBits bits of the stream. Codes longer than that, and
// bit patterns that are no code at all, take the bit-by-bit slow path, which
// also tells running out of data apart from leaving the code tree.
class KROWBHuffmanTable {
public:
    static const unsigned kFastBits = 10;
    static const unsigned kMaxLength = 15;
    static const unsigned kMaxSymbols = 288;

    enum SlowResult { kDecoded, kRanOut, kOutsideTree };

    // Per entry: (code length << 9) | symbol; 0 sends the decoder to decodeSlow.
    uint16_t fast[1u << kFastBits];

    // For a literal/length code, per entry of the same index: the one or two
    // literals whose codes fit in the first kFastBits bits, as
    // (count << 24) | (second << 16) | (first << 8) | bits used; 0 where the
    // first symbol is no literal or is not in `fast`. Filled by buildLiteralPairs.
    uint32_t literalPairs[1u << kFastBits];

    // Builds the code from one length per symbol (0 = unused). Returns false
    // when the lengths are over-subscribed, i.e. cannot form a prefix code.
    // Incomplete codes are accepted; their unused patterns decode as
    // kOutsideTree.
    bool build(const uint8_t* lengths, unsigned count);

    // Fills literalPairs from `fast`; call after build for literal/length codes.
    void buildLiteralPairs();

    // Decodes a code longer than kFastBits from `bits`, the next bits of the
    // stream (least significant first), which must hold at least kMaxLength
    // bits. Returns false when they start with no code; decodeSlow then tells
    // why.
    bool decodeLong(uint64_t bits, unsigned& symbol, unsigned& length) const;

    // Decodes one symbol at bit position `position` of `data` (LSB first),
    // reading at most up to `totalBits`.
    SlowResult decodeSlow(const unsigned char* data, size_t totalBits, size_t& position, unsigned& symbol) const;

private:
    uint16_t lengthCount[kMaxLength + 1];
    uint16_t firstCode[kMaxLength + 1];
    uint16_t firstIndex[kMaxLength + 1];
    // Codes (and prefixes of longer codes) at each depth are exactly the
    // values below this bound, because canonical codes are assigned in order.
    uint32_t depthBound[kMaxLength + 1];
    uint16_t sortedSymbols[kMaxSymbols];
};

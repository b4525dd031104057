// The inflater of zlib streams, for the PNG decoder.
#include "KROWBInflater.h"

#include <cstring>

#include "KROWBHuffmanTable.h"
#include "KROWBPngError.h"

namespace {

typedef KROWBPngError E;

// The longest match plus the 16 bytes a chunked copy may write past its end.
const size_t kCopySlack = 258 + 16;

const uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
const uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

struct FixedTables {
    KROWBHuffmanTable literals;
    KROWBHuffmanTable distances;
    FixedTables() {
        uint8_t lengths[288];
        std::memset(lengths, 8, 144);
        std::memset(lengths + 144, 9, 112);
        std::memset(lengths + 256, 7, 24);
        std::memset(lengths + 280, 8, 8);
        literals.build(lengths, 288);
        literals.buildLiteralPairs();
        std::memset(lengths, 5, 32);
        distances.build(lengths, 32);
    }
};

// Any value that is no error code: the block goes on after this symbol.
const int kMoreSymbols = -1;

inline uint64_t loadLittleEndian64(const unsigned char* at) {
    uint64_t value = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(&value, at, 8);
#else
    for (unsigned i = 0; i < 8; ++i) value |= uint64_t(at[i]) << (8 * i);
#endif
    return value;
}

inline void storeLittleEndian16(unsigned char* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

// Copies a match of `length` bytes from `distance` bytes back to `to`; may
// write up to 15 bytes past the match, which kCopySlack leaves room for.
inline void copyMatch(unsigned char* to, size_t distance, size_t length) {
    const unsigned char* from = to - distance;
    if (distance >= 16) {
        // Each step reads only bytes already written.
        for (size_t i = 0; i < length; i += 16) std::memcpy(to + i, from + i, 16);
    } else if (distance >= 8) {
        for (size_t i = 0; i < length; i += 8) std::memcpy(to + i, from + i, 8);
    } else if (distance == 1) {
        std::memset(to, *from, length);
    } else {
        for (size_t i = 0; i < length; ++i) to[i] = from[i];
    }
}

const FixedTables& fixedTables() {
    static const FixedTables tables;
    return tables;
}

}  // namespace

int KROWBInflater::inflateZlib(const unsigned char* data, size_t size, size_t expectedSize, size_t outputLimit) {
    if (size < 2) return E::kZlibTooShort;
    unsigned cmf = data[0];
    unsigned flg = data[1];
    if ((cmf * 256 + flg) % 31 != 0) return E::kZlibHeaderCheck;
    if ((cmf & 15) != 8 || (cmf >> 4) > 7) return E::kZlibMethod;
    if (flg & 32) return E::kZlibPresetDictionary;
    return inflateDeflate(data + 2, size - 2, expectedSize, outputLimit);
}

int KROWBInflater::inflateDeflate(const unsigned char* data, size_t size, size_t expectedSize, size_t outputLimit) {
    input = data;
    inputSize = size;
    totalBits = size * 8;
    position = 0;
    written = 0;
    maxOutput = outputLimit;
    capacity = (expectedSize < maxOutput ? expectedSize : maxOutput) + kCopySlack;
    buffer.reset(new unsigned char[capacity]);

    KROWBHuffmanTable literals;
    KROWBHuffmanTable distances;
    for (;;) {
        // No block is begun once the output is complete: whatever follows,
        // however long or broken, is not looked at.
        if (written >= maxOutput) return 0;
        if (position + 3 > totalBits) return E::kBlockHeaderDataEnds;
        unsigned header = unsigned(peekBits() & 7);
        position += 3;
        int error = 0;
        switch (header >> 1) {
            case 0:
                error = storedBlock();
                break;
            case 1:
                error = codedBlock(fixedTables().literals, fixedTables().distances);
                break;
            case 2:
                error = dynamicTables(literals, distances);
                if (error == 0) error = codedBlock(literals, distances);
                break;
            default:
                return E::kReservedBlockType;
        }
        if (error != 0) return error;
        if (header & 1) return 0;
    }
}

uint64_t KROWBInflater::peekBits() const {
    size_t byte = position >> 3;
    uint64_t bits = 0;
    if (byte + 8 <= inputSize) {
        bits = loadLittleEndian64(input + byte);
    } else {
        // Past the end the stream reads as zeros; callers compare the position
        // with totalBits to notice that they ran out.
        for (unsigned i = 0; byte + i < inputSize; ++i) bits |= uint64_t(input[byte + i]) << (8 * i);
    }
    return bits >> (position & 7);
}

void KROWBInflater::reserveFor(size_t more) {
    if (capacity - written >= more) return;
    size_t grown = capacity * 2 > written + more ? capacity * 2 : written + more;
    // Doubling stops at what the output limit can use: the symbol that reaches it
    // writes at most kCopySlack bytes from below it.
    size_t ceiling = maxOutput < kNoLimit - kCopySlack ? maxOutput + kCopySlack : kNoLimit;
    if (grown > ceiling) grown = ceiling > written + more ? ceiling : written + more;
    std::unique_ptr<unsigned char[]> larger(new unsigned char[grown]);
    std::memcpy(larger.get(), buffer.get(), written);
    buffer.swap(larger);
    capacity = grown;
}

int KROWBInflater::storedBlock() {
    size_t byte = (position + 7) >> 3;
    if (byte + 4 > inputSize) return E::kBlockHeaderDataEnds;
    unsigned length = input[byte] | (unsigned(input[byte + 1]) << 8);
    unsigned complement = input[byte + 2] | (unsigned(input[byte + 3]) << 8);
    if (length != (~complement & 0xFFFFu)) return E::kStoredLengthMismatch;
    byte += 4;
    // Only the bytes up to the output limit are taken, and only they need to
    // be there; the block ends the stream when it reaches the limit.
    size_t taken = length < maxOutput - written ? length : maxOutput - written;
    if (taken > inputSize - byte) return E::kStoredBlockPastEnd;
    reserveFor(taken + kCopySlack);
    std::memcpy(buffer.get() + written, input + byte, taken);
    written += taken;
    position = (byte + taken) * 8;
    return 0;
}

int KROWBInflater::dynamicTables(KROWBHuffmanTable& literals, KROWBHuffmanTable& distances) {
    if (position + 16 >= totalBits) return E::kDynamicHeaderAtEnd;
    // At least 17 bits remain, enough for the 14 header bits.
    uint64_t header = peekBits();
    unsigned literalCount = 257 + unsigned(header & 31);
    unsigned distanceCount = 1 + unsigned((header >> 5) & 31);
    unsigned codeLengthCount = 4 + unsigned((header >> 10) & 15);
    position += 14;
    if (position + 3 * codeLengthCount > totalBits) return E::kCodeLengthsDataEnds;

    uint8_t lengths[288 + 32];
    std::memset(lengths, 0, 19);
    for (unsigned i = 0; i < codeLengthCount; ++i) {
        lengths[kCodeLengthOrder[i]] = uint8_t(peekBits() & 7);
        position += 3;
    }
    KROWBHuffmanTable codeLengths;
    if (!codeLengths.build(lengths, 19)) return E::kNotPrefixCode;

    unsigned total = literalCount + distanceCount;
    unsigned filled = 0;
    while (filled < total) {
        unsigned symbol;
        uint64_t bits = peekBits();
        int error = carefulCode(codeLengths, bits, symbol, E::kCodeLengthsDataEnds);
        if (error != 0) return error;
        if (symbol < 16) {
            lengths[filled++] = uint8_t(symbol);
            continue;
        }
        // Symbols 16, 17 and 18 are all the alphabet has beyond the lengths.
        static const unsigned extraBits[3] = {2, 3, 7};
        static const unsigned base[3] = {3, 3, 11};
        static const int overrun[3] = {E::kRepeatPastCodeLengths, E::kShortZeroRunPastLengths,
                                       E::kLongZeroRunPastLengths};
        unsigned kind = symbol - 16;
        if (kind == 0 && filled == 0) return E::kRepeatWithoutPrevious;
        if (position + extraBits[kind] > totalBits) return E::kCodeLengthsDataEnds;
        unsigned repeat = base[kind] + unsigned(peekBits() & ((1u << extraBits[kind]) - 1));
        position += extraBits[kind];
        if (filled + repeat > total) return overrun[kind];
        uint8_t value = kind == 0 ? lengths[filled - 1] : 0;
        std::memset(lengths + filled, value, repeat);
        filled += repeat;
    }
    if (lengths[256] == 0) return E::kNoEndOfBlockCode;
    if (!literals.build(lengths, literalCount)) return E::kNotPrefixCode;
    if (!distances.build(lengths + literalCount, distanceCount)) return E::kNotPrefixCode;
    literals.buildLiteralPairs();
    return 0;
}

int KROWBInflater::codedBlock(const KROWBHuffmanTable& literals, const KROWBHuffmanTable& distances) {
    for (;;) {
        fastSymbols(literals, distances);
        // The rest of the block lies past the output limit: it ends here.
        if (written >= maxOutput) return 0;
        int result = carefulSymbol(literals, distances);
        if (result != kMoreSymbols) return result;
    }
}

void KROWBInflater::fastSymbols(const KROWBHuffmanTable& literals, const KROWBHuffmanTable& distances) {
    const unsigned char* next = input + (position >> 3);
    const unsigned char* const end = input + inputSize;
    if (end - next < 8 || capacity - written < kCopySlack) return;

    // The bit buffer holds `held` unread bits from its low end. Each refill
    // tops it up to at least 56 bits with one 8-byte load, which stays inside
    // the input because at least 8 bytes remain at `next`. Bits above `held`
    // are the next bytes at their final places, so OR-ing them in again is
    // harmless. A literal/length code, its extra bits, a distance code and its
    // extra bits take at most 48 bits: a symbol never reads bits it does not
    // hold, so every bit read here lies inside the stream.
    uint64_t bits = 0;
    unsigned held = 0;
    auto refill = [&]() {
        bits |= loadLittleEndian64(next) << held;
        next += (63 - held) >> 3;
        held |= 56;
    };
    refill();
    bits >>= position & 7;
    held -= unsigned(position & 7);

    const uint32_t* pairTable = literals.literalPairs;
    const uint16_t* literalTable = literals.fast;
    const uint16_t* distanceTable = distances.fast;
    const uint64_t mask = (1u << KROWBHuffmanTable::kFastBits) - 1;
    unsigned char* const out = buffer.get();
    const size_t limit = capacity - kCopySlack;
    size_t at = written;
    // Bits held at the start of the symbol being decoded: anything the fast
    // path does not handle leaves the stream there for carefulSymbol.
    unsigned symbolStart = held;
    for (;;) {
        symbolStart = held;
        if (end - next < 8 || at > limit) break;
        refill();
        symbolStart = held;

        // Up to five lookups of one or two literals each, at most 50 bits
        // in all, before the next refill; the slack past `limit` has room
        // for the ten bytes and for the two each 16-bit store writes.
        uint32_t pair = pairTable[bits & mask];
        if (pair != 0) {
            for (unsigned lookup = 0;;) {
                uint16_t twoBytes = uint16_t(pair >> 8);
                storeLittleEndian16(out + at, twoBytes);
                at += pair >> 24;
                bits >>= pair & 63;
                held -= pair & 63;
                if (++lookup == 5) break;
                pair = pairTable[bits & mask];
                if (pair == 0) break;
            }
            continue;
        }
        unsigned entry = literalTable[bits & mask];
        unsigned symbol = entry & 511;
        unsigned codeLength = entry >> 9;
        if (entry == 0) {
            if (!literals.decodeLong(bits, symbol, codeLength)) break;
            if (symbol < 256) {
                bits >>= codeLength;
                held -= codeLength;
                out[at++] = uint8_t(symbol);
                continue;
            }
        }
        if (symbol == 256 || symbol > 285) break;

        uint64_t rest = bits >> codeLength;
        unsigned used = codeLength;
        unsigned lengthIndex = symbol - 257;
        unsigned extra = kLengthExtra[lengthIndex];
        size_t length = kLengthBase[lengthIndex] + unsigned(rest & ((1u << extra) - 1));
        rest >>= extra;
        used += extra;

        entry = distanceTable[rest & mask];
        symbol = entry & 511;
        codeLength = entry >> 9;
        if (entry == 0 && !distances.decodeLong(rest, symbol, codeLength)) break;
        if (symbol > 29) break;
        rest >>= codeLength;
        used += codeLength;
        extra = kDistanceExtra[symbol];
        size_t distance = kDistanceBase[symbol] + unsigned(rest & ((1u << extra) - 1));
        used += extra;
        if (distance > at) break;
        bits = rest >> extra;
        held -= used;

        copyMatch(out + at, distance, length);
        at += length;
    }
    position = size_t(next - input) * 8 - symbolStart;
    written = at;
}

int KROWBInflater::carefulCode(const KROWBHuffmanTable& table, uint64_t& bits, unsigned& symbol, int ranOutError) {
    const unsigned mask = (1u << KROWBHuffmanTable::kFastBits) - 1;
    unsigned entry = table.fast[bits & mask];
    if (entry != 0) {
        unsigned length = entry >> 9;
        position += length;
        bits >>= length;
        symbol = entry & 511;
    } else {
        KROWBHuffmanTable::SlowResult result = table.decodeSlow(input, totalBits, position, symbol);
        if (result == KROWBHuffmanTable::kRanOut) return ranOutError;
        if (result == KROWBHuffmanTable::kOutsideTree) return E::kHuffmanCodeInvalid;
        bits = peekBits();
    }
    return position > totalBits ? ranOutError : 0;
}

int KROWBInflater::carefulSymbol(const KROWBHuffmanTable& literals, const KROWBHuffmanTable& distances) {
    reserveFor(kCopySlack);
    unsigned char* out = buffer.get();

    // One 64-bit peek covers a whole literal/length, its extra bits, the
    // distance code and its extra bits (at most 48 bits) on the fast path.
    uint64_t bits = peekBits();
    unsigned symbol;
    int error = carefulCode(literals, bits, symbol, E::kHuffmanDataEnds);
    if (error != 0) return error;
    if (symbol < 256) {
        out[written++] = uint8_t(symbol);
        return kMoreSymbols;
    }
    if (symbol == 256) return 0;
    if (symbol > 285) return E::kLengthCodeInvalid;

    unsigned lengthIndex = symbol - 257;
    unsigned extra = kLengthExtra[lengthIndex];
    size_t length = kLengthBase[lengthIndex] + unsigned(bits & ((1u << extra) - 1));
    position += extra;
    bits >>= extra;
    if (position > totalBits) return E::kLengthDistanceDataEnds;

    error = carefulCode(distances, bits, symbol, E::kLengthDistanceDataEnds);
    if (error != 0) return error;
    if (symbol > 29) return E::kDistanceCodeInvalid;
    extra = kDistanceExtra[symbol];
    size_t distance = kDistanceBase[symbol] + unsigned(bits & ((1u << extra) - 1));
    position += extra;
    if (position > totalBits) return E::kLengthDistanceDataEnds;
    if (distance > written) return E::kDistanceBeforeStart;

    copyMatch(out + written, distance, length);
    written += length;
    return kMoreSymbols;
}

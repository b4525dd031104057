// Tests of the inflater: block kinds, growth and limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "KROWBInflater.h"
#include "KROWBPngError.h"

namespace {

typedef KROWBPngError E;

// Writes a DEFLATE bit stream: plain fields least significant bit first,
// Huffman codes most significant bit first.
struct BitWriter {
    std::vector<unsigned char> bytes;
    unsigned used = 8;

    BitWriter& bits(uint32_t value, unsigned count) {
        for (unsigned i = 0; i < count; ++i) {
            if (used == 8) {
                bytes.push_back(0);
                used = 0;
            }
            bytes.back() |= (unsigned char)(((value >> i) & 1u) << used++);
        }
        return *this;
    }
    BitWriter& code(uint32_t value, unsigned length) {
        for (unsigned i = length; i-- > 0;) bits((value >> i) & 1u, 1);
        return *this;
    }
    BitWriter& align() {
        used = 8;
        return *this;
    }
    BitWriter& byte(unsigned value) {
        align();
        bytes.push_back((unsigned char)value);
        return *this;
    }
    // A literal/length symbol of the fixed code.
    BitWriter& fixed(unsigned symbol) {
        if (symbol < 144) return code(0x30 + symbol, 8);
        if (symbol < 256) return code(0x190 + symbol - 144, 9);
        if (symbol < 280) return code(symbol - 256, 7);
        return code(0xC0 + symbol - 280, 8);
    }
    BitWriter& storedHeader(bool final, unsigned length) {
        bits(final, 1).bits(0, 2).align();
        byte(length & 255).byte(length >> 8).byte(~length & 255).byte((~length >> 8) & 255);
        return *this;
    }
};

// Canonical codes for a list of lengths, as RFC 1951 assigns them.
std::vector<uint32_t> canonicalCodes(const std::vector<uint8_t>& lengths) {
    unsigned count[16] = {0};
    for (uint8_t length : lengths) count[length]++;
    count[0] = 0;
    uint32_t next[16] = {0};
    uint32_t code = 0;
    for (unsigned length = 1; length < 16; ++length) next[length] = code = (code + count[length - 1]) << 1;
    std::vector<uint32_t> codes(lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i)
        if (lengths[i]) codes[i] = next[lengths[i]]++;
    return codes;
}

// A dynamic block header whose code-length code gives every one of its 19
// symbols 5 bits, so code-length symbol s is simply written as s in 5 bits.
// Each entry is a code-length symbol and, for 16 to 18, its extra-bits value.
BitWriter& dynamicHeader(BitWriter& w, bool final, unsigned literals, unsigned distances,
                         const std::vector<std::pair<unsigned, unsigned>>& symbols) {
    w.bits(final, 1).bits(2, 2).bits(literals - 257, 5).bits(distances - 1, 5).bits(19 - 4, 4);
    for (unsigned i = 0; i < 19; ++i) w.bits(5, 3);
    static const unsigned extra[3] = {2, 3, 7};
    for (auto& s : symbols) {
        w.code(s.first, 5);
        if (s.first >= 16 && s.first <= 18) w.bits(s.second, extra[s.first - 16]);
    }
    return w;
}

// The same for plain lengths, zero runs written with symbol 18.
BitWriter& dynamicHeader(BitWriter& w, bool final, const std::vector<uint8_t>& literalLengths,
                         const std::vector<uint8_t>& distanceLengths) {
    std::vector<uint8_t> all = literalLengths;
    all.insert(all.end(), distanceLengths.begin(), distanceLengths.end());
    std::vector<std::pair<unsigned, unsigned>> symbols;
    for (size_t i = 0; i < all.size();) {
        size_t run = 0;
        while (i + run < all.size() && all[i + run] == 0 && run < 138) ++run;
        if (run >= 11) {
            symbols.push_back({18, unsigned(run - 11)});
            i += run;
        } else {
            symbols.push_back({all[i], 0});
            ++i;
        }
    }
    return dynamicHeader(w, final, unsigned(literalLengths.size()), unsigned(distanceLengths.size()), symbols);
}

std::pair<int, std::string> inflate(const std::vector<unsigned char>& bytes, size_t expected = 0,
                                    size_t limit = KROWBInflater::kNoLimit) {
    KROWBInflater inflater;
    int error = inflater.inflateDeflate(bytes.data(), bytes.size(), expected, limit);
    return {error, std::string(reinterpret_cast<const char*>(inflater.output()), inflater.outputSize())};
}

// A literal code from lengths 1 to 15 (the two longest share 15): symbol i
// gets length i + 1 for i < 14, symbols 14 and 256 get 15. Most of these
// codes are longer than the decoder's lookup table.
std::vector<uint8_t> deepLiteralLengths() {
    std::vector<uint8_t> lengths(257, 0);
    for (unsigned i = 0; i < 14; ++i) lengths[i] = uint8_t(i + 1);
    lengths[14] = 15;
    lengths[256] = 15;
    return lengths;
}

// One step of a coded block: a literal, or a match when `length` is not 0.
struct Token {
    unsigned literal;
    unsigned length;
    unsigned distance;
};

// Writes `tokens` and the end-of-block code with the given codes, looking up
// the length and distance symbols and their extra bits.
void writeTokens(BitWriter& w, const std::vector<uint8_t>& literalLengths, const std::vector<uint8_t>& distanceLengths,
                 const std::vector<Token>& tokens) {
    static const unsigned lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const unsigned lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::vector<uint32_t> literalCodes = canonicalCodes(literalLengths);
    std::vector<uint32_t> distanceCodes = canonicalCodes(distanceLengths);
    for (const Token& t : tokens) {
        if (t.length == 0) {
            w.code(literalCodes[t.literal], literalLengths[t.literal]);
            continue;
        }
        unsigned index = 28;
        while (t.length < lengthBase[index]) --index;
        w.code(literalCodes[257 + index], literalLengths[257 + index])
            .bits(t.length - lengthBase[index], lengthExtra[index]);
        unsigned symbol = 0;
        unsigned base = 1;
        unsigned extra = 0;
        // Distance symbols come in pairs sharing an extra-bit count from symbol 4 on.
        for (;;) {
            unsigned next = symbol < 4 ? base + 1 : base + (1u << extra);
            if (t.distance < next) break;
            base = next;
            ++symbol;
            extra = symbol < 4 ? 0 : (symbol - 2) / 2;
        }
        w.code(distanceCodes[symbol], distanceLengths[symbol]).bits(t.distance - base, extra);
    }
    w.code(literalCodes[256], literalLengths[256]);
}

// Appends a seeded mix of literals (drawn from `literals`) and matches to
// `tokens`, and what they inflate to to `output`. Matches reach back up to
// `maxDistance` bytes, also into earlier blocks; with `allMatchLengths` false
// their lengths are only 3, 4 and 258.
void randomTokens(std::vector<Token>& tokens, std::string& output, const std::vector<unsigned>& literals, size_t count,
                  uint32_t seed, bool allMatchLengths, size_t maxDistance) {
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        unsigned pick = (seed >> 8) & 1023;
        if (output.size() < 8 || pick < 700) {
            unsigned literal = literals[(seed >> 18) % literals.size()];
            tokens.push_back({literal, 0, 0});
            output += char(literal);
            continue;
        }
        seed = seed * 1103515245u + 12345u;
        static const unsigned someLengths[3] = {3, 4, 258};
        unsigned length = allMatchLengths ? 3 + (seed >> 8) % 256 : someLengths[(seed >> 8) % 3];
        size_t reach = output.size() < maxDistance ? output.size() : maxDistance;
        // Short distances (the overlapping copies) as often as long ones.
        size_t distance = (seed >> 20) & 1 ? 1 + (seed >> 21) % 9 : 1 + (seed >> 12) % reach;
        if (distance > reach) distance = reach;
        tokens.push_back({0, length, unsigned(distance)});
        for (unsigned k = 0; k < length; ++k) output += output[output.size() - distance];
    }
}

}  // namespace

TEST(KROWBInflater, StoredFixedAndDynamicBlocksInOneStream) {
    BitWriter w;
    w.storedHeader(false, 3);
    w.byte('a').byte('b').byte('c');
    // Fixed: "xy", then a match of 5 at distance 2 (overlapping), then one of
    // length 10 at distance 10, which copies in 8-byte steps.
    w.bits(0, 1).bits(1, 2).fixed('x').fixed('y').fixed(259).code(1, 5).fixed(264).code(6, 5).bits(1, 2).fixed(256);
    // Dynamic with codes up to 15 bits long.
    std::vector<uint8_t> literals = deepLiteralLengths();
    std::vector<uint32_t> codes = canonicalCodes(literals);
    dynamicHeader(w, true, literals, {1});
    for (unsigned symbol : {0u, 13u, 14u, 7u, 1u}) w.code(codes[symbol], literals[symbol]);
    w.code(codes[256], 15);

    std::string expected = "abcxyxyxyxabcxyxyxyx" + std::string("\x00\x0d\x0e\x07\x01", 5);
    for (size_t sizeHint : {size_t(0), expected.size(), size_t(4096)}) {
        auto result = inflate(w.bytes, sizeHint);
        EXPECT_EQ(result.first, 0);
        EXPECT_EQ(result.second, expected) << "size hint " << sizeHint;
    }
}

TEST(KROWBInflater, OutputGrowsPastTheSizeHintOverManyMatches) {
    BitWriter w;
    w.bits(1, 1).bits(1, 2).fixed('z');
    for (int i = 0; i < 1000; ++i) w.fixed(285).code(0, 5);  // 258 bytes at distance 1
    w.fixed(256);
    auto result = inflate(w.bytes, 16);
    EXPECT_EQ(result.first, 0);
    EXPECT_EQ(result.second, std::string(1 + 258000, 'z'));
}

// Once the output limit is reached, inflating ends with success wherever it
// is, and what follows is not read: here a block of the reserved type, or
// the missing rest of a stored block. Short of the limit, that is an error.
TEST(KROWBInflater, InflatingStopsOnceTheOutputLimitIsReached) {
    BitWriter stored;
    stored.storedHeader(false, 6);
    for (char c : std::string("abcdef")) stored.byte((unsigned char)c);
    stored.bits(1, 1).bits(3, 2);
    BitWriter truncated;
    truncated.storedHeader(true, 10);
    for (char c : std::string("abcd")) truncated.byte((unsigned char)c);
    BitWriter matches;
    matches.bits(0, 1).bits(1, 2).fixed('z');
    for (int i = 0; i < 1000; ++i) matches.fixed(285).code(0, 5);  // 258 bytes at distance 1
    matches.fixed(256).bits(1, 1).bits(3, 2);
    const std::string zs(1 + 258000, 'z');

    struct Case {
        const char* name;
        const BitWriter& stream;
        size_t limit;
        int code;
        std::string whole;  // what the stream inflates to, up to the broken part
    } cases[] = {
        {"inside a stored block", stored, 3, 0, "abcdef"},
        {"at the end of a stored block", stored, 6, 0, "abcdef"},
        {"one byte past the stored block", stored, 7, E::kReservedBlockType, "abcdef"},
        {"at the end of the bytes that are there", truncated, 4, 0, "abcd"},
        {"one byte past the bytes that are there", truncated, 5, E::kStoredBlockPastEnd, ""},
        {"inside the first match", matches, 2, 0, zs},
        {"inside the last match", matches, zs.size() - 1, 0, zs},
        {"at the block's end", matches, zs.size(), 0, zs},
        {"past the block's end", matches, zs.size() + 1, E::kReservedBlockType, zs},
        {"no limit", matches, KROWBInflater::kNoLimit, E::kReservedBlockType, zs},
    };
    for (const Case& c : cases) {
        for (size_t hint : {size_t(0), c.limit < 4096 ? c.limit : size_t(4096)}) {
            auto result = inflate(c.stream.bytes, hint, c.limit);
            EXPECT_EQ(result.first, c.code) << c.name << ", hint " << hint;
            if (c.code != 0) continue;
            // The symbol that reaches the limit is written whole: at most a
            // longest match past it.
            EXPECT_GE(result.second.size(), c.limit) << c.name;
            EXPECT_LE(result.second.size(), c.limit + 258) << c.name;
            EXPECT_EQ(result.second, c.whole.substr(0, result.second.size())) << c.name;
        }
    }
}

TEST(KROWBInflater, MalformedDeflateDataGivesItsCode) {
    std::vector<uint8_t> deep = deepLiteralLengths();
    std::vector<uint32_t> deepCodes = canonicalCodes(deep);
    const std::vector<std::pair<unsigned, unsigned>> zeros253 = {{18, 127}, {18, 104}};  // 138 + 115 zeros
    struct Case {
        const char* name;
        BitWriter stream;
        int code;
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, BitWriter w, int code) { cases.push_back({name, w, code}); };

    add("no data at all", BitWriter(), E::kBlockHeaderDataEnds);
    add("stream ends after a non-final block", BitWriter().bits(0, 1).bits(1, 2).fixed(256), E::kBlockHeaderDataEnds);
    add("stored length cut short", BitWriter().bits(1, 1).bits(0, 2).byte(5).byte(0).byte(0xFA),
        E::kBlockHeaderDataEnds);
    add("reserved block type", BitWriter().bits(1, 1).bits(3, 2), E::kReservedBlockType);
    add("stored NLEN not the complement", BitWriter().bits(1, 1).bits(0, 2).byte(5).byte(0).byte(5).byte(0),
        E::kStoredLengthMismatch);
    add("stored block past the end", BitWriter().storedHeader(true, 5).byte(1).byte(2), E::kStoredBlockPastEnd);
    add("ends inside a fixed literal code", BitWriter().bits(1, 1).bits(1, 2), E::kHuffmanDataEnds);
    // The first 9 bits of a 15-bit code end exactly with the data (1-bit
    // literals pad the stream up to that point).
    BitWriter cut;
    dynamicHeader(cut, true, deep, {1});
    while (cut.used != 7) cut.code(deepCodes[0], 1);
    cut.code(deepCodes[14] >> 6, 9);
    add("ends inside a 15-bit code", cut, E::kHuffmanDataEnds);
    add("distance code 30", BitWriter().bits(1, 1).bits(1, 2).fixed('x').fixed(257).code(30, 5),
        E::kDistanceCodeInvalid);
    add("length symbol 286", BitWriter().bits(1, 1).bits(1, 2).fixed('x').fixed(286), E::kLengthCodeInvalid);
    add("back-reference before the output", BitWriter().bits(1, 1).bits(1, 2).fixed(257).code(0, 5).fixed(256),
        E::kDistanceBeforeStart);
    add("reference one byte too far", BitWriter().bits(1, 1).bits(1, 2).fixed('x').fixed(257).code(1, 5).fixed(256),
        E::kDistanceBeforeStart);
    // 3 + 8 + 7 bits, then the distance code 6 whose two extra bits are missing.
    add("ends in distance extra bits", BitWriter().bits(1, 1).bits(1, 2).fixed('x').fixed(257).code(6, 5),
        E::kLengthDistanceDataEnds);
    // 3 + 8 + 7 + 2 bits leave 4 bits of the third byte for a 5-bit distance code.
    add("ends in a distance code", BitWriter().bits(1, 1).bits(1, 2).fixed('x').fixed(269).bits(0, 2),
        E::kLengthDistanceDataEnds);
    add("dynamic header in the last 2 bytes", BitWriter().bits(1, 1).bits(2, 2).byte(0), E::kDynamicHeaderAtEnd);
    // A fixed block of three 9-bit literals puts the next block header at bit
    // 40; the dynamic header then starts exactly at the second-to-last byte.
    add("dynamic header at the second-to-last byte",
        BitWriter()
            .bits(0, 1)
            .bits(1, 2)
            .fixed(200)
            .fixed(200)
            .fixed(200)
            .fixed(256)
            .bits(1, 1)
            .bits(2, 2)
            .byte(0)
            .byte(0),
        E::kDynamicHeaderAtEnd);
    add("ends in code-length code lengths", BitWriter().bits(1, 1).bits(2, 2).byte(0).byte(0), E::kCodeLengthsDataEnds);
    add("ends in the code lengths", dynamicHeader(BitWriter().bits(0, 0), true, 257, 1, {{8, 0}, {18, 127}}),
        E::kCodeLengthsDataEnds);
    add("over-subscribed code-length code",
        BitWriter().bits(1, 1).bits(2, 2).bits(0, 5).bits(0, 5).bits(0, 4).bits(1, 3).bits(1, 3).bits(1, 3).bits(1, 3),
        E::kNotPrefixCode);
    add("code-length code outside its tree", dynamicHeader(BitWriter().bits(0, 0), true, 257, 1, {{25, 0}}),
        E::kHuffmanCodeInvalid);
    add("repeat with no length before it", dynamicHeader(BitWriter().bits(0, 0), true, 257, 1, {{16, 0}}),
        E::kRepeatWithoutPrevious);
    auto tail = [&](std::pair<unsigned, unsigned> last) {
        std::vector<std::pair<unsigned, unsigned>> symbols = {{18, 127}, {18, 106}, {1, 0}, {1, 0}, last};
        return dynamicHeader(BitWriter().bits(0, 0), true, 257, 1, symbols);  // 256 lengths before `last`
    };
    add("repeat past the lengths", tail({16, 0}), E::kRepeatPastCodeLengths);
    add("short zero run past the lengths", tail({17, 0}), E::kShortZeroRunPastLengths);
    add("long zero run past the lengths", tail({18, 0}), E::kLongZeroRunPastLengths);
    std::vector<std::pair<unsigned, unsigned>> noEnd = {{1, 0}, {1, 0}, {1, 0}};
    noEnd.insert(noEnd.end(), zeros253.begin(), zeros253.end());
    add("end-of-block code of length 0",
        dynamicHeader(BitWriter().bits(0, 0), true, 257, 2,
                      [&] {
                          auto s = noEnd;
                          s.push_back({0, 0});
                          s.push_back({1, 0});
                          s.push_back({1, 0});
                          return s;
                      }()),
        E::kNoEndOfBlockCode);
    add("over-subscribed literal code",
        dynamicHeader(BitWriter().bits(0, 0), true, 257, 1,
                      [&] {
                          auto s = noEnd;
                          s.push_back({1, 0});
                          s.push_back({1, 0});
                          return s;
                      }()),
        E::kNotPrefixCode);
    // Literal 0 has code 0, end of block 10; the pattern 11 is no code.
    std::vector<uint8_t> incomplete(257, 0);
    incomplete[0] = 1;
    incomplete[256] = 2;
    add("literal code outside its tree", dynamicHeader(BitWriter().bits(0, 0), true, incomplete, {1}).code(3, 2),
        E::kHuffmanCodeInvalid);
    // No distance codes at all is allowed, until a length needs one.
    std::vector<uint8_t> withLength(258, 0);
    withLength[0] = 1;
    withLength[256] = 2;
    withLength[257] = 2;
    add("length with no distance code",
        dynamicHeader(BitWriter().bits(0, 0), true, withLength, {0}).code(0, 1).code(3, 2).bits(0, 8),
        E::kHuffmanCodeInvalid);

    for (const Case& c : cases) EXPECT_EQ(inflate(c.stream.bytes).first, c.code) << c.name;
}

TEST(KROWBInflater, ZlibHeaderIsChecked) {
    auto header = [](unsigned cmf, unsigned flags) {
        unsigned flg = flags;
        while ((cmf * 256 + flg) % 31 != 0) ++flg;
        return std::vector<unsigned char>{(unsigned char)cmf, (unsigned char)flg, 1, 0, 0, 0xFF, 0xFF};
    };
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        int code;
    } cases[] = {
        {"empty", {}, E::kZlibTooShort},
        {"one byte", {0x78}, E::kZlibTooShort},
        {"check bits wrong", {0x78, 0x9D, 1, 0, 0, 0xFF, 0xFF}, E::kZlibHeaderCheck},
        {"method 7", header(0x77, 0), E::kZlibMethod},
        {"window field 8", header(0x88, 0), E::kZlibMethod},
        {"preset dictionary", header(0x78, 0x20), E::kZlibPresetDictionary},
        {"valid, empty stored block, no Adler-32", header(0x78, 0), 0},
    };
    for (const Case& c : cases) {
        KROWBInflater inflater;
        EXPECT_EQ(inflater.inflateZlib(c.bytes.data(), c.bytes.size(), 0), c.code) << c.name;
    }
}

// Long streams of every kind of code: literals short enough to be read two at
// a time, literals longer than the lookup table, and matches of all lengths
// and distances, each checked against the output the tokens describe.
TEST(KROWBInflater, LongMixedStreamsInflateToTheirTokens) {
    std::vector<uint8_t> fixedLiterals(288);
    for (unsigned i = 0; i < 288; ++i) fixedLiterals[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    std::vector<uint8_t> fixedDistances(30, 5);

    // 'a' to 'g' in 3 bits, the end of block and all length symbols in 8.
    std::vector<uint8_t> shortLiterals(286, 0);
    for (unsigned c = 'a'; c <= 'g'; ++c) shortLiterals[c] = 3;
    for (unsigned i = 256; i < 286; ++i) shortLiterals[i] = 8;

    // Literals 0 to 12 in 1 to 13 bits; the end of block and the lengths 3,
    // 4 and 258 in 15.
    std::vector<uint8_t> deepLiterals(286, 0);
    for (unsigned i = 0; i < 13; ++i) deepLiterals[i] = uint8_t(i + 1);
    for (unsigned i : {256u, 257u, 258u, 285u}) deepLiterals[i] = 15;
    // Distance codes up to 15 bits too, for distances up to 192.
    std::vector<uint8_t> deepDistances(15, 0);
    for (unsigned i = 0; i < 14; ++i) deepDistances[i] = uint8_t(i + 1);
    deepDistances[14] = 14;

    std::vector<unsigned> anyByte, shortSet, deepSet;
    for (unsigned i = 0; i < 256; ++i) anyByte.push_back(i);
    for (unsigned c = 'a'; c <= 'g'; ++c) shortSet.push_back(c);
    for (unsigned i = 0; i < 13; ++i) deepSet.push_back(i);

    struct Code {
        const char* name;
        const std::vector<uint8_t>* literals;
        const std::vector<uint8_t>* distances;
        const std::vector<unsigned>* alphabet;
        bool allMatchLengths;
        size_t maxDistance;
        bool dynamic;
    } codes[] = {
        {"fixed", &fixedLiterals, &fixedDistances, &anyByte, true, 32768, false},
        {"short literals", &shortLiterals, &fixedDistances, &shortSet, true, 32768, true},
        {"deep codes", &deepLiterals, &deepDistances, &deepSet, false, 192, true},
    };
    for (const Code& code : codes) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            // Two blocks, so the second starts wherever the first one ended.
            BitWriter w;
            std::string expected;
            for (int block = 0; block < 2; ++block) {
                bool final = block == 1;
                if (code.dynamic)
                    dynamicHeader(w, final, *code.literals, *code.distances);
                else
                    w.bits(final, 1).bits(1, 2);
                std::vector<Token> tokens;
                randomTokens(tokens, expected, *code.alphabet, 3000 + seed * 7, seed * 31 + block, code.allMatchLengths,
                             code.maxDistance);
                writeTokens(w, *code.literals, *code.distances, tokens);
            }
            for (size_t hint : {size_t(0), expected.size()}) {
                auto result = inflate(w.bytes, hint);
                ASSERT_EQ(result.first, 0) << code.name << " seed " << seed;
                EXPECT_TRUE(result.second == expected) << code.name << " seed " << seed << " hint " << hint;
            }
        }
    }
}

// The faults of a coded block found after many symbols, with plenty of data
// still behind them, give the same codes as at the end of a short stream.
TEST(KROWBInflater, FaultsInsideLongStreamsGiveTheirCodes) {
    auto fixedPrefix = [] {
        BitWriter w;
        w.bits(1, 1).bits(1, 2);
        for (int i = 0; i < 40; ++i) w.fixed('x');
        return w;
    };
    std::vector<uint8_t> incomplete(257, 0);
    incomplete[0] = 1;
    incomplete[256] = 2;
    std::vector<uint8_t> withLength(258, 0);
    withLength[0] = 1;
    withLength[256] = 2;
    withLength[257] = 2;
    // A dynamic block of `count` 1-bit literals.
    auto literalRun = [](const std::vector<uint8_t>& literals, const std::vector<uint8_t>& distances, int count) {
        BitWriter w;
        dynamicHeader(w, true, literals, distances);
        for (int i = 0; i < count; ++i) w.code(0, 1);
        return w;
    };
    // Lengths 1 to 13 for literals 0 to 12 and one 15-bit end of block: the
    // three 15-bit patterns after its code are no code.
    std::vector<uint8_t> deepIncomplete(257, 0);
    for (unsigned i = 0; i < 13; ++i) deepIncomplete[i] = uint8_t(i + 1);
    deepIncomplete[256] = 15;
    uint32_t pastEnd = canonicalCodes(deepIncomplete)[256] + 1;
    struct Case {
        const char* name;
        BitWriter stream;
        int code;
    } cases[] = {
        {"15-bit literal pattern outside its tree", literalRun(deepIncomplete, {1}, 200).code(pastEnd, 15),
         E::kHuffmanCodeInvalid},
        {"distance code 30", fixedPrefix().fixed(257).code(30, 5), E::kDistanceCodeInvalid},
        {"distance code 31", fixedPrefix().fixed(257).code(31, 5), E::kDistanceCodeInvalid},
        {"length symbol 286", fixedPrefix().fixed(286), E::kLengthCodeInvalid},
        {"length symbol 287", fixedPrefix().fixed(287), E::kLengthCodeInvalid},
        // Distance 41 (code 10, extra 8) with 40 bytes written.
        {"reference one byte too far", fixedPrefix().fixed(257).code(10, 5).bits(8, 4), E::kDistanceBeforeStart},
        {"literal code outside its tree", literalRun(incomplete, {1}, 200).code(3, 2), E::kHuffmanCodeInvalid},
        {"length with no distance code", literalRun(withLength, {0}, 200).code(3, 2), E::kHuffmanCodeInvalid},
    };
    for (Case& c : cases) {
        for (int i = 0; i < 32; ++i) c.stream.byte(0xFF);
        EXPECT_EQ(inflate(c.stream.bytes).first, c.code) << c.name;
    }
}

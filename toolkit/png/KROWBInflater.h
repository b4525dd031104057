// The inflater of zlib streams, for the PNG decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

class KROWBHuffmanTable;

// Inflates a zlib stream (RFC 1950 header, RFC 1951 DEFLATE data) into one
// output buffer. Errors are KROWBPngError codes. The Adler-32 trailer is not
// checked: inflating may stop before the end of the stream, where a checksum
// over the whole stream could not be verified anyway.
class KROWBInflater {
public:
    static constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

    // Inflates `size` bytes at `data`. `expectedSize` sizes the output up front;
    // the output still grows if the stream holds more, up to `outputLimit`:
    // once that many bytes are out, inflating stops with success and the rest
    // of the stream is never read (the output may run a few hundred bytes
    // past the limit, to the end of the last symbol).
    int inflateZlib(const unsigned char* data, size_t size, size_t expectedSize, size_t outputLimit = kNoLimit);
    // The same without the zlib header: raw DEFLATE blocks.
    int inflateDeflate(const unsigned char* data, size_t size, size_t expectedSize, size_t outputLimit = kNoLimit);

    unsigned char* output() { return buffer.get(); }
    size_t outputSize() const { return written; }

private:
    const unsigned char* input = nullptr;
    size_t inputSize = 0;
    size_t totalBits = 0;
    size_t position = 0;  // in bits

    std::unique_ptr<unsigned char[]> buffer;
    size_t capacity = 0;
    size_t written = 0;
    size_t maxOutput = kNoLimit;

    uint64_t peekBits() const;
    void reserveFor(size_t more);
    int storedBlock();
    int dynamicTables(KROWBHuffmanTable& literals, KROWBHuffmanTable& distances);
    int codedBlock(const KROWBHuffmanTable& literals, const KROWBHuffmanTable& distances);
    // Decodes the common symbols with the bits in a register while the input
    // and the output have room for a whole symbol; stops before anything
    // else (long or invalid codes, the end of the block, the stream's last
    // bytes), leaving `position` and `written` at that symbol.
    void fastSymbols(const KROWBHuffmanTable& literals, const KROWBHuffmanTable& distances);
    // Decodes one symbol with every bounds check; returns 0 at the end of the
    // block, an error code, or kMoreSymbols.
    int carefulSymbol(const KROWBHuffmanTable& literals, const KROWBHuffmanTable& distances);
    // One code of table at the bit position, with bits the stream from there:
    // 0, ranOutError when the data ends inside it, or the outside-the-tree code.
    int carefulCode(const KROWBHuffmanTable& table, uint64_t& bits, unsigned& symbol, int ranOutError);
};

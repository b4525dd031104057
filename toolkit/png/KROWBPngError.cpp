// The errors of PNG decoding and their texts.
#include "KROWBPngError.h"

// Turns an error code into a fixed English text. Each result is a string literal, so the pointer
// stays valid for the whole run and must not be freed. Code has int as its underlying type, so the
// cast is well defined for every int, including numbers that name no code.
const char* KROWBPngError::text(int code) {
    // No default: the compiler names any code left without a text.
    switch (static_cast<Code>(code)) {
        case kHuffmanDataEnds:
            return "the compressed data ends while a Huffman code is being read";
        case kHuffmanCodeInvalid:
            return "a Huffman code leads outside its code tree";
        // Symbol 16 repeats the previous length 3 to 6 times. With 260 lengths expected and 258
        // already set, even the shortest repeat would end at 261.
        case kRepeatPastCodeLengths:
            return "a code-length repeat (symbol 16) runs past the number of code lengths";
        case kShortZeroRunPastLengths:
            return "a short zero run (symbol 17) runs past the number of code lengths";
        case kLongZeroRunPastLengths:
            return "a long zero run (symbol 18) runs past the number of code lengths";
        case kCodeLengthSymbolInvalid:
            return "a code-length symbol above 18";
        // Distance codes 30 and 31 can be written in the bit stream but stand for no distance.
        case kDistanceCodeInvalid:
            return "a distance code above 29";
        case kReservedBlockType:
            return "a block of the reserved type 3";
        // A LEN of 0x0005 needs an NLEN of 0xFFFA.
        case kStoredLengthMismatch:
            return "a stored block whose LEN and NLEN are not one's complements of each other";
        case kStoredBlockPastEnd:
            return "a stored block that runs past the end of the data";
        // The common header 0x78 0x9C passes: 120 * 256 + 156 = 30876 = 31 * 996.
        case kZlibHeaderCheck:
            return "zlib header check failed (CMF * 256 + FLG not a multiple of 31)";
        case kZlibMethod:
            return "zlib compression method not 8, or window size field above 7";
        case kZlibPresetDictionary:
            return "zlib preset dictionary flag set";
        // The signature takes 8 bytes and a whole IHDR chunk 25, so input this short cannot even
        // hold those 33.
        case kInputTooShort:
            return "input of 28 bytes or fewer";
        case kBadSignature:
            return "not the PNG signature";
        case kFirstChunkNotIhdr:
            return "first chunk is not IHDR";
        case kMissingIend:
            return "input ends before IEND";
        case kBadColourType:
            return "colour type not 0, 2, 3, 4 or 6";
        case kBadCompressionMethod:
            return "compression method not 0";
        case kBadFilterMethod:
            return "filter method not 0";
        case kBadInterlaceMethod:
            return "interlace method above 1";
        case kChunkPastEnd:
            return "a chunk runs past the end of the input";
        case kBadFilterType:
            return "a scanline filter type above 4";
        // Grey allows 1, 2, 4, 8 and 16 bits, palette images 1, 2, 4 and 8, and the other colour
        // types only 8 and 16.
        case kBadBitDepth:
            return "bit depth not allowed for the colour type";
        case kPaletteTooLarge:
            return "PLTE with more than 256 entries";
        // tRNS holds one alpha byte per palette entry; fewer than the palette has is legal, more
        // is not.
        case kTransparencyPastPalette:
            return "tRNS with more entries than the palette";
        case kGreyKeyLength:
            return "tRNS of a grey image not 2 bytes long";
        case kRgbKeyLength:
            return "tRNS of an RGB image not 6 bytes long";
        // These colour types carry alpha in every pixel, so PNG forbids tRNS for them.
        case kTransparencyWithAlpha:
            return "tRNS in an image of colour type 4 or 6";
        case kPaletteIndex8:
            return "an 8-bit palette index beyond the palette";
        case kPaletteIndexLow:
            return "a 1, 2 or 4-bit palette index beyond the palette";
        case kNoInput:
            return "no input bytes";
        case kDynamicHeaderAtEnd:
            return "a dynamic block's header starts within the last 2 bytes of the data";
        case kCodeLengthsDataEnds:
            return "the data ends while code lengths are being read";
        case kLengthDistanceDataEnds:
            return "the data ends inside a length or distance";
        case kBlockHeaderDataEnds:
            return "the data ends where a block header or a stored length was expected";
        case kZlibTooShort:
            return "zlib data shorter than 2 bytes";
        case kNotPrefixCode:
            return "code lengths that do not form a prefix code";
        case kChunkLengthTooLarge:
            return "a chunk length above 2^31 - 1";
        // Length 0 means symbol 256 has no code, so nothing in the block could mark its end.
        case kNoEndOfBlockCode:
            return "a dynamic block whose end-of-block code has length 0";
        // A chunk is critical when the first letter of its type is upper case; a decoder may skip
        // unknown chunks only when that letter is lower case.
        case kUnknownCriticalChunk:
            return "an unknown critical chunk";
        case kImageDataShort:
            return "the image data inflates to fewer bytes than the image needs";
        case kDistanceBeforeStart:
            return "a back-reference reaches before the start of the output";
        case kEmptyImage:
            return "width or height is 0";
        // One code covers both limits, so the text cannot say which was hit. At 4 bytes a pixel,
        // 2^28 pixels make 1 GiB of RGBA.
        case kImageTooLarge:
            return "more than 2^28 pixels, or wider or taller than the caller accepts";
        // The fixed Huffman code gives 286 and 287 bit patterns, though neither stands for a
        // length.
        case kLengthCodeInvalid:
            return "a length code of 286 or 287";
        case kRepeatWithoutPrevious:
            return "a code-length repeat (symbol 16) with no length before it";
        case kInputTooLarge:
            return "more input bytes than the decoder accepts";
    }
    // Reached by any number without a case, such as the unused 12, and also by 0, the success
    // value, so test for success before asking for a text.
    return "unknown error";
}

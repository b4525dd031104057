// The errors of PNG decoding and their texts.
#pragma once

// The errors of PNG decoding, shared by the decoder and its pieces (the
// inflater, the scanline unfilter and the pixel converter), which return 0
// when all is well. The first error found ends the decoding. Codes 10 to 69
// name malformed files; codes from 90 up are the safety checks that keep
// every read and write inside its array and every allocation within what the
// caller accepts. What each code means is text(code).
class KROWBPngError {
public:
    enum Code : int {
        kHuffmanDataEnds = 10,
        kHuffmanCodeInvalid = 11,
        kRepeatPastCodeLengths = 13,
        kShortZeroRunPastLengths = 14,
        kLongZeroRunPastLengths = 15,
        kCodeLengthSymbolInvalid = 16,
        kDistanceCodeInvalid = 18,
        kReservedBlockType = 20,
        kStoredLengthMismatch = 21,
        kStoredBlockPastEnd = 23,
        kZlibHeaderCheck = 24,
        kZlibMethod = 25,
        kZlibPresetDictionary = 26,
        kInputTooShort = 27,
        kBadSignature = 28,
        kFirstChunkNotIhdr = 29,
        kMissingIend = 30,
        kBadColourType = 31,
        kBadCompressionMethod = 32,
        kBadFilterMethod = 33,
        kBadInterlaceMethod = 34,
        kChunkPastEnd = 35,
        kBadFilterType = 36,
        kBadBitDepth = 37,
        kPaletteTooLarge = 38,
        kTransparencyPastPalette = 39,
        kGreyKeyLength = 40,
        kRgbKeyLength = 41,
        kTransparencyWithAlpha = 42,
        kPaletteIndex8 = 46,
        kPaletteIndexLow = 47,
        kNoInput = 48,
        kDynamicHeaderAtEnd = 49,
        kCodeLengthsDataEnds = 50,
        kLengthDistanceDataEnds = 51,
        kBlockHeaderDataEnds = 52,
        kZlibTooShort = 53,
        kNotPrefixCode = 55,
        kChunkLengthTooLarge = 63,
        kNoEndOfBlockCode = 64,
        kUnknownCriticalChunk = 69,

        // The safety checks.
        kImageDataShort = 90,
        kDistanceBeforeStart = 91,
        kEmptyImage = 92,
        kImageTooLarge = 93,
        kLengthCodeInvalid = 94,
        kRepeatWithoutPrevious = 95,
        kInputTooLarge = 96
    };

    // The condition a code stands for, in a few words; "unknown error" for a
    // number that is no code.
    static const char* text(int code);
};

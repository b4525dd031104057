#pragma once

// The results of PNG decoding, shared by the decoder and its pieces (the
// inflater, the scanline unfilter and the pixel converter). The first error
// found ends the decoding. Codes 10 to 69 name malformed files; codes from 90
// up are the safety checks that keep every read and write inside its array
// and every allocation within what the caller accepts.
class KROWBPngError {
public:
    enum Code : int {
        kOk = 0,
        kHuffmanDataEnds = 10,          // the compressed data ends while a Huffman code is being read
        kHuffmanCodeInvalid = 11,       // a Huffman code leads outside its code tree
        kRepeatPastCodeLengths = 13,    // a code-length repeat (symbol 16) runs past the number of code lengths
        kShortZeroRunPastLengths = 14,  // a short zero run (symbol 17) runs past the number of code lengths
        kLongZeroRunPastLengths = 15,   // a long zero run (symbol 18) runs past the number of code lengths
        kCodeLengthSymbolInvalid = 16,  // a code-length symbol above 18
        kDistanceCodeInvalid = 18,      // a distance code above 29
        kReservedBlockType = 20,        // a block of the reserved type 3
        kStoredLengthMismatch = 21,     // a stored block whose LEN and NLEN are not one's complements
        kStoredBlockPastEnd = 23,       // a stored block that runs past the end of the data
        kZlibHeaderCheck = 24,          // CMF * 256 + FLG not a multiple of 31
        kZlibMethod = 25,               // zlib compression method not 8, or window size field above 7
        kZlibPresetDictionary = 26,     // zlib preset dictionary flag set
        kInputTooShort = 27,            // input of 28 bytes or fewer
        kBadSignature = 28,             // not the PNG signature
        kFirstChunkNotIhdr = 29,        // first chunk is not IHDR
        kMissingIend = 30,              // input ends before IEND
        kBadColourType = 31,            // colour type not 0, 2, 3, 4 or 6
        kBadCompressionMethod = 32,     // compression method not 0
        kBadFilterMethod = 33,          // filter method not 0
        kBadInterlaceMethod = 34,       // interlace method above 1
        kChunkPastEnd = 35,             // a chunk runs past the end of the input
        kBadFilterType = 36,            // a scanline filter type above 4
        kBadBitDepth = 37,              // bit depth not allowed for the colour type
        kPaletteTooLarge = 38,          // PLTE with more than 256 entries
        kTransparencyPastPalette = 39,  // tRNS with more entries than the palette
        kGreyKeyLength = 40,            // tRNS of a grey image not 2 bytes long
        kRgbKeyLength = 41,             // tRNS of an RGB image not 6 bytes long
        kTransparencyWithAlpha = 42,    // tRNS in an image of colour type 4 or 6
        kPaletteIndex8 = 46,            // an 8-bit palette index beyond the palette
        kPaletteIndexLow = 47,          // a 1, 2 or 4-bit palette index beyond the palette
        kNoInput = 48,                  // no input bytes
        kDynamicHeaderAtEnd = 49,       // a dynamic block's header starts within the last 2 bytes of the data
        kCodeLengthsDataEnds = 50,      // the data ends while code lengths are being read
        kLengthDistanceDataEnds = 51,   // the data ends inside a length or distance
        kBlockHeaderDataEnds = 52,      // the data ends where a block header or a stored length was expected
        kZlibTooShort = 53,             // zlib data shorter than 2 bytes
        kNotPrefixCode = 55,            // code lengths that do not form a prefix code
        kChunkLengthTooLarge = 63,      // a chunk length above 2^31 - 1
        kNoEndOfBlockCode = 64,         // a dynamic block whose end-of-block code has length 0
        kUnknownCriticalChunk = 69,     // an unknown critical chunk

        // Safety checks beyond the malformed-file codes above.
        kImageDataShort = 90,         // the image data inflates to fewer bytes than the image needs
        kDistanceBeforeStart = 91,    // a back-reference reaches before the start of the output
        kEmptyImage = 92,             // width or height is 0
        kImageTooLarge = 93,          // more than 2^28 pixels (which keeps every byte count in range), or
                                      // wider or taller than the caller accepts
        kLengthCodeInvalid = 94,      // a length code of 286 or 287
        kRepeatWithoutPrevious = 95,  // a code-length repeat (symbol 16) with no length before it
        kInputTooLarge = 96           // more input bytes than KROWBPngDecoder::kMaxInputBytes
    };
};

// Tests of the PNG error texts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "KROWBPngError.h"

// The walk from -1 to 100 covers the gaps as well as the listed codes: 12, 17 and 0, which the
// decoder returns on success, must all give "unknown error". A code added to the decoder has to be
// added to this set too.
TEST(KROWBPngError, EveryCodeHasATextOfItsOwnAndNoOtherNumberHasOne) {
    const std::set<int> codes = {10, 11, 13, 14, 15, 16, 18, 20, 21, 23, 24, 25, 26, 27, 28, 29,
                                 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 46, 47, 48,
                                 49, 50, 51, 52, 53, 55, 63, 64, 69, 90, 91, 92, 93, 94, 95, 96};
    std::set<std::string> texts;
    for (int code = -1; code <= 100; ++code) {
        const std::string text = KROWBPngError::text(code);
        if (codes.count(code)) {
            EXPECT_NE(text, "unknown error") << code;
            // insert() reports false when the text is already in the set.
            EXPECT_TRUE(texts.insert(text).second) << code << " has the text of another code: " << text;
        } else {
            EXPECT_EQ(text, "unknown error") << code;
        }
    }
    EXPECT_STREQ(KROWBPngError::text(KROWBPngError::kBadSignature), "not the PNG signature");
    EXPECT_STREQ(KROWBPngError::text(KROWBPngError::kNoInput), "no input bytes");
}

// Tests of base64url: every group length, and text no encoding gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KROWBBase64Url.h"

namespace {

std::vector<unsigned char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

// The alphabet's two link-safe characters and every length of the last group.
TEST(KROWBBase64Url, EncodesEveryGroupLengthWithoutPaddingAndDecodesItBack) {
    struct Case {
        std::vector<unsigned char> bytes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {bytesOf("f"), "Zg"},
        {bytesOf("fo"), "Zm8"},
        {bytesOf("foo"), "Zm9v"},
        {bytesOf("foob"), "Zm9vYg"},
        {{0xFB, 0xFF, 0xBF}, "-_-_"},
        {{0x00, 0x10, 0x83, 0x10, 0x51, 0x87}, "ABCDEFGH"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KROWBBase64Url::encode(c.bytes), c.text);
        std::vector<unsigned char> decoded;
        EXPECT_TRUE(KROWBBase64Url::decode(c.text, 100, decoded)) << c.text;
        EXPECT_EQ(decoded, c.bytes) << c.text;
    }
}

// The padded alphabet's '+', '/' and '=' are not in a link's, nor is a length
// no encoding has, nor bits past the last byte that an encoder never sets.
TEST(KROWBBase64Url, RefusesTextNoEncodingGives) {
    for (const std::string& text : std::vector<std::string>{"Zm9v+A", "Zm9v/A", "Zg==", "Zm9vY", "Zm9vA", "A", "Zh",
                                                            "Zm9", "Zm-", "Zm9v Yg", std::string("Z\0", 2)}) {
        std::vector<unsigned char> decoded = {1};
        EXPECT_FALSE(KROWBBase64Url::decode(text, 100, decoded)) << text;
        EXPECT_TRUE(decoded.empty()) << text;
    }
}

TEST(KROWBBase64Url, RefusesTextThatWouldGiveMoreThanTheLimit) {
    std::vector<unsigned char> decoded;
    EXPECT_TRUE(KROWBBase64Url::decode("Zm9vYg", 4, decoded));
    EXPECT_FALSE(KROWBBase64Url::decode("Zm9vYg", 3, decoded));
    EXPECT_FALSE(KROWBBase64Url::decode("Zm9vYmFy", 5, decoded));
    EXPECT_TRUE(KROWBBase64Url::decode("Zm9vYmFy", 6, decoded));
}

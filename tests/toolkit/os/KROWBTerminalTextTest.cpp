// Tests of the terminal escape of outside text.
#include <gtest/gtest.h>

#include <string>

#include "KROWBTerminalText.h"

namespace {

// The text and its expected form are std::string, not C strings, because one case holds a NUL byte
// and a C string would end there; that case passes its length of 3 for the same reason. The first
// field only labels a failure.
struct Case {
    const char* what;
    std::string text;
    std::string shown;
};

// What the user reads for each kind of outside text: plain and UTF-8 text as
// it is, everything a terminal would obey as a command spelled out.
const Case kCases[] = {
    {"a plain path", "/home/ann/demos/run 1.demo", "/home/ann/demos/run 1.demo"},
    {"every printable ASCII byte", "!~ {}[]'\"$`", "!~ {}[]'\"$`"},
    {"a line feed, which would start a second line", "d\n", "d\\x0a"},
    {"a carriage return, which would overwrite the line", "a\rb", "a\\x0db"},
    {"a tab", "a\tb", "a\\x09b"},
    {"a title and a clear-screen sequence", "\033]0;owned\007\033[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
    {"delete", "a\x7f", "a\\x7f"},
    {"a backslash, so that an escape reads back unambiguously", "a\\x0a", "a\\\\x0a"},
    {"a NUL inside the text", std::string("a\0b", 3), "a\\x00b"},
    {"two- three- and four-byte UTF-8", "d\xc3\xa9j\xc3\xa0 \xe2\x82\xac \xf0\x9f\x98\x80",
     "d\xc3\xa9j\xc3\xa0 \xe2\x82\xac \xf0\x9f\x98\x80"},
    {"a lone C1 control byte (CSI)",
     "\x9b"
     "2J",
     "\\x9b2J"},
    {"a C1 control in UTF-8",
     "\xc2\x9b"
     "2J",
     "\\xc2\\x9b2J"},
    {"no-break space, the first printable above ASCII",
     "a\xc2\xa0"
     "b",
     "a\xc2\xa0"
     "b"},
    {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
    {"an overlong three-byte form", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
    {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"a sequence cut by the end", "a\xe2\x82", "a\\xe2\\x82"},
    {"a lead byte followed by ASCII",
     "\xc3"
     "a",
     "\\xc3a"},
    {"a right-to-left override", "x\xe2\x80\xaegpj.exe", "x\\xe2\\x80\\xaegpj.exe"},
    {"a line separator",
     "a\xe2\x80\xa8"
     "b",
     "a\\xe2\\x80\\xa8b"},
    {"an isolate mark",
     "a\xe2\x81\xa6"
     "b",
     "a\\xe2\\x81\\xa6b"},
    {"empty", "", ""},
};

}  // namespace

// A backslash in the input must come out doubled: the four typed characters \x0a are shown as
// \\x0a, while a real line feed is shown as \x0a, so the reader can tell the two apart.
TEST(KROWBTerminalText, ShowsPrintableTextAsItIsAndSpellsOutEverythingElse) {
    for (const Case& c : kCases) {
        EXPECT_EQ(KROWBTerminalText::escape(c.text), c.shown) << c.what;
    }
}

// In rising order no UTF-8 lead byte is followed by a continuation byte (0xc3 comes after 0xc2,
// for instance), so no valid sequence forms and everything above ASCII has to be spelled out.
// Valid UTF-8 in the input would pass through as it is and break the bound of 0x7f below.
TEST(KROWBTerminalText, NoByteOfAnEscapedTextIsAControl) {
    std::string every;
    for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
    // The bytes are read as unsigned: where char is signed, 0x80 and above would be negative and
    // the failure message would print the wrong number.
    for (unsigned char byte : KROWBTerminalText::escape(every + every)) {
        EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << "byte " << int(byte);
    }
}

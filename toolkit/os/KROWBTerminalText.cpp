// Outside text made safe to show on a terminal.
#include "KROWBTerminalText.h"

#include <cstdint>
#include <cstring>

namespace {

// The length of the well-formed UTF-8 sequence of a printable character at
// offset, or 0 when the bytes there are not one.
size_t printableSequenceLength(const std::string& text, size_t offset) {
    const auto byte = [&](size_t index) { return static_cast<unsigned char>(text[offset + index]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    uint32_t codePoint = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        codePoint = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        codePoint = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() - offset < length) return 0;
    for (size_t index = 1; index < length; ++index) {
        if ((byte(index) & 0xc0u) != 0x80u) return 0;
        codePoint = (codePoint << 6) | (byte(index) & 0x3fu);
    }
    static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
        return 0;
    }
    // The C1 controls, which some terminals obey as they obey escape
    // sequences; the line and paragraph separators; and the marks that turn
    // the direction of the text shown after them, so that a name cannot show
    // as another.
    if (codePoint < 0xa0 || codePoint == 0x2028 || codePoint == 0x2029 ||
        (codePoint >= 0x202a && codePoint <= 0x202e) || (codePoint >= 0x2066 && codePoint <= 0x2069)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string KROWBTerminalText::escape(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    size_t offset = 0;
    while (offset < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[offset]);
        if (byte == '\\') {
            shown += "\\\\";
            offset += 1;
        } else if (byte >= 0x20 && byte < 0x7f) {
            shown += static_cast<char>(byte);
            offset += 1;
        } else if (size_t length = printableSequenceLength(text, offset)) {
            shown.append(text, offset, length);
            offset += length;
        } else {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0x0fu];
            offset += 1;
        }
    }
    return shown;
}

std::string KROWBTerminalText::fileFailure(const char* what, const std::string& path, int errorNumber) {
    return std::string(what) + " " + escape(path) + ": " + strerror(errorNumber);
}

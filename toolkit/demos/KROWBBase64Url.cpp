// Base64url without padding: bytes as link-safe text, and that text checked back.
#include "KROWBBase64Url.h"

#include <cstdint>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The six bits a character stands for, or -1 outside the alphabet.
int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '-') {
        return 62;
    }
    if (c == '_') {
        return 63;
    }
    return -1;
}

}  // namespace

std::string KROWBBase64Url::encode(const std::vector<unsigned char>& bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    size_t index = 0;
    for (; index + 3 <= bytes.size(); index += 3) {
        uint32_t group =
            static_cast<uint32_t>(bytes[index]) << 16 | static_cast<uint32_t>(bytes[index + 1]) << 8 | bytes[index + 2];
        for (int shift = 18; shift >= 0; shift -= 6) {
            text.push_back(kAlphabet[(group >> shift) & 63]);
        }
    }
    size_t rest = bytes.size() - index;
    if (rest > 0) {
        uint32_t group = static_cast<uint32_t>(bytes[index]) << 16;
        if (rest == 2) {
            group |= static_cast<uint32_t>(bytes[index + 1]) << 8;
        }
        // One byte takes two characters, two take three.
        for (size_t character = 0; character <= rest; ++character) {
            text.push_back(kAlphabet[(group >> (18 - 6 * character)) & 63]);
        }
    }
    return text;
}

bool KROWBBase64Url::decode(const std::string& text, size_t maxBytes, std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (text.size() % 4 == 1 || text.size() / 4 * 3 + (text.size() % 4 == 0 ? 0 : text.size() % 4 - 1) > maxBytes) {
        return false;
    }
    bytes.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        int value = valueOf(c);
        if (value < 0) {
            bytes.clear();
            return false;
        }
        group = (group << 6 | static_cast<uint32_t>(value)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>(group >> bits));
        }
    }
    // The bits past the last whole byte are zero in every encoding: a text
    // with others is not one, and two texts never give the same bytes.
    if ((group & ((1u << bits) - 1u)) != 0) {
        bytes.clear();
        return false;
    }
    return true;
}

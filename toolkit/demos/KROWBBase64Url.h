// Bytes as link-safe text and back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Bytes as text that a link carries unescaped anywhere: the URL- and
// file-safe base64 alphabet (A-Z a-z 0-9 - _), without padding, since the
// text's length already says how many bytes the last group holds.
class KROWBBase64Url {
public:
    static std::string encode(const std::vector<unsigned char>& bytes);
    // False, with bytes empty, for a character outside the alphabet or a
    // length no encoding gives (one character over a whole group), or when
    // the text would give more than maxBytes.
    static bool decode(const std::string& text, size_t maxBytes, std::vector<unsigned char>& bytes);
};

// The settings file's text: read line by line, and rewritten keeping the player's lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "KRHLSettings.h"

// The settings file's text: one "name = value" a line, blank lines, and
// lines starting with "#" as comments; spaces and tabs around the name and
// the value do not count. A line that is wrong in any way sets nothing, and
// the first line that names a setting is the one that counts. A key that the
// lines give to two actions is refused on the later line, and one the lines
// give to an action while another keeps it by default is refused too: that
// action keeps its default keys.
class KRHLSettingsText {
public:
    // Bounds on what is read, far above any file a player writes.
    static constexpr size_t kMaxLineBytes = 256;
    static constexpr size_t kMaxTextBytes = 64 * 1024;

    struct Problem {
        int line;  // from 1
        std::string what;
    };

    KRHLSettingsText() = delete;

    // Sets what the lines set in settings, and says what is wrong with each
    // line that is. The text is taken to be within kMaxTextBytes.
    static std::vector<Problem> parse(const std::string& text, KRHLSettings& settings);
    // The text with the values of settings: the line that counts for each
    // setting gets "name = value", every other line stays byte for byte, and
    // each setting without a line that is not at its default is added at the
    // end, below its help as a comment.
    static std::string rewrite(const std::string& text, const KRHLSettings& settings);
    // Without the spaces and tabs at either end.
    static std::string trimmed(const std::string& text);
};

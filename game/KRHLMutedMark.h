// The small "muted" mark while the sound is off.
#pragma once

#include <memory>

class KRHLScreenText;
class KROWBIOSystem;

// The small "muted" in the top right corner while the sound is off, on the
// menu and in play.
class KRHLMutedMark {
public:
    static constexpr int kPointSize = 14;
    static constexpr const char* kText = "muted";
    static constexpr double kRightEdge = 790.0;
    static constexpr double kTop = 6.0;

    KRHLMutedMark() = delete;

    static void draw(KRHLScreenText& text, const std::shared_ptr<KROWBIOSystem>& ioSystem);
};

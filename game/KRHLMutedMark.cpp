// The small "muted" mark while the sound is off.
#include "KRHLMutedMark.h"

#include "KRHLScreenText.h"

void KRHLMutedMark::draw(KRHLScreenText& text, const std::shared_ptr<KROWBIOSystem>& ioSystem) {
    text.draw(kText, kRightEdge - text.width(kText), kTop, ioSystem);
}

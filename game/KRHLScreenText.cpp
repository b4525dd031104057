// Lines of text the screens draw over their pictures.
#include "KRHLScreenText.h"

#include "KROWBIOSystem.h"
#include "KROWBTextRenderer.h"
#include "KROWBVector.h"

KRHLScreenText::KRHLScreenText(int pointSize) : textRenderer(std::make_shared<KROWBTextRenderer>()) {
    textRenderer->pointSize = pointSize;
    textRenderer->initialize();
}

void KRHLScreenText::draw(const std::string& text, double x, double y, const std::shared_ptr<KROWBIOSystem>& ioSystem) {
    // The canvas is taken again: full screen may have given the window
    // another since the last line.
    textRenderer->setIOSystem(ioSystem);
    textRenderer->renderText(std::make_shared<std::string>(text), KROWBVector::makeVector(x, y, 0.0));
}

void KRHLScreenText::drawCentered(const std::string& text, double y, const std::shared_ptr<KROWBIOSystem>& ioSystem) {
    draw(text, (800 - width(text)) / 2, y, ioSystem);
}

int KRHLScreenText::width(const std::string& text) { return textRenderer->textWidth(text); }

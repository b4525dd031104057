// Lines of text the screens draw over their pictures.
#pragma once

#include <memory>
#include <string>

class KROWBIOSystem;
class KROWBTextRenderer;

// Lines of white text in the HUD font at one size, for what the screens
// draw over their pictures: the menu's choices, the controls, the settings.
class KRHLScreenText {
public:
    // Opens the font; the process ends as the HUD's does when it cannot.
    explicit KRHLScreenText(int pointSize);

    void draw(const std::string& text, double x, double y, const std::shared_ptr<KROWBIOSystem>& ioSystem);
    int width(const std::string& text);
    // Centred across the 800 pixels of the frame.
    void drawCentered(const std::string& text, double y, const std::shared_ptr<KROWBIOSystem>& ioSystem);

private:
    std::shared_ptr<KROWBTextRenderer> textRenderer;
};

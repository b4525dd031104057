// The main menu.
#include "KRHLMenuController.h"

#include <string>
#include <vector>

#include "KRHLControlsText.h"
#include "KRHLMutedMark.h"
#include "KRHLSounds.h"
#include "KRHLStateIdentifiers.h"
#include "KRHLTitleScreen.h"
#include "KROWBIOSystem.h"
#include "KROWBInputController.h"
#include "KROWBSound.h"

// Runs the menu frame by frame: frameStep turns fresh key presses and pointer moves into a new
// selection and clears imageShown when the screen no longer matches. KRHLTitleScreen::step then
// gets drawOverPicture as the callback that lays scores, choices, controls and the muted mark over
// the picture. Drawing also records the choices' edges and the mute state, which later frames
// compare with the input and the sound.
KRHLMenuController::KRHLMenuController() { setInstanceIdentifier(KRHLStateMainGameMenu); }

void KRHLMenuController::beforeStart() {
    ioSystem->getSound()->startLoop(KRHLSounds::kAmbient);
    imageShown = false;
    pointer.reset();
}

void KRHLMenuController::drawOverPicture() {
    if (scoreBook && scoreView) scoreView->draw(scoreBook->load(), KRHLScoreTable::kNotEntered, ioSystem);
    if (todayLine && scoreView) scoreView->drawLine(todayLine(), kTodayLineY, ioSystem);
    // Noted at each drawing; otherwise frameStep would go on seeing a difference and ask for a
    // redraw every frame.
    mutedAsDrawn = ioSystem->getSound()->isMuted();
    if (!keys) return;
    if (!choicesText) {
        choicesText = std::make_unique<KRHLScreenText>(18);
        smallText = std::make_unique<KRHLScreenText>(KRHLMutedMark::kPointSize);
    }
    if (choices.size() > 1) {
        std::string line;
        std::vector<std::pair<size_t, size_t>> spans;
        for (size_t index = 0; index < choices.size(); ++index) {
            bool selected = index == choices.getSelected();
            if (index) line += "      ";
            // Taken after the gap, so the gap belongs to no choice, while the markers do: "> Play
            // <" and "Settings" give the spans 0 to 8 and 14 to 22.
            size_t start = line.size();
            line += std::string(selected ? "> " : "") + choices.label(index) + (selected ? " <" : "");
            spans.emplace_back(start, line.size());
        }
        choicesText->drawCentered(line, kChoicesY, ioSystem);
        const int left = (800 - choicesText->width(line)) / 2;
        choiceEdges.clear();
        for (const auto& span : spans) {
            choiceEdges.emplace_back(left + choicesText->width(line.substr(0, span.first)),
                                     left + choicesText->width(line.substr(0, span.second)));
        }
    }
    std::vector<std::string> controls = KRHLControlsText::lines(*keys);
    for (size_t line = 0; line < controls.size(); ++line) {
        smallText->drawCentered(controls[line], kControlsY + kControlsLineHeight * double(line), ioSystem);
    }
    if (mutedAsDrawn) KRHLMutedMark::draw(*smallText, ioSystem);
}

bool KRHLMenuController::followPointer(KROWBInputController& input) {
    int x = -1;
    int y = -1;
    // moved() is asked first, so the pointer's place is noted even off the choices' line, which
    // covers y from 220 up to but not including 246.
    if (!pointer.moved(input, x, y) || y < kChoicesY || y >= kChoicesY + kChoicesLineHeight) return false;
    for (size_t index = 0; index < choiceEdges.size(); ++index) {
        if (x >= choiceEdges[index].first && x < choiceEdges[index].second && index != choices.getSelected()) {
            choices.select(index);
            return true;
        }
    }
    return false;
}

void KRHLMenuController::frameStep() {
    // The walking keys as the last poll left them move through the choices,
    // once per press; the menu is drawn again to show it, and when the sound
    // was muted or unmuted.
    auto input = ioSystem->getInputController();
    const bool up = input->isUpKeyPressed();
    const bool down = input->isDownKeyPressed();
    // A key counts only in the frame it goes down; up and down pressed together cancel to 0.
    const int step = (up && !upWasHeld ? -1 : 0) + (down && !downWasHeld ? 1 : 0);
    if (choices.size() > 1 && step != 0) {
        choices.moveBy(step);
        imageShown = false;
    }
    // Comes after the keys, so the pointer wins when both choose in one frame.
    if (choices.size() > 1 && followPointer(*input)) imageShown = false;
    upWasHeld = up;
    downWasHeld = down;
    if (keys && ioSystem->getSound()->isMuted() != mutedAsDrawn) imageShown = false;
    KRHLTitleScreen::step(*this, kImagePath, imageShown, [this] { drawOverPicture(); });
}

void KRHLMenuController::stop() { ioSystem->removeFirstResource(); }

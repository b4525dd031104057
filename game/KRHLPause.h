// The pause of play, between two frames.
#pragma once

#include <functional>
#include <memory>

class KROWBIOSystem;
class KROWBInputController;
class KROWBTextRenderer;

// The pause of play. It comes between two frames of play and is no frame
// itself: nothing of the world steps or is counted while it lasts, and the
// keys that end it never reach the game.
class KRHLPause {
public:
    static constexpr const char* kLine = "Paused - press P or click to play, escape quits";
    // The line's top edge, about the middle of the view.
    static constexpr double kLineY = 286.0;

    KRHLPause() = delete;

    // P, or the window or page losing the player's attention, since the
    // requests were last taken.
    static bool isRequested(KROWBInputController& input);
    // Lets go of the pointer, draws the line over the frame on show with
    // whatever drawOver adds below it (the controls), then
    // looks at the input once a frame period until P, space or a click, and
    // holds the pointer again. Escape ends the process as it does in play.
    // Returns with the requests and the resuming shot taken.
    static void run(const std::shared_ptr<KROWBIOSystem>& ioSystem, KROWBTextRenderer& textRenderer,
                    const std::function<void()>& drawOver = nullptr);
};

// Whether the pointer moved over the frame since the last look.
#pragma once

class KROWBInputController;

// A screen's choice follows the pointer only when it moves, so that the
// pointer resting where it was leaves the keys' choice alone; where it is at
// the first look, when the screen opens, chooses nothing either.
class KRHLPointerFollower {
public:
    // Forgets the last look: the next one only notes where the pointer is.
    void reset();
    // True when the pointer is over the frame, elsewhere than at the last
    // look, and this is not the first look; x and y are then where it is.
    bool moved(KROWBInputController& input, int& x, int& y);

private:
    int lastX = -1;
    int lastY = -1;
};

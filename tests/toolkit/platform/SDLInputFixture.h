// SDL events made by hand and a window to queue them in.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "KROWBIOSDLSystem.h"
#include "KROWBSDLInputController.h"

// SDL events made by hand and a window to queue them in, for the tests of the
// SDL input controllers.

inline SDL_Event keyEvent(Uint8 type, SDLKey key) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = key;
    return event;
}

inline SDL_Event plainEvent(Uint8 type) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = type;
    return event;
}

inline SDL_Event down(SDLKey key) { return keyEvent(SDL_KEYDOWN, key); }
inline SDL_Event up(SDLKey key) { return keyEvent(SDL_KEYUP, key); }

// Opens the window, empties the queue, and queues events for one poll.
class KROWBSDLInputControllerTest : public ::testing::Test {
protected:
    KROWBIOSDLSystem system;

    void SetUp() override {
        system.initialize();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }

    void poll(KROWBSDLInputController& input, const std::vector<SDL_Event>& events) {
        for (SDL_Event event : events) {
            ASSERT_EQ(SDL_PushEvent(&event), 0);
        }
        input.pollEvents();
    }
};

// Up, down, shoot, pause: the flags a pad or a touch sets, compared at once.
struct Keys {
    bool up, down, shoot, pause;
    bool operator==(const Keys& other) const {
        return up == other.up && down == other.down && shoot == other.shoot && pause == other.pause;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Keys& keys) {
    return out << "{up " << keys.up << ", down " << keys.down << ", shoot " << keys.shoot << ", pause " << keys.pause
               << "}";
}

inline Keys keysOf(KROWBInputController& input) {
    return {input.isUpKeyPressed(), input.isDownKeyPressed(), input.isShootKeyPressed(), input.isPauseKeyPressed()};
}

// A gamepad's events, as SDL 1.2 queues them for pad 0.
inline SDL_Event axisEvent(Uint8 axis, Sint16 value) {
    SDL_Event event = plainEvent(SDL_JOYAXISMOTION);
    event.jaxis.axis = axis;
    event.jaxis.value = value;
    return event;
}

inline SDL_Event buttonEvent(Uint8 button, bool pressed) {
    SDL_Event event = plainEvent(pressed ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP);
    event.jbutton.button = button;
    event.jbutton.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

inline SDL_Event hatEvent(Uint8 hat, Uint8 value) {
    SDL_Event event = plainEvent(SDL_JOYHATMOTION);
    event.jhat.hat = hat;
    event.jhat.value = value;
    return event;
}

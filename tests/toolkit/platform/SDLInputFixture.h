// SDL events made by hand and a window to queue them in.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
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

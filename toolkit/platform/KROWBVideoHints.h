// The video hints that tell sdl12-compat how the frame reaches the display.
#pragma once

// How the frame reaches the display when SDL 1.2 is sdl12-compat, the SDL 1.2
// interface over SDL 2: asked through the environment variables both read as
// they start, which the classic library does not read. Nothing here changes a
// pixel of the canvas.
class KROWBVideoHints {
public:
    // Sets each hint that whoever started the game has not set. Before
    // SDL_Init: SDL 2 and sdl12-compat read them once.
    static void apply();
};

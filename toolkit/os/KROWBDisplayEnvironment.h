// The environment variables the display libraries read when they start.
#pragma once

// The environment variables the display libraries read when they start.
class KROWBDisplayEnvironment {
public:
    // Whether the environment names somewhere for the window to go: an X or
    // a Wayland display, or a video driver picked by hand. With none of them
    // SDL 1.2 goes on through its drivers to one that draws the game as text
    // into the terminal, mixed with the log lines, and leaves the terminal
    // unusable. True when DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER is set
    // to a non-empty text; an empty one names nothing.
    static bool namesADisplay();
    // Gives the variable this value unless whoever started the game has set
    // it, to anything, empty included: their choice stands. The libraries read
    // such variables once, as they start.
    static void setUnlessSet(const char* name, const char* value);
};

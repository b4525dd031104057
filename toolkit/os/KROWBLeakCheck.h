// What the leak checker of a sanitizer build should not report.
#pragma once

// What the leak checker of a sanitizer build should not report. The 2D
// images (logos, menu and game-over pictures, sights) are loaded once and
// never freed, also after a screen has dropped them from the cache; at exit
// they would read as leaks. A suppression by call stack cannot single them
// out: SDL's libraries keep no frame pointers, so the stack of an image ends
// inside SDL, where it looks like that of a HUD text surface, which must be
// freed once its text renderer drops it. So each is marked where it is loaded.
class KROWBLeakCheck {
public:
    // Marks a heap block, and what it points to, as kept on purpose until the
    // process ends. Does nothing outside a sanitizer build.
    static void keepForever(const void* block);
};

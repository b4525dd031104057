#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "KRHLGameController.h"
#include "KROWBStandardStreams.h"

#if defined(__SANITIZE_ADDRESS__)
// The 2D images (logos, menu and game-over pictures, sights) are loaded once
// and never freed, also after a screen has dropped them from the cache, so at
// exit LeakSanitizer would report those no longer in the cache. Exactly what
// SDL_image allocates while loading an image is let go; any other leak still
// fails the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:IMG_Load\n"; }
// SDL's libraries are built without frame pointers: the fast unwinder stops
// inside SDL, before the image loader's frame the suppression looks for.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
#endif

int main() {
    // Before anything opens a file, which would otherwise get a closed
    // standard descriptor and the log lines with it.
    KROWBStandardStreams::ensureOpen();
    // Line-buffered, so whoever follows the output sees each line when it
    // happens, also when it goes to a pipe or a file.
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    srand(static_cast<unsigned>(time(nullptr)));
    std::cout << "Welcome to Korvel: Hulvane Mini Game. Prepare to die!" << std::endl;
    KRHLGameController game;
    game.start();
    return 0;
}

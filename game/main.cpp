#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "KRHLGameController.h"
#include "KROWBStandardStreams.h"

#if defined(__SANITIZE_ADDRESS__)
#include <SDL_image.h>
#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

#include "KROFatal.h"

// The 2D images (logos, menu and game-over pictures, sights) are loaded once
// and never freed, by design, also after a screen has dropped them from the
// cache; at exit LeakSanitizer would report those no longer in the cache. In
// the sanitizer build every image SDL_image loads is therefore marked as kept
// on purpose, and any other leak still fails the run. A suppression by call
// stack cannot do this: SDL's libraries keep no frame pointers, so the stack
// of an image ends inside SDL, where it looks like that of a HUD text surface,
// which must be freed every frame; unwinding without frame pointers deadlocks
// under sdl12-compat once Mesa has registered the frames of its compiled code.
extern "C" SDL_Surface* IMG_Load(const char* file) {
    using Load = SDL_Surface* (*)(const char*);
    static const Load load = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "IMG_Load"));
    if (!load) {
        KROFatal::abortWith("cannot find SDL_image's IMG_Load: %s\n", dlerror());
    }
    SDL_Surface* image = load(file);
    if (image) {
        __lsan_ignore_object(image);
    }
    return image;
}

// Over SDL 2 (sdl12-compat), SDL keeps a session-bus connection until the
// process ends, and nothing shuts SDL down; what the bus library holds for it
// is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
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

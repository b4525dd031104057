// The video hints that tell sdl12-compat how the frame reaches the display.
#include "KROWBVideoHints.h"

#include "KROWBDisplayEnvironment.h"

namespace {

struct Hint {
    const char* name;
    const char* value;
};

// sdl12-compat shows every flip by copying the 1.2 screen into an SDL 2
// texture of its own format and drawing that through an SDL 2 renderer. Left
// to itself SDL 2 picks OpenGL wherever the X server offers it, also when
// that OpenGL is drawn in software (a virtual machine, a remote desktop, a
// display without a GPU driver): there the one unscaled 800 by 600 picture
// costs dozens of threads and ten times the copies themselves.
constexpr Hint kHints[] = {
    // Copies the texture onto the window surface on the game's own thread.
    {"SDL_RENDER_DRIVER", "software"},
    // Without it SDL 2 would show that window surface through a second,
    // OpenGL renderer; with it the surface goes to the X server as a shared
    // image, as the classic library's screen does.
    {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
    // Where compat scales the frame (full screen, a scaled window), each
    // canvas pixel stays one colour instead of being blended with its
    // neighbours; compat's own choice is linear.
    {"SDL12COMPAT_SCALE_METHOD", "nearest"},
    // The window's class, which a dock matches with the desktop entry's
    // StartupWMClass, whatever the executable is called; both libraries read
    // it.
    {"SDL_VIDEO_X11_WMCLASS", "hulvane"},
};
// No vsync hint: the software renderer never waits for the display, and the
// frame clock paces the frames, on both libraries.

}  // namespace

void KROWBVideoHints::apply() {
    for (const Hint& hint : kHints) {
        KROWBDisplayEnvironment::setUnlessSet(hint.name, hint.value);
    }
}

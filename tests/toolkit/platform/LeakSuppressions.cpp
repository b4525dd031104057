// Over SDL 2 (sdl12-compat), a second video mode in one process leaves a few
// bytes that SDL 2 allocated for the window it replaced; nothing shuts SDL
// down, and what SDL 2 holds is not ours to free. Anything else that leaks
// still fails.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }

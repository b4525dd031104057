// What the game keeps on purpose until the process ends, and which LeakSanitizer
// would otherwise report when a test tears the game down: the HUD font, opened
// once per text renderer and never closed, and the 2D images, whose surfaces
// stay cached and are never freed. Anything else that leaks still fails.
extern "C" const char* __lsan_default_suppressions() { return "leak:TTF_OpenFont\nleak:IMG_Load\n"; }

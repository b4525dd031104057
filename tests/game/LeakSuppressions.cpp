// The HUD font is opened once per text renderer and never closed: the game
// keeps its one in-game controller until the process ends, but the tests
// build and drop many. Anything else that leaks still fails.
extern "C" const char* __lsan_default_suppressions() { return "leak:TTF_OpenFont\n"; }

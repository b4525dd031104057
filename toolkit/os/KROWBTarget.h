// The constants of the build's target, the desktop or the browser.
#pragma once

// What the build's target, the desktop or the browser, fixes as a value: the
// one header that asks which it is. Code that differs between them by more
// than a value lives in variant files instead (NAME.desktop.cpp and
// NAME.browser.cpp beside NAME.cpp), which the build picks by target.
class KROWBTarget {
public:
    KROWBTarget() = delete;

#ifdef __EMSCRIPTEN__
    static constexpr bool kBrowser = true;
#else
    static constexpr bool kBrowser = false;
#endif

    // Whether the game's data files (data/) can change while it runs. On the
    // desktop they are files anyone may replace. In the browser they are the
    // page's own, unpacked into the page's memory from its package as it
    // loads, and nothing writes there afterwards.
    static constexpr bool kDataFilesChange = !kBrowser;
    // Whether the data is where the program starts: the page packages it at
    // the root of the program's file system; the desktop looks for it.
    static constexpr bool kDataAtStartingFolder = kBrowser;
    // Whether the frame is shown in a window on a display, which can go full
    // screen; a page has its canvas, always there, and no display to find.
    static constexpr bool kHasWindow = !kBrowser;
    // Whether SDL's timer subsystem runs a thread of its own; a browser's SDL
    // has none, and would only print that it ignores a call to stop it.
    static constexpr bool kHasTimerThread = !kBrowser;
    // Whether SDL keeps surfaces in the page's canvases and blends them
    // there, where no loop of ours reaches their pixels.
    static constexpr bool kSurfacesInCanvases = kBrowser;
    // Whether the mixer gives a channel a side only once it plays, as the
    // browser's does.
    static constexpr bool kPansPlayingChannelsOnly = kBrowser;
    // Whether the mixer holds a loaded sound's samples in memory of ours; the
    // browser's hands its sounds to the page's audio decoding.
    static constexpr bool kMixerHoldsSamples = !kBrowser;
};

// The sound files' extension: the desktop plays the WAV files that
// tools/make-sounds generates, the page the Ogg Opus files its build encodes
// from them (web/WebPage.cmake), a tenth of the download. A macro, so that a
// sound's file name is joined from literals.
#ifdef __EMSCRIPTEN__
#define KROWB_TARGET_SOUND_EXTENSION ".opus"
#else
#define KROWB_TARGET_SOUND_EXTENSION ".wav"
#endif

// The end-to-end test's gamepad: a script of pad events pushed into SDL's queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "KROWBPadPort.h"

// A pad that only tests plug in: the end-to-end test of a machine without a
// way to make a virtual input device writes what a pad does into a script
// file, which the game reads on as it grows, and the pad's events go into
// SDL's own queue (SDL_PushEvent), where the game takes them as a real pad's.
// The game uses it when HULVANE_PAD_SCRIPT names the file. One command a
// line, at most kMaxLineLength bytes:
//   plug BUTTONS    a pad with 6 axes, a hat and that many buttons is there
//                   from now on (the game finds it when it next looks)
//   unplug          the pad is gone
//   axis N VALUE    axis N moved to VALUE (-32768 to 32767)
//   button N 1|0    button N pressed or released
//   hat N BITS      hat N points to BITS (SDL's 1 up, 2 right, 4 down, 8 left)
// A pad's events while the game has not opened it are lost, as a real one's
// are. A line that is none of these is reported on standard error and
// skipped; a line too long, or a script of more than kMaxScriptBytes, ends
// the reading. The whole file is read at every poll: a test's script is
// short.
class KROWBScriptedPadPort : public KROWBPadPort {
public:
    static constexpr const char* kVariable = "HULVANE_PAD_SCRIPT";
    static constexpr size_t kMaxLineLength = 64;
    static constexpr size_t kMaxScriptBytes = 1 << 20;

    explicit KROWBScriptedPadPort(std::string path);

    bool openPad() override;
    void closePad() override;
    bool isPadPresent() override;
    // Reads the lines added since the last poll and queues their events.
    void willPoll() override;
    KROWBPadBindings defaultBindings() override;

private:
    std::string path;
    // How much of the file has been read: only whole lines are taken.
    size_t readUpTo = 0;
    bool stoppedReading = false;
    uint32_t lineNumber = 0;
    bool plugged = false;
    bool opened = false;
    int buttonCount = 0;

    void run(const std::string& line);
};

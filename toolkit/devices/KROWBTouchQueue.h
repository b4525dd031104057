// What a page's touch controls did since the last poll.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What a page's touch controls did since the last poll, in the order they
// did it: a walk held or let go, a shot, a pause asked for, and a drag's
// turn in hundredths of a canvas pixel. The page puts them here through
// hulvaneTouch (KROWBBrowserInputController), and the browser's input
// controller takes them as the keys and the mouse they stand for.
class KROWBTouchQueue {
public:
    enum class Kind : uint8_t { kWalkForward, kWalkBack, kShoot, kPause, kTurn };
    struct Entry {
        Kind kind;
        // 1 or 0 for a walk held or let go; hundredths of a pixel of drag to
        // the right for a turn; nothing for the others.
        int32_t value;
    };
    // Fine amounts of a turn in one canvas pixel.
    static constexpr int64_t kFinePerPixel = 100;
    // Entries past these many before a poll are dropped: a page that stopped
    // being polled must not grow the queue for ever.
    static constexpr size_t kMaxEntries = 1024;

    KROWBTouchQueue() = delete;

    // False, and nothing queued, for a kind that is none of the above.
    static bool push(int kind, int32_t value);
    static std::vector<Entry> takeAll();
};

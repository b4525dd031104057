// What a page's touch controls did since the last poll.
#include "KROWBTouchQueue.h"

#include <utility>

namespace {

std::vector<KROWBTouchQueue::Entry>& entries() {
    static std::vector<KROWBTouchQueue::Entry> queue;
    return queue;
}

}  // namespace

bool KROWBTouchQueue::push(int kind, int32_t value) {
    // Checked while still an int: 4, kTurn, passes, but 5 or -1 is refused before the cast.
    if (kind < 0 || kind > static_cast<int>(Kind::kTurn)) {
        return false;
    }
    // A full queue drops the entry yet the call returns true: false speaks of the kind alone.
    if (entries().size() < kMaxEntries) {
        entries().push_back({static_cast<Kind>(kind), value});
    }
    return true;
}

std::vector<KROWBTouchQueue::Entry> KROWBTouchQueue::takeAll() {
    std::vector<Entry> taken;
    std::swap(taken, entries());
    return taken;
}

// One frame's input as the game got it: the key flags and the mouse motion.
#pragma once

#include <cstddef>
#include <cstdint>

class KROWBInputController;

// What the input seam gave the game in one frame: the key flags as they stood
// after the poll and the mouse motion value. A demo is a run of these, so it
// is the same on every platform whatever the devices' events were.
class KROWBInputRecord {
public:
    static constexpr size_t kEncodedSize = 5;

    // One bit of keys for each flag a device sets. Escape is not among them: a
    // frame in which it is seen ends the game, and no demo holds that frame.
    static constexpr uint8_t kLeftKey = 0x01;
    static constexpr uint8_t kRightKey = 0x02;
    static constexpr uint8_t kDownKey = 0x04;
    static constexpr uint8_t kUpKey = 0x08;
    static constexpr uint8_t kShootKey = 0x10;
    static constexpr uint8_t kAllKeys = kLeftKey | kRightKey | kDownKey | kUpKey | kShootKey;

    uint8_t keys = 0;
    int32_t mouseMotionX = 0;

    // The flags the controller answers with now.
    static KROWBInputRecord captureKeys(KROWBInputController& controller);
    // Sets the controller's flags to these; its exit flag is left alone.
    void applyKeys(KROWBInputController& controller) const;

    // The keys byte, then the motion as 32 bits, least significant byte first.
    void encode(unsigned char* bytes) const;
    static KROWBInputRecord decode(const unsigned char* bytes);
    // False when the keys hold a bit that no flag of a device gives.
    bool isValid() const;

    bool operator==(const KROWBInputRecord& other) const;
};

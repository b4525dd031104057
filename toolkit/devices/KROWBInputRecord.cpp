// One frame's input as the game got it: the key flags and the mouse motion.
#include "KROWBInputRecord.h"

#include "KROWBInputController.h"

// Packs one frame's key flags and mouse motion into a record, and the record into five bytes and
// back. captureKeys asks the controller through its virtual getters and leaves the motion at 0;
// applyKeys writes the flag fields directly and does not pass the motion on. decode accepts
// whatever bytes it is given, so isValid has to be asked afterwards.
KROWBInputRecord KROWBInputRecord::captureKeys(KROWBInputController& controller) {
    KROWBInputRecord record;
    record.keys = static_cast<uint8_t>(
        (controller.isLeftKeyPressed() ? kLeftKey : 0) | (controller.isRightKeyPressed() ? kRightKey : 0) |
        (controller.isDownKeyPressed() ? kDownKey : 0) | (controller.isUpKeyPressed() ? kUpKey : 0) |
        (controller.isShootKeyPressed() ? kShootKey : 0));
    return record;
}

void KROWBInputRecord::applyKeys(KROWBInputController& controller) const {
    controller.leftKey = (keys & kLeftKey) != 0;
    controller.rightKey = (keys & kRightKey) != 0;
    controller.downKey = (keys & kDownKey) != 0;
    controller.upKey = (keys & kUpKey) != 0;
    controller.shootKey = (keys & kShootKey) != 0;
}

void KROWBInputRecord::encode(unsigned char* bytes) const {
    // Shifted as unsigned, so a negative motion splits cleanly: -2 is 0xFFFFFFFE and is written FE
    // FF FF FF.
    auto motion = static_cast<uint32_t>(mouseMotionX);
    bytes[0] = keys;
    for (int i = 0; i < 4; ++i) {
        bytes[1 + i] = static_cast<unsigned char>((motion >> (8 * i)) & 0xFF);
    }
}

KROWBInputRecord KROWBInputRecord::decode(const unsigned char* bytes) {
    KROWBInputRecord record;
    record.keys = bytes[0];
    uint32_t motion = 0;
    for (int i = 0; i < 4; ++i) {
        // Widened before the shift, as a byte promoted to int could run into the sign bit at 24.
        motion |= static_cast<uint32_t>(bytes[1 + i]) << (8 * i);
    }
    record.mouseMotionX = static_cast<int32_t>(motion);
    return record;
}

// Keys of 0x1F pass and 0x20 does not; the motion is not judged.
bool KROWBInputRecord::isValid() const { return (keys & ~kAllKeys) == 0; }

bool KROWBInputRecord::operator==(const KROWBInputRecord& other) const {
    return keys == other.keys && mouseMotionX == other.mouseMotionX;
}

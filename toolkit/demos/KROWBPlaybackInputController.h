// The input controller that gives the game a demo's records in place of the devices.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "KROWBInputController.h"
#include "KROWBInputRecord.h"

// Gives the game a demo's records in place of the devices, one per frame.
// The real controller is still polled, so that the window stays responsive
// and escape on the real keyboard stops the playback as it stops the game;
// nothing else it reads reaches the game.
class KROWBPlaybackInputController : public KROWBInputController {
public:
    // onEnd is called once the last record's frame has ended, with the number
    // of frames played; frames after it get no key and no motion.
    KROWBPlaybackInputController(std::shared_ptr<KROWBInputController> device, std::vector<KROWBInputRecord> records,
                                 std::function<void(uint32_t)> onEnd);

    void pollEvents() override;
    // Only the shot, as the devices do: nothing reads a flag again before the
    // next poll sets them all from the next record.
    void clearKeys() override;
    void updateMouseMotion() override;
    int32_t getMouseMotionX() override;
    void finishInput() override;
    void frameDidEnd() override;
    // The records of the frames that have ended so far.
    std::vector<KROWBInputRecord> getPlayedRecords() const;

private:
    std::shared_ptr<KROWBInputController> device;
    std::vector<KROWBInputRecord> records;
    std::function<void(uint32_t)> onEnd;
    uint32_t frame = 0;

    // This frame's record; past the last one, no key and no motion.
    const KROWBInputRecord& current() const;
};

// The input controller that gives the game a demo's records in place of the devices.
#include "KROWBPlaybackInputController.h"

#include <algorithm>
#include <utility>

KROWBPlaybackInputController::KROWBPlaybackInputController(std::shared_ptr<KROWBInputController> device,
                                                           std::vector<KROWBInputRecord> records,
                                                           std::function<void(uint32_t)> onEnd)
    : device(std::move(device)), records(std::move(records)), onEnd(std::move(onEnd)) {
    classIdentifier = "KROWBPlaybackInputController";
    KROWBInputController::clearKeys();
}

void KROWBPlaybackInputController::pollEvents() {
    device->ioSystem = ioSystem;
    device->pollEvents();
    // The mute key is the sound's, not the world's: it goes through as the
    // device saw it, and whoever mutes takes it from here.
    muteKey = muteKey || device->isMuteKeyPressed();
    device->muteKey = false;
    current().applyKeys(*this);
    exitKey = device->isExitKeyPressed();
}

void KROWBPlaybackInputController::clearKeys() {
    device->clearKeys();
    shootKey = false;
}

void KROWBPlaybackInputController::updateMouseMotion() { device->updateMouseMotion(); }

int32_t KROWBPlaybackInputController::getMouseMotionX() { return current().mouseMotionX; }

void KROWBPlaybackInputController::finishInput() { device->finishInput(); }

void KROWBPlaybackInputController::frameDidEnd() {
    frame += 1;
    if (frame == records.size()) {
        onEnd(frame);
    }
}

const KROWBInputRecord& KROWBPlaybackInputController::current() const {
    static const KROWBInputRecord kNothing;
    return frame < records.size() ? records[frame] : kNothing;
}

std::vector<KROWBInputRecord> KROWBPlaybackInputController::getPlayedRecords() const {
    return std::vector<KROWBInputRecord>(records.begin(), records.begin() + std::min<size_t>(frame, records.size()));
}

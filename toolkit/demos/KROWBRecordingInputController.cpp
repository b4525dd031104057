// The input controller that writes down what the game gets from the real one.
#include "KROWBRecordingInputController.h"

#include <cstdio>
#include <utility>

KROWBRecordingInputController::KROWBRecordingInputController(std::shared_ptr<KROWBInputController> device,
                                                             std::shared_ptr<KROWBDemoWriter> writer)
    : device(std::move(device)), writer(std::move(writer)) {
    classIdentifier = "KROWBRecordingInputController";
}

bool KROWBRecordingInputController::isLeftKeyPressed() { return device->isLeftKeyPressed(); }

bool KROWBRecordingInputController::isRightKeyPressed() { return device->isRightKeyPressed(); }

bool KROWBRecordingInputController::isUpKeyPressed() { return device->isUpKeyPressed(); }

bool KROWBRecordingInputController::isDownKeyPressed() { return device->isDownKeyPressed(); }

bool KROWBRecordingInputController::isShootKeyPressed() { return device->isShootKeyPressed(); }

bool KROWBRecordingInputController::isExitKeyPressed() { return device->isExitKeyPressed(); }

void KROWBRecordingInputController::pollEvents() {
    device->ioSystem = ioSystem;
    device->pollEvents();
    // The mute key is the sound's, not the world's: it goes through as the
    // device saw it, and whoever mutes takes it from here.
    muteKey = muteKey || device->isMuteKeyPressed();
    device->muteKey = false;
    if (!framePolled) {
        frame.keys = KROWBInputRecord::captureKeys(*device).keys;
        framePolled = true;
    }
    if (recording && device->isExitKeyPressed()) {
        recording = false;
        if (!writer->finish()) {
            fprintf(stderr, "cannot finish the demo %s: it may end without its last records\n",
                    writer->getPath().c_str());
        }
    }
}

void KROWBRecordingInputController::clearKeys() { device->clearKeys(); }

void KROWBRecordingInputController::updateMouseMotion() { device->updateMouseMotion(); }

int32_t KROWBRecordingInputController::getMouseMotionX() {
    frame.mouseMotionX = device->getMouseMotionX();
    return frame.mouseMotionX;
}

void KROWBRecordingInputController::finishInput() { device->finishInput(); }

bool KROWBRecordingInputController::isPauseKeyPressed() { return device->isPauseKeyPressed(); }

bool KROWBRecordingInputController::didLoseFocus() { return device->didLoseFocus(); }

void KROWBRecordingInputController::clearPauseRequests() { device->clearPauseRequests(); }

void KROWBRecordingInputController::holdPointer() { device->holdPointer(); }

void KROWBRecordingInputController::releasePointer() { device->releasePointer(); }

void KROWBRecordingInputController::frameDidEnd() {
    if (recording && !writer->writeRecord(frame)) {
        recording = false;
        fprintf(stderr, "cannot write the demo %s: recording stopped after %u frames\n", writer->getPath().c_str(),
                writer->getRecordCount());
    }
    frame = KROWBInputRecord();
    framePolled = false;
}

bool KROWBRecordingInputController::isRecording() const { return recording; }

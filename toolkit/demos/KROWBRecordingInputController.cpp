// The input controller that writes down what the game gets from the real one.
#include "KROWBRecordingInputController.h"

#include <cstdio>
#include <string>
#include <utility>

#include "KROWBDemoLink.h"

// Passes the game's questions on to the real device and builds one record per frame from the
// answers. The first pollEvents of a frame sets the record's keys, getMouseMotionX sets its
// motion, and frameDidEnd stores it in memory and in the demo and then clears it for the next
// frame. Escape seen in a poll finishes the demo and keeps that frame out of both. The demo and
// the records in memory stop independently: either may reach its limit while the other goes on.
// The writer may be null, and recording is then false from the start.
KROWBRecordingInputController::KROWBRecordingInputController(std::shared_ptr<KROWBInputController> device,
                                                             std::shared_ptr<KROWBDemoWriter> writer)
    : device(std::move(device)), writer(std::move(writer)) {
    classIdentifier = "KROWBRecordingInputController";
    // The parameter of the same name has been moved from and is null by now, so the member has to
    // be asked.
    recording = this->writer != nullptr;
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
    // Cleared on the device so that one press is not picked up again by the next poll and does not
    // mute twice.
    device->muteKey = false;
    // framePolled stays set until frameDidEnd, so later polls in the same frame, such as those of
    // a pause, do not change the keys already taken.
    if (!framePolled) {
        frame.keys = KROWBInputRecord::captureKeys(*device).keys;
        framePolled = true;
    }
    // Escape ends the run in this frame: neither the demo nor the kept run
    // holds it.
    exitSeen = exitSeen || device->isExitKeyPressed();
    // recording goes false before the demo is finished, so finish is called once and frameDidEnd
    // writes nothing after the end record. Since recording is true only with a writer, the pointer
    // needs no test of its own.
    if (recording && device->isExitKeyPressed()) {
        recording = false;
        std::string error;
        if (!writer->finish(error) && !error.empty()) {
            fprintf(stderr, "hulvane: %s\n", error.c_str());
        }
    }
}

void KROWBRecordingInputController::clearKeys() { device->clearKeys(); }

// Clearing exitSeen lets frameDidEnd keep frames again. A demo that escape has finished stays
// finished, because nothing sets recording back to true.
void KROWBRecordingInputController::takeExitKey() {
    device->takeExitKey();
    exitSeen = false;
}

void KROWBRecordingInputController::updateMouseMotion() { device->updateMouseMotion(); }

int32_t KROWBRecordingInputController::getMouseMotionX() {
    // The record takes the very value handed to the game. If the game reads the motion more than
    // once in a frame, the last reading is the one recorded.
    frame.mouseMotionX = device->getMouseMotionX();
    return frame.mouseMotionX;
}

void KROWBRecordingInputController::finishInput() { device->finishInput(); }

bool KROWBRecordingInputController::isPauseKeyPressed() { return device->isPauseKeyPressed(); }

bool KROWBRecordingInputController::didLoseFocus() { return device->didLoseFocus(); }

void KROWBRecordingInputController::clearPauseRequests() { device->clearPauseRequests(); }

void KROWBRecordingInputController::holdPointer() { device->holdPointer(); }

void KROWBRecordingInputController::releasePointer() { device->releasePointer(); }

int KROWBRecordingInputController::takeKeyPressed() { return device->takeKeyPressed(); }

bool KROWBRecordingInputController::takePadControlPressed(KROWBPadControl& control) {
    return device->takePadControlPressed(control);
}

bool KROWBRecordingInputController::pointerOverFrame(int& x, int& y) { return device->pointerOverFrame(x, y); }

void KROWBRecordingInputController::frameDidEnd() {
    // The frame that would exceed kMaxRecords drops the whole run, since a part of it could not be
    // shared as the run. Assigning a new vector also gives the memory back, which clear would not.
    // keptWhole never becomes true again.
    if (keptWhole && !exitSeen) {
        if (kept.size() < KROWBDemoLink::kMaxRecords) {
            kept.push_back(frame);
        } else {
            keptWhole = false;
            kept = std::vector<KROWBInputRecord>();
        }
    }
    std::string error;
    if (recording && !writer->writeRecord(frame, error)) {
        recording = false;
        if (!error.empty()) fprintf(stderr, "hulvane: %s\n", error.c_str());
    }
    // Cleared after both copies are made, so that a frame that reads no input is not recorded with
    // the keys of the one before.
    frame = KROWBInputRecord();
    framePolled = false;
}

bool KROWBRecordingInputController::isRecording() const { return recording; }

// Once the run is too long, records comes back empty together with false, because the kept ones
// were dropped.
bool KROWBRecordingInputController::getKeptRecords(std::vector<KROWBInputRecord>& records) const {
    records = kept;
    return keptWhole;
}

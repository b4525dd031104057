// The input controller that writes down what the game gets from the real one.
#pragma once

#include <memory>
#include <vector>

#include "KROWBDemoWriter.h"
#include "KROWBInputController.h"
#include "KROWBInputRecord.h"

// Stands between the game and the real input controller and writes down what
// the game gets from it, one record per frame, into a demo. The game sees the
// device's answers unchanged. A frame in which escape is seen ends the game,
// so it finishes the demo instead of adding a record. A pause is no frame of
// the world: its own looks at the device (the keys that resume it among them)
// leave the frame's record as the frame's own poll made it.
//
// It also keeps the records in memory, up to the most a link holds, so that
// the run so far can be shared as a link; without a writer that is all it
// does.
class KROWBRecordingInputController : public KROWBInputController {
public:
    KROWBRecordingInputController(std::shared_ptr<KROWBInputController> device,
                                  std::shared_ptr<KROWBDemoWriter> writer);

    bool isLeftKeyPressed() override;
    bool isRightKeyPressed() override;
    bool isUpKeyPressed() override;
    bool isDownKeyPressed() override;
    bool isShootKeyPressed() override;
    bool isExitKeyPressed() override;
    void pollEvents() override;
    void clearKeys() override;
    // The run goes on and is kept as before: the press ended nothing. (Only
    // the plain game has a screen that takes it; it records no demo file.)
    void takeExitKey() override;
    void updateMouseMotion() override;
    int32_t getMouseMotionX() override;
    void finishInput() override;
    bool isPauseKeyPressed() override;
    bool didLoseFocus() override;
    void clearPauseRequests() override;
    void holdPointer() override;
    void releasePointer() override;
    // The settings screen's own reading of the device, which no demo
    // records: it is never shown while a demo is recorded.
    int takeKeyPressed() override;
    bool takePadControlPressed(KROWBPadControl& control) override;
    bool pointerOverFrame(int& x, int& y) override;
    void frameDidEnd() override;

    // Whether the demo still takes records: false once it was finished or
    // stopped (a write failed, or it holds the most a demo may), each told
    // in one line on standard error.
    bool isRecording() const;
    // Every frame's record so far; false once the run has grown past what a
    // link holds, and the records are then no longer all there.
    bool getKeptRecords(std::vector<KROWBInputRecord>& records) const;

private:
    std::shared_ptr<KROWBInputController> device;
    std::shared_ptr<KROWBDemoWriter> writer;
    // This frame's record: the flags as the poll left them, the motion as the
    // game read it; all clear for a frame that reads no input.
    KROWBInputRecord frame;
    // Only a frame's first poll is the world's; a pause polls again and again.
    bool framePolled = false;
    bool recording = true;
    std::vector<KROWBInputRecord> kept;
    bool keptWhole = true;
    bool exitSeen = false;
};

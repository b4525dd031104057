// What a run's demo option asks: recording the run, or replaying a demo.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>

#include "KRHLCommandLine.h"
#include "KROObject.h"
#include "KROWBDemo.h"

class KROWBDemoWriter;
class KROWBInputController;

// What the command line's demo option asks of a run: recording it, or
// replaying a demo paced or timed. Without one the run is as it always was.
class KRHLDemoSession : public KROObject {
public:
    explicit KRHLDemoSession(const KRHLCommandLine& commandLine);

    // Before the game starts: opens the demo to record and writes its header,
    // or reads the demo to replay whole; a timed replay gets a frame clock
    // that never waits. False after one line on err when the file cannot be
    // written or is not a demo this game replays: the game must not start.
    // clockSeed is the seed of a run that does not replay a demo.
    bool prepare(uint32_t clockSeed, std::ostream& err);
    // The seed for srand: the demo's when replaying one, clockSeed otherwise.
    uint32_t getSeed() const;
    // Once the window is open: the controller the game reads in place of the
    // device, which records it or replays the demo; the device itself when
    // there is no demo.
    std::shared_ptr<KROWBInputController> wrapInputController(std::shared_ptr<KROWBInputController> device);

private:
    KRHLCommandLine::DemoMode mode;
    std::string path;
    uint32_t seed = 0;
    KROWBDemo demo;
    std::shared_ptr<KROWBDemoWriter> writer;
    double startMilliseconds = 0.0;

    // After the demo's last frame: the line of its mode, then the end of the
    // process with status 0.
    void demoDidEnd(uint32_t frames);
};

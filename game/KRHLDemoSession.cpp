// What a run's demo option asks: recording the run, or replaying a demo.
#include "KRHLDemoSession.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "KROWBDemoReader.h"
#include "KROWBDemoWriter.h"
#include "KROWBFrameClock.h"
#include "KROWBInputController.h"
#include "KROWBMonotonicClock.h"
#include "KROWBPlaybackInputController.h"
#include "KROWBRecordingInputController.h"
#include "KROWBTerminalText.h"
#include "KROWBUnpacedFrameClock.h"

using DemoMode = KRHLCommandLine::DemoMode;

KRHLDemoSession::KRHLDemoSession(const KRHLCommandLine& commandLine)
    : mode(commandLine.demoMode), path(commandLine.demoPath) {
    classIdentifier = "KRHLDemoSession";
}

bool KRHLDemoSession::prepare(uint32_t clockSeed, std::ostream& err) {
    seed = clockSeed;
    switch (mode) {
        case DemoMode::kNone:
            return true;
        case DemoMode::kRecord: {
            writer = std::make_shared<KROWBDemoWriter>();
            std::string error;
            if (!writer->open(path, KRHLCommandLine::getVersion(), seed, error)) {
                err << "hulvane: " << error << "\n";
                return false;
            }
            return true;
        }
        case DemoMode::kPlay:
        case DemoMode::kTimedemo:
            break;
    }
    std::string complaint;
    if (!KROWBDemoReader::load(path, KRHLCommandLine::getVersion(), demo, complaint)) {
        err << "hulvane: " << complaint << "\n";
        return false;
    }
    seed = demo.seed;
    if (mode == DemoMode::kTimedemo) {
        KROWBFrameClock::setShared(std::make_shared<KROWBUnpacedFrameClock>());
    }
    return true;
}

uint32_t KRHLDemoSession::getSeed() const { return seed; }

std::shared_ptr<KROWBInputController> KRHLDemoSession::wrapInputController(
    std::shared_ptr<KROWBInputController> device) {
    switch (mode) {
        case DemoMode::kNone:
            return device;
        case DemoMode::kRecord:
            return std::make_shared<KROWBRecordingInputController>(std::move(device), writer);
        case DemoMode::kPlay:
        case DemoMode::kTimedemo:
            break;
    }
    startMilliseconds = KROWBMonotonicClock::milliseconds();
    return std::make_shared<KROWBPlaybackInputController>(std::move(device), std::move(demo.records),
                                                          [this](uint32_t frames) { demoDidEnd(frames); });
}

void KRHLDemoSession::demoDidEnd(uint32_t frames) {
    if (mode == DemoMode::kTimedemo) {
        double seconds = (KROWBMonotonicClock::milliseconds() - startMilliseconds) / 1000.0;
        printf("%u frames in %.2f s: %.1f frames per second\n", frames, seconds,
               seconds > 0.0 ? frames / seconds : 0.0);
    } else {
        printf("demo ended after %u frames\n", frames);
    }
    if (demo.cutShort) {
        fflush(stdout);
        fprintf(stderr, "hulvane: the demo %s was cut short: it stops after record %u without its end\n",
                KROWBTerminalText::escape(path).c_str(), frames);
    }
    exit(0);
}

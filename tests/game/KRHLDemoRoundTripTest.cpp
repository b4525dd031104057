// A run of the whole game recorded from scripted input and played back from
// the demo alone, headless: the same world gives the same picture and the
// same output, frame for frame.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "GameTestSupport.h"
#include "KRHLGameController.h"
#include "KRHLStateIdentifiers.h"
#include "KROWBAim.h"
#include "KROWBDemoReader.h"
#include "KROWBDemoWriter.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBInputRecord.h"
#include "KROWBPadPort.h"
#include "KROWBPlaybackInputController.h"
#include "KROWBRecordingInputController.h"
#include "KROWBSDLInputController.h"
#include "StdoutCapture.h"
#include "StillPointer.h"
#include "TestFolder.h"

using namespace gametest;

namespace {

const unsigned kSeed = 1234567u;
// The credits, the menu, a start and some hundreds of frames of play.
const int kFrames = 500;

// A player who starts a game from the menu, walks up and down, turns both
// ways and fires now and then; left and right arrows are pressed too, which
// the game ignores but a demo keeps.
void script(ScriptedInput& input) {
    int32_t t = input.polls;
    input.upKey = t % 200 < 90;
    input.downKey = t % 200 >= 130 && t % 200 < 170;
    input.leftKey = t % 50 < 5;
    input.mouseMotionX = (t % 160 < 80 ? 1 : -1) * (t % 13);
    if (t % 17 == 0) {
        input.shootKey = true;
    }
}

// A frame clock that makes every frame look as long or as short as it
// pleases, from nothing to a quarter of a second: nothing the world does may
// depend on it.
class JitteryClock : public KROWBFrameClock {
public:
    double now = 0.0;
    uint32_t state = 99;
    double milliseconds() override {
        state = state * 1103515245u + 12345u;
        now += (state >> 16) % 250;
        return now;
    }
    void sleepUntil(double milliseconds) override { now = milliseconds > now ? milliseconds : now; }
};

uint64_t canvasDigest(SDL_Surface* canvas) {
    uint64_t digest = 1469598103934665603ull;
    for (int y = 0; y < canvas->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(canvas->pixels) + y * canvas->pitch;
        for (int x = 0; x < canvas->w * 4; ++x) {
            digest = (digest ^ row[x]) * 1099511628211ull;
        }
    }
    return digest;
}

struct GameRun {
    std::vector<uint64_t> frames;
    std::string output;
};

// Builds the game after srand(seed), as the entry point does, puts the
// controller that wrap returns in front of the input, and runs the main loop
// for the given number of turns from the credits on.
GameRun runGame(
    unsigned seed, int turns,
    const std::function<std::shared_ptr<KROWBInputController>(std::shared_ptr<KROWBInputController>)>& wrap) {
    GameRun run;
    run.output = captureStdout([&] {
        srand(seed);
        auto game = std::make_unique<KRHLGameController>();
        game->wrapInputController = wrap;
        game->beforeStart();
        game->switchToState(KRHLStateCreditsImages);
        SDL_Surface* canvas = game->ioSystem->getCanvas();
        for (int turn = 0; turn < turns; ++turn) {
            game->frameStep();
            run.frames.push_back(canvasDigest(canvas));
        }
        // As in the game, the controllers and the cached images live until
        // the process ends.
        static std::vector<std::unique_ptr<KRHLGameController>> kept;
        kept.push_back(std::move(game));
    });
    return run;
}

// The loading line of a 2D image names the address of the renderer, which
// no two runs share.
std::string withoutAddresses(std::string line) {
    for (size_t at = line.find("0x"); at != std::string::npos; at = line.find("0x", at + 1)) {
        size_t end = at + 2;
        while (end < line.size() && std::isxdigit(static_cast<unsigned char>(line[end]))) {
            ++end;
        }
        line.replace(at, end - at, "ADDRESS");
    }
    return line;
}

// Records a run of the game from the device that makeDevice gives, plays
// the demo back, and expects every frame and every line of the game again.
// Returns the demo's records for what the caller would check of them.
std::vector<KROWBInputRecord> expectReplayOfARecording(
    const std::function<std::shared_ptr<KROWBInputController>()>& makeDevice) {
    // The same folder in the recording's own process, which runs the test
    // again from its start.
    const std::string folder = freshTestFolder("round-trip");
    const std::string path = folder + "/run.demo";
    const std::string framesPath = folder + "/frames";
    // Recorded in a process of its own, as a demo is: over SDL 2 a second
    // start of SDL in one process leaks.
    ChildOutcome child = runInChild([&] {
        auto writer = std::make_shared<KROWBDemoWriter>();
        std::string error;
        if (!writer->open(path, "test", kSeed, error)) {
            _exit(3);
        }
        NoWaitClockGuard clock;
        GameRun run = runGame(kSeed, kFrames, [&](std::shared_ptr<KROWBInputController>) {
            return std::make_shared<KROWBRecordingInputController>(makeDevice(), writer);
        });
        FILE* frames = fopen(framesPath.c_str(), "wb");
        bool written =
            frames && fwrite(run.frames.data(), sizeof(uint64_t), run.frames.size(), frames) == run.frames.size();
        if (!writer->finish(error) || !frames || fclose(frames) != 0 || !written) {
            _exit(4);
        }
        fwrite(run.output.data(), 1, run.output.size(), stdout);
        fflush(stdout);
    });
    EXPECT_TRUE(child.exited && child.exitStatus == 0) << "the recording run failed: " << child.exitStatus;
    if (!child.exited || child.exitStatus != 0) {
        return {};
    }
    GameRun recorded;
    recorded.output = child.output;
    recorded.frames.resize(kFrames);
    FILE* frames = fopen(framesPath.c_str(), "rb");
    EXPECT_NE(frames, nullptr);
    if (!frames) {
        return {};
    }
    EXPECT_EQ(fread(recorded.frames.data(), sizeof(uint64_t), recorded.frames.size(), frames), recorded.frames.size());
    fclose(frames);
    unlink(framesPath.c_str());
    // The run went through the menu into play and shot.
    EXPECT_NE(recorded.output.find("before start - exit\n"), std::string::npos);
    EXPECT_NE(recorded.output.find("pew pew\n"), std::string::npos);

    KROWBDemo demo;
    std::string complaint;
    const bool loaded = KROWBDemoReader::load(path, "test", demo, complaint);
    unlink(path.c_str());
    EXPECT_TRUE(loaded) << complaint;
    EXPECT_EQ(demo.records.size(), static_cast<size_t>(kFrames));
    if (!loaded || demo.records.size() != static_cast<size_t>(kFrames)) {
        return {};
    }
    uint32_t ended = 0;
    KROWBFrameClock::setShared(std::make_shared<JitteryClock>());
    // Another seed in the generator before the run: the demo's must be used.
    GameRun played = runGame(demo.seed, kFrames, [&](std::shared_ptr<KROWBInputController>) {
        // A device that would walk backwards and turn all the time.
        auto device = std::make_shared<ScriptedInput>();
        device->onPoll = [](ScriptedInput& input) {
            input.downKey = true;
            input.mouseMotionX = 40;
        };
        return std::make_shared<KROWBPlaybackInputController>(device, demo.records,
                                                              [&](uint32_t frames) { ended = frames; });
    });
    KROWBFrameClock::setShared(nullptr);

    EXPECT_EQ(ended, static_cast<uint32_t>(kFrames));
    EXPECT_EQ(played.frames.size(), recorded.frames.size());
    for (size_t frame = 0; frame < recorded.frames.size() && frame < played.frames.size(); ++frame) {
        if (played.frames[frame] != recorded.frames[frame]) {
            ADD_FAILURE() << "frame " << frame + 1 << " is not the recorded one";
            break;
        }
    }
    std::vector<std::string> recordedLines;
    std::vector<std::string> playedLines;
    for (auto [text, lines] : {std::pair{&recorded.output, &recordedLines}, std::pair{&played.output, &playedLines}}) {
        for (size_t start = 0; start < text->size();) {
            size_t end = text->find('\n', start);
            end = end == std::string::npos ? text->size() : end + 1;
            std::string line = text->substr(start, end - start);
            // The pad's own lines are the device's, which a playback does
            // not open.
            if (line.rfind("gamepad ", 0) != 0) {
                lines->push_back(withoutAddresses(line));
            }
            start = end;
        }
    }
    EXPECT_EQ(playedLines.size(), recordedLines.size());
    for (size_t line = 0; line < recordedLines.size() && line < playedLines.size(); ++line) {
        EXPECT_EQ(playedLines[line], recordedLines[line]) << "line " << line + 1;
    }
    return demo.records;
}

// A player on a pad, whose events go through SDL's queue into the SDL
// input controller as a real pad's do: the south button every so often
// (starting the game from the menu, then shooting), the left stick forward
// and back, the right stick at many deflections both ways, so that the
// carried remainders of the turn matter, and the right trigger now and then.
class ScriptedPad : public KROWBPadPort {
public:
    int32_t polls = 0;
    bool openPad() override { return true; }
    bool isPadPresent() override { return true; }
    void willPoll() override {
        const int32_t t = polls++;
        if (t % 40 == 0 || t % 40 == 2) {
            push(buttonEvent(0, t % 40 == 0));
        }
        push(axisEvent(1, t % 200 < 90 ? -32768 : (t % 200 >= 130 && t % 200 < 170 ? 32767 : 0)));
        push(axisEvent(3, (t % 160 < 80 ? 1 : -1) * (9000 + (t % 13) * 1800)));
        if (t % 23 == 5 || t % 23 == 7) {
            push(axisEvent(5, t % 23 == 5 ? 32767 : -32768));
        }
    }

private:
    static SDL_Event axisEvent(Uint8 axis, int32_t value) {
        SDL_Event event{};
        event.type = SDL_JOYAXISMOTION;
        event.jaxis.axis = axis;
        event.jaxis.value = static_cast<Sint16>(value);
        return event;
    }
    static SDL_Event buttonEvent(Uint8 button, bool pressed) {
        SDL_Event event{};
        event.type = pressed ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.button = button;
        event.jbutton.state = pressed ? SDL_PRESSED : SDL_RELEASED;
        return event;
    }
    static void push(SDL_Event event) { SDL_PushEvent(&event); }
};

}  // namespace

TEST(KRHLGameControllerDemo, APlaybackDrawsEveryRecordedFrameAndPrintsEveryLineAgain) {
    expectReplayOfARecording([] {
        auto device = std::make_shared<ScriptedInput>();
        device->onPoll = script;
        return device;
    });
}

TEST(KRHLGameControllerDemo, ARunOnAPadIsRecordedAndPlayedBackAsAnyOther) {
    std::vector<KROWBInputRecord> records = expectReplayOfARecording([] {
        auto device = std::make_shared<StillPointer<KROWBSDLInputController>>();
        device->padPort = std::make_shared<ScriptedPad>();
        return device;
    });
    ASSERT_FALSE(records.empty());
    // The pad walked and turned: whole degrees only, some frames by more
    // than one, both ways.
    int walked = 0;
    int32_t least = 0;
    int32_t most = 0;
    for (const KROWBInputRecord& record : records) {
        walked += (record.keys & KROWBInputRecord::kUpKey) != 0;
        EXPECT_EQ(record.mouseMotionX % KROWBAim::kPixelsPerDegree, 0);
        least = std::min(least, record.mouseMotionX);
        most = std::max(most, record.mouseMotionX);
    }
    EXPECT_GT(walked, 100);
    EXPECT_LE(least, -8);
    EXPECT_GE(most, 8);
}

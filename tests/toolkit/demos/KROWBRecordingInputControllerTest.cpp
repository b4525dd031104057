// Tests of recording and playback: what each frame's record holds and gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FileSizeLimit.h"
#include "KROWBDemoLink.h"
#include "KROWBDemoReader.h"
#include "KROWBDemoWriter.h"
#include "KROWBPlaybackInputController.h"
#include "KROWBRecordingInputController.h"
#include "TestFolder.h"

namespace {

// A device whose flags the test sets before each poll; like the SDL
// controller it clears only the shot and keeps the motion it measured.
class ScriptedDevice : public KROWBInputController {
public:
    int32_t motion = 0;
    int32_t polls = 0;
    int32_t updates = 0;
    int32_t finishes = 0;
    void pollEvents() override { ++polls; }
    void clearKeys() override { shootKey = false; }
    void updateMouseMotion() override { ++updates; }
    int32_t getMouseMotionX() override { return motion; }
    void finishInput() override { ++finishes; }
};

// A free name for a demo in a folder of its own.
std::string temporaryDemo() { return freshTestFolder("recording") + "/run.demo"; }

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// One frame of the game: poll, read the flags, clear the shot, read the mouse.
void playFrame(KROWBInputController& input) {
    input.pollEvents();
    (void)input.isUpKeyPressed();
    input.clearKeys();
    input.updateMouseMotion();
    (void)input.getMouseMotionX();
    input.finishInput();
    input.frameDidEnd();
}

}  // namespace

// A recording of the scripted device into a fresh demo of seed 7, whose
// files go when the test ends.
class KROWBRecording : public testing::Test {
protected:
    explicit KROWBRecording(std::string version = "v") : version(std::move(version)) {}

    const std::string path = temporaryDemo();
    const std::string version;
    std::shared_ptr<ScriptedDevice> device = std::make_shared<ScriptedDevice>();
    std::shared_ptr<KROWBDemoWriter> writer = std::make_shared<KROWBDemoWriter>();
    std::unique_ptr<KROWBRecordingInputController> recorder;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(writer->open(path, version, 7, error)) << error;
        recorder = std::make_unique<KROWBRecordingInputController>(device, writer);
    }

    void TearDown() override {
        unlink(path.c_str());
        rmdir(folderOf(path).c_str());
    }

    // The demo as written, read back.
    KROWBDemo written() {
        KROWBDemo demo;
        std::string complaint;
        EXPECT_TRUE(KROWBDemoReader::load(path, version, demo, complaint)) << complaint;
        return demo;
    }
};

TEST_F(KROWBRecording, WritesTheFlagsAfterThePollAndTheMotionTheGameRead) {
    device->upKey = true;
    device->shootKey = true;
    device->motion = -20;
    playFrame(*recorder);
    // The game sees the device: the shot it cleared is gone there too.
    EXPECT_FALSE(device->shootKey);
    EXPECT_TRUE(recorder->isUpKeyPressed());
    // A frame that reads no input, as a credits frame.
    device->upKey = false;
    recorder->frameDidEnd();
    device->leftKey = true;
    device->downKey = true;
    device->motion = 3;
    playFrame(*recorder);
    EXPECT_EQ(device->polls, 2);
    EXPECT_EQ(device->updates, 2);
    EXPECT_EQ(device->finishes, 2);
    EXPECT_EQ(writer->getRecordCount(), 3u);

    // The mute key reaches whoever mutes, and no record.
    device->muteKey = true;
    recorder->pollEvents();
    EXPECT_TRUE(recorder->isMuteKeyPressed());
    EXPECT_FALSE(device->muteKey);
    recorder->muteKey = false;

    // Escape ends the game in the frame it is seen: the demo ends before it.
    device->exitKey = true;
    recorder->pollEvents();
    EXPECT_TRUE(recorder->isExitKeyPressed());
    EXPECT_FALSE(recorder->isRecording());
    recorder->frameDidEnd();

    KROWBDemo demo = written();
    EXPECT_FALSE(demo.cutShort);
    EXPECT_EQ(demo.seed, 7u);
    ASSERT_EQ(demo.records.size(), 3u);
    EXPECT_EQ(demo.records[0].keys, KROWBInputRecord::kUpKey | KROWBInputRecord::kShootKey);
    EXPECT_EQ(demo.records[0].mouseMotionX, -20);
    EXPECT_EQ(demo.records[1].keys, 0);
    EXPECT_EQ(demo.records[1].mouseMotionX, 0);
    EXPECT_EQ(demo.records[2].keys, KROWBInputRecord::kLeftKey | KROWBInputRecord::kDownKey);
    EXPECT_EQ(demo.records[2].mouseMotionX, 3);
    // The run kept for a link is the demo, without the frame of escape.
    std::vector<KROWBInputRecord> kept;
    EXPECT_TRUE(recorder->getKeptRecords(kept));
    EXPECT_EQ(kept, demo.records);
}

// The plain game keeps its run to share it, writing no file, until the run
// is longer than a link holds; and a replay gives back what it has played.
TEST(KROWBRecordingInputController, KeepsTheRunWithoutAWriterUpToWhatALinkHolds) {
    auto device = std::make_shared<ScriptedDevice>();
    KROWBRecordingInputController recorder(device, nullptr);
    EXPECT_FALSE(recorder.isRecording());
    device->upKey = true;
    device->motion = 9;
    playFrame(recorder);
    device->upKey = false;
    playFrame(recorder);
    std::vector<KROWBInputRecord> kept;
    ASSERT_TRUE(recorder.getKeptRecords(kept));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].keys, KROWBInputRecord::kUpKey);
    EXPECT_EQ(kept[0].mouseMotionX, 9);
    EXPECT_EQ(kept[1].keys, 0);

    KROWBPlaybackInputController player(device, kept, [](uint32_t) {});
    EXPECT_TRUE(player.getPlayedRecords().empty());
    playFrame(player);
    ASSERT_EQ(player.getPlayedRecords().size(), 1u);
    EXPECT_EQ(player.getPlayedRecords()[0], kept[0]);

    for (uint32_t frame = 2; frame < KROWBDemoLink::kMaxRecords; ++frame) {
        recorder.frameDidEnd();
    }
    EXPECT_TRUE(recorder.getKeptRecords(kept));
    EXPECT_EQ(kept.size(), KROWBDemoLink::kMaxRecords);
    recorder.frameDidEnd();
    EXPECT_FALSE(recorder.getKeptRecords(kept));
    EXPECT_TRUE(kept.empty());
}

// The game pauses after a frame's work: the pause's own polls, and the space
// that ends it, are no input of the world's.
TEST_F(KROWBRecording, APauseInsideAFrameLeavesItsRecordAsTheFramesPollMadeIt) {
    device->upKey = true;
    device->pauseKey = true;
    device->motion = 8;
    recorder->pollEvents();
    recorder->clearKeys();
    recorder->updateMouseMotion();
    (void)recorder->getMouseMotionX();
    recorder->finishInput();
    // The pause, as the game runs it: it asks the device through the recorder.
    ASSERT_TRUE(recorder->isPauseKeyPressed());
    recorder->releasePointer();
    recorder->clearPauseRequests();
    EXPECT_FALSE(device->pauseKey);
    device->upKey = false;
    for (int look = 0; look < 3; ++look) {
        recorder->pollEvents();
    }
    device->shootKey = true;
    recorder->pollEvents();
    recorder->clearKeys();
    recorder->holdPointer();
    EXPECT_TRUE(device->pointerHeld);
    recorder->frameDidEnd();
    std::string error;
    ASSERT_TRUE(writer->finish(error)) << error;

    KROWBDemo demo = written();
    ASSERT_EQ(demo.records.size(), 1u);
    EXPECT_EQ(demo.records[0].keys, KROWBInputRecord::kUpKey);
    EXPECT_EQ(demo.records[0].mouseMotionX, 8);
}

// A recording whose disk fills: the test limits the file size. Its header is
// longer than the line on standard error, whose capture goes to a file too:
// the disk fills in the demo, not in the line that says so.
class KROWBRecordingOnAFullDisk : public KROWBRecording {
protected:
    KROWBRecordingOnAFullDisk() : KROWBRecording(std::string(400, 'v')) {}

    const size_t header = std::string("HULVANE DEMO\nformat 1\ngame " + version + "\nseed 7\n").size();
};

// A full disk in the middle of a record: one line, the demo in place up to
// its last whole record, and the game plays on; the escape that ends it later
// has nothing more to say.
TEST_F(KROWBRecordingOnAFullDisk, StopsRecordingOnceAWriteFailsAndTheGameGoesOn) {
    testing::internal::CaptureStderr();
    {
        // Room for one record and two bytes of the next.
        FileSizeLimit full(header + KROWBInputRecord::kEncodedSize + 2);
        device->upKey = true;
        playFrame(*recorder);
        EXPECT_TRUE(recorder->isRecording());
        playFrame(*recorder);
    }
    EXPECT_FALSE(recorder->isRecording());
    device->upKey = true;
    playFrame(*recorder);
    EXPECT_TRUE(recorder->isUpKeyPressed());
    device->exitKey = true;
    recorder->pollEvents();
    recorder->pollEvents();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "hulvane: cannot write the demo " + path + ": File too large; recording stopped after 1 frames\n");

    KROWBDemo demo = written();
    EXPECT_TRUE(demo.cutShort);
    ASSERT_EQ(demo.records.size(), 1u);
    EXPECT_EQ(demo.records[0].keys, KROWBInputRecord::kUpKey);
}

// The end record does not fit: escape says so once, and the demo plays up to
// its last frame, as a demo cut short.
TEST_F(KROWBRecordingOnAFullDisk, AnEndRecordThatCannotBeWrittenIsToldOnceAndLeavesTheDemoCutShort) {
    testing::internal::CaptureStderr();
    {
        FileSizeLimit full(header + 2 * KROWBInputRecord::kEncodedSize + 3);
        playFrame(*recorder);
        playFrame(*recorder);
        device->exitKey = true;
        recorder->pollEvents();
        recorder->frameDidEnd();
        recorder->pollEvents();
    }
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "hulvane: cannot finish the demo " + path + ": File too large; it stops after record 2 without its end\n");
    EXPECT_FALSE(recorder->isRecording());
    KROWBDemo demo = written();
    EXPECT_TRUE(demo.cutShort);
    EXPECT_EQ(demo.records.size(), 2u);
}

TEST(KROWBPlaybackInputController, GivesEachFrameItsRecordAndOnlyTheRealEscape) {
    auto device = std::make_shared<ScriptedDevice>();
    KROWBInputRecord walk;
    walk.keys = KROWBInputRecord::kUpKey | KROWBInputRecord::kShootKey;
    walk.mouseMotionX = 8;
    KROWBInputRecord still;
    uint32_t ended = 0;
    KROWBPlaybackInputController player(device, {walk, still, walk}, [&](uint32_t frames) { ended = frames; });

    // The device's own keys never reach the game.
    device->downKey = true;
    device->motion = 100;
    player.pollEvents();
    EXPECT_TRUE(player.isUpKeyPressed());
    EXPECT_TRUE(player.isShootKeyPressed());
    EXPECT_FALSE(player.isDownKeyPressed());
    player.clearKeys();
    EXPECT_FALSE(player.isShootKeyPressed());
    player.updateMouseMotion();
    EXPECT_EQ(player.getMouseMotionX(), 8);
    player.frameDidEnd();
    player.frameDidEnd();
    EXPECT_EQ(ended, 0u);
    EXPECT_EQ(device->polls, 1);
    EXPECT_EQ(device->updates, 1);

    // The real mute key gets through once, as the device's would.
    device->muteKey = true;
    player.pollEvents();
    EXPECT_TRUE(player.isMuteKeyPressed());
    player.muteKey = false;
    player.pollEvents();
    EXPECT_FALSE(player.isMuteKeyPressed());

    device->exitKey = true;
    player.pollEvents();
    EXPECT_TRUE(player.isExitKeyPressed());
    EXPECT_TRUE(player.isUpKeyPressed());
    player.frameDidEnd();
    EXPECT_EQ(ended, 3u);
    // Past the end: nothing held, no motion.
    device->exitKey = false;
    player.pollEvents();
    EXPECT_FALSE(player.isUpKeyPressed());
    EXPECT_EQ(player.getMouseMotionX(), 0);
}

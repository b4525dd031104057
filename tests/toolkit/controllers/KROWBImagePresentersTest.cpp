// Tests of the image presenters: frames drawn, their pace and the report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KROWBFrameClock.h"
#include "KROWBIOSystem.h"
#include "KROWBImagePresenterController.h"
#include "KROWBImagesPresenterController.h"
#include "KROWBPath.h"
#include "KROWBRenderer.h"
#include "NoWaitClock.h"
#include "RecordingRenderer.h"
#include "StdoutCapture.h"

namespace {

class RecordingIOSystem : public KROWBIOSystem {
public:
    RecordingIOSystem() {
        auto recording = std::make_shared<RecordingRenderer>();
        // Makes the recorder load images through the resources manager, so tests can tell a first
        // read from a cache hit and can watch entries being dropped.
        recording->loadsThroughCache = true;
        renderer = recording;
        resourcesManager = std::make_shared<KROResourcesManager>();
    }
    std::shared_ptr<KROWBRenderer> getRenderer() override {
        // The back pointer is a raw pointer to this object, set on each request, so the renderer
        // must not use it after the IO system is gone.
        renderer->ioSystem = this;
        return renderer;
    }
    RecordingRenderer& recorder() { return static_cast<RecordingRenderer&>(*renderer); }
};

class FinishCounter : public KROWBController {
public:
    int finished = 0;
    void controllerDidFinish(KROWBController*) override { ++finished; }
};

class KROWBImagePresenterControllerTest : public ::testing::Test {
protected:
    // Installed before any frame runs, so that a hundred frames record their sleeps instead of
    // really waiting. TearDown passes null to bring back the real clock; otherwise later tests
    // would run on this one.
    void SetUp() override { KROWBFrameClock::setShared(clock); }
    void TearDown() override { KROWBFrameClock::setShared(nullptr); }

    // Presenters print and load the absolute form of their path, so expected values go through the
    // same conversion. EXPECT is used because ASSERT cannot return from a function that yields a
    // string.
    std::string absolute(const char* path) {
        char buffer[KROWBPath::kMaxPath];
        EXPECT_TRUE(KROWBPath::absolutePath(path, buffer, sizeof buffer));
        return buffer;
    }

    std::shared_ptr<NoWaitClock> clock = std::make_shared<NoWaitClock>();
    std::shared_ptr<RecordingIOSystem> io = std::make_shared<RecordingIOSystem>();
    FinishCounter owner;
};

// The calls one drawn frame makes, in order. The index is the presenter's own frame count, so it
// shows whether a presenter started from 0.
std::vector<std::string> drawnFrame(int index, const std::string& image) {
    return {"beginFrame " + std::to_string(index), "fillScreen 0 0 0 255", "image " + image, "updateScreen"};
}

}  // namespace

// Steps 1 to 100 draw frames 0 to 99 without telling the owner. Step 101 finds the time at 100,
// reports and draws nothing, so a presenter needs one step more than it has frames.
TEST_F(KROWBImagePresenterControllerTest, PresenterDrawsAHundredFramesThenReportsOnce) {
    KROWBImagePresenterController presenter("data/graphics/credits/pavroskLogo.png");
    presenter.setIOSystem(io);
    presenter.delegate = &owner;
    std::string path = absolute("data/graphics/credits/pavroskLogo.png");

    std::string output = captureStdout([&] {
        for (int step = 0; step < 100; ++step) {
            presenter.frameStep();
        }
    });
    std::string expectedLines;
    std::vector<std::string> expectedJournal;
    for (int frame = 0; frame < 100; ++frame) {
        expectedLines += "render image with path: " + path + "\n";
        auto calls = drawnFrame(frame, path);
        expectedJournal.insert(expectedJournal.end(), calls.begin(), calls.end());
    }
    EXPECT_EQ(output, expectedLines);
    EXPECT_EQ(io->recorder().journal, expectedJournal);
    EXPECT_EQ(owner.finished, 0);
    EXPECT_EQ(io->recorder().loaded.size(), 1u) << "the image is read once, then found in the cache";

    // Cleared so that an empty journal afterwards speaks for the reporting step alone.
    io->recorder().journal.clear();
    EXPECT_EQ(captureStdout([&] { presenter.frameStep(); }), "time for presenter did ends: 100\n");
    EXPECT_EQ(owner.finished, 1);
    EXPECT_TRUE(io->recorder().journal.empty()) << "the reporting step draws nothing";
}

TEST_F(KROWBImagePresenterControllerTest, EveryDrawnFrameLastsOnePeriodAndTheReportingStepDoesNotWait) {
    KROWBImagePresenterController presenter("logo.png");
    presenter.setIOSystem(io);
    presenter.delegate = &owner;
    captureStdout([&] {
        for (int step = 0; step < 101; ++step) {
            presenter.frameStep();
        }
    });
    // No work time passes on this clock, so each drawn frame sleeps a whole period: 1000/60 ms,
    // cut to 16666 whole microseconds. The 101st step would add another entry if it waited.
    EXPECT_EQ(clock->sleeps, std::vector<int32_t>(100, 16666));
}

// One drawn frame puts one image in the cache, so dropping the first entry empties it.
TEST_F(KROWBImagePresenterControllerTest, StopDropsTheFirstCachedImage) {
    KROWBImagePresenterController presenter("logo.png");
    presenter.setIOSystem(io);
    captureStdout([&] { presenter.frameStep(); });
    ASSERT_EQ(io->resourcesManager->resources.size(), 1u);
    presenter.stop();
    EXPECT_TRUE(io->resourcesManager->resources.empty());
}

TEST_F(KROWBImagePresenterControllerTest, PathTooLongForTheBufferIsNeitherPrintedNorLoaded) {
    // This many characters fill the buffer with no room for the terminating zero, so the path
    // cannot fit even before it is made absolute.
    std::string longPath(KROWBPath::kMaxPath, 'x');
    KROWBImagePresenterController presenter(longPath.c_str());
    presenter.setIOSystem(io);
    presenter.delegate = &owner;
    std::string output = captureStdout([&] { presenter.frameStep(); });
    EXPECT_EQ(output, "image path does not fit the path buffer, not drawn: " + longPath + "\n");
    std::vector<std::string> expected = {"beginFrame 0", "fillScreen 0 0 0 255", "updateScreen"};
    EXPECT_EQ(io->recorder().journal, expected);
    EXPECT_TRUE(io->recorder().loaded.empty());
    EXPECT_EQ(presenter.time, 1) << "the frame still counts, so the presenter finishes on time";
}

// The renderer is checked before the path: the presenter lacking both reports the renderer. The
// last one is given an IO system so that the path is the only thing left to fail on.
TEST_F(KROWBImagePresenterControllerTest, PresenterWithoutRendererOrPathAborts) {
    KROWBImagePresenterController noRenderer("logo.png");
    EXPECT_ABORTS_WITH_OUTPUT(noRenderer.frameStep(), "No renderer for KRPAVImagePresenterController");

    KROWBImagePresenterController neither(nullptr);
    EXPECT_ABORTS_WITH_OUTPUT(neither.frameStep(), "No renderer for KRPAVImagePresenterController");

    KROWBImagePresenterController noPath(nullptr);
    noPath.setIOSystem(io);
    EXPECT_ABORTS_WITH_OUTPUT(noPath.frameStep(), "No imagePath for KRPAVImagePresenterController");
}

// The list works from its back, so B, added last, is shown first. It makes itself the delegate of
// each presenter in turn, and a presenter's finish moves the list on without reaching the owner.
TEST_F(KROWBImagePresenterControllerTest, ListShowsTheLastAddedFirstEachWithItsOwnImage) {
    static const char pathA[] = "a.png";
    static const char pathB[] = "b.png";
    KROWBImagesPresenterController images;
    images.imagePresenters.push_back(std::make_shared<KROWBImagePresenterController>(pathA));
    images.imagePresenters.push_back(std::make_shared<KROWBImagePresenterController>(pathB));
    images.setIOSystem(io);
    images.delegate = &owner;
    // A weak pointer, so that the test's own reference does not keep B alive and hide a presenter
    // the list failed to release.
    std::weak_ptr<KROWBImagePresenterController> presenterB = images.imagePresenters.back();

    std::string output = captureStdout([&] {
        for (int step = 0; step < 201; ++step) {
            images.frameStep();
            // After the first step B has been taken from the list and is current, so its wiring
            // can be read; the list passes on its own IO system when it takes a presenter.
            if (step == 0) {
                EXPECT_EQ(images.currentImagePresenter->delegate, &images);
                EXPECT_EQ(images.currentImagePresenter->ioSystem, io);
            }
        }
    });
    EXPECT_EQ(owner.finished, 0);
    EXPECT_TRUE(presenterB.expired()) << "a finished presenter is released";

    // B's 100 frames, B's report, then A's 100 frames: A starts at 0 on the
    // step right after B reported, and draws its own image, not B's.
    std::vector<std::string> expected;
    for (int frame = 0; frame < 100; ++frame) {
        auto calls = drawnFrame(frame, absolute(pathB));
        expected.insert(expected.end(), calls.begin(), calls.end());
    }
    for (int frame = 0; frame < 100; ++frame) {
        auto calls = drawnFrame(frame, absolute(pathA));
        expected.insert(expected.end(), calls.begin(), calls.end());
    }
    EXPECT_EQ(io->recorder().journal, expected);
    // B's report is followed directly by A's first line, so no step between the two presenters
    // goes by without a drawing.
    EXPECT_NE(output.find("time for presenter did ends: 100\nrender image with path: " + absolute(pathA) + "\n"),
              std::string::npos);

    // Step 202 is A's report, which the list keeps to itself. Step 203 finds nothing left to take
    // and is the one that tells the owner.
    EXPECT_EQ(captureStdout([&] { images.frameStep(); }), "time for presenter did ends: 100\n");
    EXPECT_EQ(captureStdout([&] { images.frameStep(); }), "Nothing to present for images presenter\n");
    EXPECT_EQ(owner.finished, 1) << "203 steps for two presenters";
    EXPECT_TRUE(io->resourcesManager->resources.empty());
}

TEST_F(KROWBImagePresenterControllerTest, EmptyListReportsOnItsFirstStep) {
    KROWBImagesPresenterController images;
    images.setIOSystem(io);
    images.delegate = &owner;
    EXPECT_EQ(captureStdout([&] { images.frameStep(); }), "Nothing to present for images presenter\n");
    EXPECT_EQ(owner.finished, 1);
    // Taking from an empty list gives null, so the caller must check the result before using it.
    EXPECT_EQ(images.takeLastImagePresenter(), nullptr);
}

// Tests that a texture, image or font at a FIFO is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ChildProcess.h"
#include "KROWBPath.h"
#include "KROWBTextRenderer.h"
#include "RaycasterFixture.h"

// A FIFO at an asset path fails at once, the way a missing file does there:
// nothing opens it, so nothing waits for a writer that never comes. Each case
// runs in a child that an alarm ends, so a regression fails instead of
// hanging the test run.

TEST_F(KROWBRaycasterRendererTest, ATextureAtAFifoEndsTheProcessLikeAMissingFile) {
    std::string fifo = directory.file("grass.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto load = [&] {
        endChildAfter(10);
        KROWBRaycasterRenderer::TextureSlot slot;
        unsigned size = 0;
        renderer->loadTexture(slot, size, size, fifo);
    };
    EXPECT_ABORTS_WITH_OUTPUT(load(), "cannot load image: " + fifo + "\n");
}

TEST_F(KROWBRaycasterRendererTest, AnImageAtAFifoIsAFailedLoadLikeAMissingFile) {
    std::string fifo = directory.file("logo.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ChildOutcome outcome = runInChild([&] {
        endChildAfter(10);
        // The renderer the lines name is the child's own.
        printf("%p\n", static_cast<void*>(renderer));
        renderer->renderImageCentered(fifo.c_str());
        if (renderer->loadImage(fifo.c_str()) != nullptr) std::abort();
    });
    EXPECT_TRUE(outcome.exited) << "the load did not return";
    EXPECT_EQ(outcome.exitStatus, 0);
    // Nothing drawn, and tried again with a new line, as for a missing file.
    char absolute[KROWBPath::kMaxPath];
    ASSERT_TRUE(KROWBPath::absolutePath(fifo.c_str(), absolute, sizeof absolute));
    std::string address = outcome.output.substr(0, outcome.output.find('\n'));
    std::string line = "2D Render " + address + " Load image: " + absolute + "\n";
    EXPECT_EQ(outcome.output, address + "\n" + line + line);
}

TEST(KROWBTextRenderer, AFontAtAFifoEndsTheProcessLikeAMissingFont) {
    TemporaryDirectory directory;
    ASSERT_EQ(mkdir(directory.file("data").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(directory.file("data/fonts").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(directory.file("data/fonts/ChelseaMarket-Regular.ttf").c_str(), 0600), 0);
    KROWBTextRenderer text;
    auto initialize = [&] {
        endChildAfter(10);
        if (chdir(directory.path.c_str()) != 0) std::abort();
        text.initialize();
    };
    EXPECT_ABORTS_WITH_OUTPUT(initialize(), "Text Renderer initialization error - font not loaded\n");
}

// Tests of the base renderer, which draws nothing.
#include <gtest/gtest.h>

#include "KROWBRenderer.h"
#include "StdoutCapture.h"

TEST(KROWBRenderer, BaseDrawsNothingAndSaysSoOnlyForCenteredImages) {
    KROWBRenderer renderer;
    EXPECT_EQ(renderer.ioSystem, nullptr);
    std::string output = captureStdout([&] {
        renderer.initialize();
        // Nothing here has set an ioSystem and render() gets a null pointer, so the base calls
        // have to manage without either.
        renderer.render(nullptr);
        renderer.beginFrame(3);
        renderer.blankScreen();
        renderer.fillScreen(0, 0, 0, 255);
        renderer.renderImageCentered("data/graphics/menu/mainMenu.png");
        renderer.updateScreen();
        renderer.shutdown();
    });
    // The whole captured output is compared, so a line printed by another call would fail the test
    // too.
    EXPECT_EQ(output, "unhandled render image centered\n");
}

// The render passes on their own, over a hand-made view.
#include "RaycastPassFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "KROWBFrameCopy.h"
#include "KROWBRaycastViewBuilder.h"

// Turns a reference view into the passes' own view, runs the passes over one shared frame buffer,
// and compares word vectors with the reference. A view must be set before anything is drawn. The
// passes then run in a fixed order, and taking the frame empties the buffer for the next drawing.
void RaycastPasses::setView(const ReferenceView& reference) {
    KROWBRaycastViewBuilder::setCamera(view, reference.posX, reference.posY, reference.yaw);
    view.mapWidth = reference.width;
    view.mapHeight = reference.height;
    // Open cells hold -1; the wall cells set below hold 0, the index of the one texture slot that
    // is filled.
    view.walls.assign(static_cast<size_t>(reference.width) * reference.height, -1);
    for (int32_t y = 0; y < reference.height; ++y) {
        for (int32_t x = 0; x < reference.width; ++x) {
            if (reference.isWall(x, y)) {
                view.walls[static_cast<size_t>(y) * reference.width + x] = 0;
            }
        }
    }
    // A texture must be exactly 64 * 64 = 4096 words; any other size, an empty vector included,
    // gives null.
    view.wallTexels[0] = reference.wall.size() == 4096 ? reference.wall.data() : nullptr;
    view.floorTexels[0] = reference.floor.size() == 4096 ? reference.floor.data() : nullptr;
    view.spriteCount = static_cast<int32_t>(reference.sprites.size());
    for (size_t i = 0; i < reference.sprites.size(); ++i) {
        const ReferenceSprite& sprite = reference.sprites[i];
        view.sprites[i] = {sprite.x, sprite.y, sprite.texture ? sprite.texture->data() : nullptr};
    }
}

void RaycastPasses::drawWallsAndFloor() {
    walls.draw(view, frame);
    // The floor pass reads the columns the wall pass has just worked out, so the two calls can't
    // change places.
    floor.draw(view, walls.columns(), frame);
}

std::vector<uint32_t> RaycastPasses::drawFrame() {
    drawWallsAndFloor();
    sprites.draw(view, frame);
    return takeFrame();
}

std::vector<uint32_t> RaycastPasses::takeFrame() {
    // The copy onto a canvas of zero words gives the frame's words and
    // clears the frame buffer.
    std::vector<uint32_t> canvas(KROWBFrameBuffer::kWidth * KROWBFrameBuffer::kHeight, 0);
    KROWBFrameCopy::Target target;
    target.pixels = reinterpret_cast<uint8_t*>(canvas.data());
    // The pitch counts bytes: four per word, with no padding between rows.
    target.pitch = KROWBFrameBuffer::kWidth * 4;
    KROWBFrameCopy::copy(frame, target);
    return canvas;
}

std::unique_ptr<RaycastPasses> makePasses() { return std::make_unique<RaycastPasses>(); }

ReferenceView openField(double x, double y, double yaw, const std::vector<uint32_t>& texture) {
    ReferenceView view;
    view.posX = x;
    view.posY = y;
    view.yaw = yaw;
    // With no wall inside, a ray runs on until it leaves the default 9 by 9 map, and the map's
    // edge then stands as the wall.
    view.isWall = [](int32_t, int32_t) { return false; };
    view.wall = texture;
    view.floor = texture;
    return view;
}

void expectSameFrame(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected,
                     const std::string& name) {
    int mismatches = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Each differing word is counted, but only the first five are reported. Index 1605 is
        // named (5, 2).
        if (actual[i] != expected[i] && mismatches++ < 5) {
            ADD_FAILURE() << name << ": word (" << i % 800 << ", " << i / 800 << ") is " << std::hex << actual[i]
                          << ", expected " << expected[i];
        }
    }
    EXPECT_EQ(mismatches, 0) << name;
}

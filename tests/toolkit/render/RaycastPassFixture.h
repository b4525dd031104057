// The render passes on their own, over a hand-made view.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "KROWBFloorPass.h"
#include "KROWBFrameBuffer.h"
#include "KROWBRaycastView.h"
#include "KROWBSpritePass.h"
#include "KROWBWallPass.h"
#include "ReferenceRaycaster.h"

// The passes on their own, over a view made by hand and a frame buffer, with
// no world, no files and no window.
struct RaycastPasses {
    KROWBRaycastView view;
    KROWBWallPass walls;
    KROWBFloorPass floor;
    KROWBSpritePass sprites;
    KROWBFrameBuffer frame;

    // The view of the plain pass's inputs: the same camera, walls, textures
    // and sprites. The textures are read in place, so the reference view
    // must outlive the drawing.
    void setView(const ReferenceView& reference);
    void drawWallsAndFloor();
    // Walls, floor and sprites, then the frame buffer's words (0 where
    // nothing was drawn); the frame buffer is left all zero.
    std::vector<uint32_t> drawFrame();
    // The frame buffer's words, which are then cleared.
    std::vector<uint32_t> takeFrame();
    uint32_t pixel(int32_t x, int32_t y) const { return frame.pixels[y * KROWBFrameBuffer::kWidth + x]; }
};

std::unique_ptr<RaycastPasses> makePasses();

// A 9 by 9 open map seen from (x, y) cells with the yaw in degrees, one
// texture for walls and floor.
ReferenceView openField(double x, double y, double yaw, const std::vector<uint32_t>& texture);

// The words of two frames that differ, reported for the first few.
void expectSameFrame(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected,
                     const std::string& name);

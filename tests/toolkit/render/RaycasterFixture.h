// An opened SDL IO system with its raycaster, for the renderer's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KROWBIOSDLSystem.h"
#include "KROWBRaycasterRenderer.h"
#include "ReferenceRaycaster.h"
#include "RenderFixtures.h"

// An opened SDL IO system with its raycaster, a directory for image files,
// and frame checks against the plain pass.
class KROWBRaycasterRendererTest : public ::testing::Test {
protected:
    // A canvas word the pass never writes: every pass word has red 0.
    static constexpr uint32_t kUntouched = 0x00123456;

    std::shared_ptr<KROWBIOSDLSystem> system;
    KROWBRaycasterRenderer* renderer = nullptr;
    TemporaryDirectory directory;

    void SetUp() override {
        system = std::make_shared<KROWBIOSDLSystem>();
        system->initialize();
        renderer = static_cast<KROWBRaycasterRenderer*>(system->getRenderer().get());
    }

    SDL_Surface* canvas() { return system->canvas; }
    uint32_t pixel(int x, int y) { return pixelAt(canvas(), x, y); }

    // A 64 by 64 texture written to a file of the directory; returns its path.
    std::string textureFile(const std::string& name, const std::vector<uint32_t>& texture) {
        std::string path = directory.file(name);
        writeTexture(path, texture);
        return path;
    }

    void renderOnUntouchedCanvas(const std::shared_ptr<KROWBGameData>& gameData) {
        fillSurface(canvas(), kUntouched);
        renderer->render(gameData);
    }

    // The canvas shows the reference frame's words over untouched pixels.
    void expectCanvasShows(const std::vector<uint32_t>& frame, const std::string& name) {
        int mismatches = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                uint32_t expected = frame[y * 800 + x] ? frame[y * 800 + x] : kUntouched;
                uint32_t actual = pixel(x, y);
                if (actual != expected && mismatches++ < 5) {
                    ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") is " << std::hex << actual
                                  << ", the plain pass gives " << expected;
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << name;
    }
};

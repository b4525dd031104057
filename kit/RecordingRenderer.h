// A renderer that writes every drawing call into a journal.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "KROResourcesManager.h"
#include "KROWBIOSystem.h"
#include "KROWBRenderer.h"

// Writes every drawing call into a journal; an image is written down by its
// path, or, when loadsThroughCache is set, by what the IO system's resource
// cache holds for that path pointer, as the real renderer loads it, so that a
// test sees which image each frame would actually show.
class RecordingRenderer : public KROWBRenderer {
public:
    std::vector<std::string> journal;
    // Off for tests that count the cache's own entries.
    bool loadsThroughCache = false;

    void render(std::shared_ptr<KROWBGameData>) override { journal.push_back("render"); }
    void blankScreen() override { journal.push_back("blankScreen"); }
    void beginFrame(int32_t frameIndex) override { journal.push_back("beginFrame " + std::to_string(frameIndex)); }
    void fillScreen(int32_t red, int32_t green, int32_t blue, int32_t alpha) override {
        journal.push_back("fillScreen " + std::to_string(red) + " " + std::to_string(green) + " " +
                          std::to_string(blue) + " " + std::to_string(alpha));
    }
    void fillRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t red, uint8_t green,
                       uint8_t blue) override {
        journal.push_back("fillRectangle " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) +
                          " " + std::to_string(height) + " " + std::to_string(red) + " " + std::to_string(green) + " " +
                          std::to_string(blue));
    }
    void renderImageCentered(const char* imagePath) override {
        if (!loadsThroughCache) {
            journal.push_back(std::string("image ") + imagePath);
            return;
        }
        auto cache = ioSystem->getResourcesManager();
        auto cached = cache->getResource(imagePath);
        if (!cached) {
            // The "surface" is a copy of the text the path held when it loaded.
            loaded.push_back(imagePath);
            cache->setResource(imagePath, std::make_shared<KROResource>(&loaded.back()));
            cached = cache->getResource(imagePath);
        }
        journal.push_back("image " + *static_cast<std::string*>(cached->getResourceData()));
    }
    void updateScreen() override { journal.push_back("updateScreen"); }

    // A deque keeps the addresses of its elements as it grows.
    std::deque<std::string> loaded;
};

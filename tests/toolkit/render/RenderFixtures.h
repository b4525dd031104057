// Fixtures of the renderer's tests: image files, a small world, canvas access.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KROObject.h"
#include "KROWBGameData.h"

// Test fixtures of the renderer: image files written with libpng, a small
// world to draw, and canvas access.

// A fresh directory under /tmp, removed with everything in it at destruction.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    std::string file(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

// Writes a PNG file whose pixel (x, y) is colourAt(x, y), a word 0xAARRGGBB;
// with alpha false the file has no alpha channel and the alpha byte is ignored.
void writePng(const std::string& path, int width, int height, bool alpha,
              const std::function<uint32_t(int x, int y)>& colourAt);

// A 64 by 64 texture of words, and the same texture as a PNG file.
std::vector<uint32_t> makeTexture(const std::function<uint32_t(int u, int v)>& texelAt);
void writeTexture(const std::string& path, const std::vector<uint32_t>& texture);

uint32_t pixelAt(SDL_Surface* surface, int x, int y);
void fillSurface(SDL_Surface* surface, uint32_t word);

// A 9 by 9 map of open tiles whose null tile uses one material for ceiling,
// wall and floor, and a main character with a position and a heading.
// Coordinates are in world units (64 per cell), as the game stores them.
class RaycasterScene {
public:
    RaycasterScene(double cameraX, double cameraY, double yaw, const std::string& mapTexturePath);

    void setSolid(int32_t x, int32_t y);
    // The sprite's path text is kept by the scene, so the pointer stays valid
    // and the same text at two calls gives two different pointers.
    std::shared_ptr<KROObject> addSprite(double x, double y, const std::string& spritePath);
    // An object with the given path pointer, which the caller keeps alive.
    std::shared_ptr<KROObject> addSpriteWithPointer(double x, double y, const char* spritePath);

    std::shared_ptr<KROWBGameData> gameData;
    std::shared_ptr<KROWBGameMap> map;
    std::shared_ptr<KROObject> mainCharacter;

private:
    std::deque<std::string> spritePaths;
};

std::shared_ptr<KROObject> makePositionedObject(double x, double y);

// The game's 24 trees and 4 zombies, each coordinate one of the values the
// level's random placement can give on the 9 by 9 map.
void addLevelObjects(RaycasterScene& scene, const char* treePath, const char* zombiePath);

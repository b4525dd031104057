// Fixtures of the renderer's tests: image files, a small world, canvas access.
#include "RenderFixtures.h"

#include <png.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>

#include "KROComponentKeys.h"
#include "KROWBGameMap.h"
#include "KROWBGameMapTile.h"
#include "KROWBGameScene.h"
#include "KROWBMaterial.h"
#include "KROWBRaycasterRenderer.h"
#include "KROWBSprite.h"
#include "KROWBVector.h"
#include "OpenField.h"
#include "TestFolder.h"

// Gives the renderer's tests what they draw from and what they read back: a temporary directory,
// PNG files made from colour functions, direct access to surface pixels, and a small world. A
// scene starts with the main character on an open map and takes walls and sprites afterwards,
// through the same object collection that the game data was given.
TemporaryDirectory::TemporaryDirectory() { path = freshTestFolder("render"); }

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // The overload with an error code doesn't throw on a failed removal, which in a destructor
    // would end the process.
    std::filesystem::remove_all(path, ignored);
}

void writePng(const std::string& path, int width, int height, bool alpha,
              const std::function<uint32_t(int x, int y)>& colourAt) {
    const int channels = alpha ? 4 : 3;
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t word = colourAt(x, y);
            // Rows are packed without padding, and the bytes are in the order red, green, blue,
            // alpha: 0x80FF4020 is stored as FF 40 20 80.
            unsigned char* pixel = &bytes[(static_cast<size_t>(y) * width + x) * channels];
            pixel[0] = (word >> 16) & 0xFF;
            pixel[1] = (word >> 8) & 0xFF;
            pixel[2] = word & 0xFF;
            if (alpha) {
                pixel[3] = word >> 24;
            }
        }
    }
    png_image image;
    // libpng's simplified interface needs the structure zeroed and its version set before the
    // call.
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The 0 before the data asks for no 8-bit conversion, and the one after it says that rows are
    // packed. A failed write ends the process, so no test goes on without its image.
    if (!png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr)) {
        abort();
    }
}

std::vector<uint32_t> makeTexture(const std::function<uint32_t(int u, int v)>& texelAt) {
    std::vector<uint32_t> texture(KROWBRaycasterRenderer::kTextureWords);
    for (int v = 0; v < 64; ++v) {
        for (int u = 0; u < 64; ++u) {
            // Row by row, the layout in which the texture is written and in which the reference
            // reads it.
            texture[v * 64 + u] = texelAt(u, v);
        }
    }
    return texture;
}

void writeTexture(const std::string& path, const std::vector<uint32_t>& texture) {
    writePng(path, 64, 64, true, [&](int x, int y) { return texture[y * 64 + x]; });
}

uint32_t pixelAt(SDL_Surface* surface, int x, int y) {
    // The pitch is in bytes, so the row is found on a byte pointer before the cast to words. The
    // surface must have 32-bit pixels.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch)[x];
}

void fillSurface(SDL_Surface* surface, uint32_t word) { SDL_FillRect(surface, nullptr, word); }

std::shared_ptr<KROObject> makePositionedObject(double x, double y) {
    auto object = std::make_shared<KROObject>();
    auto position = KROWBVector::makeVector(x, y, 0);
    // Position and heading are both vectors; the identifier is what tells them apart when a
    // component is asked for by key.
    position->classIdentifier = KROComponentKey2DPosition;
    object->addComponent(position);
    return object;
}

RaycasterScene::RaycasterScene(double cameraX, double cameraY, double yaw, const std::string& mapTexturePath) {
    map = makeOpenField(mapTexturePath);

    auto objects = std::make_shared<KROObjects>();
    mainCharacter = makePositionedObject(cameraX, cameraY);
    // The heading goes in the y component, where the reference view reads its yaw.
    auto rotation = KROWBVector::makeVector(0, yaw, 0);
    rotation->classIdentifier = KROComponentKeyEulerRotation;
    mainCharacter->addComponent(rotation);
    // The main character goes in first, so sprites added later follow it in object order.
    objects->addObject(mainCharacter);

    auto scene = std::make_shared<KROWBGameScene>();
    scene->setGameMap(map);
    scene->setGameObjects(objects);
    gameData = std::make_shared<KROWBGameData>();
    gameData->setGameObjects(objects);
    gameData->setGameScene(scene);
}

void RaycasterScene::setSolid(int32_t x, int32_t y) { map->getTile(x, y)->solid = 1; }

std::shared_ptr<KROObject> RaycasterScene::addSprite(double x, double y, const std::string& spritePath) {
    // A deque doesn't move its elements when it grows at the end, so pointers handed out earlier
    // stay valid. A vector could move short strings along with their text.
    spritePaths.push_back(spritePath);
    return addSpriteWithPointer(x, y, spritePaths.back().c_str());
}

std::shared_ptr<KROObject> RaycasterScene::addSpriteWithPointer(double x, double y, const char* spritePath) {
    auto object = makePositionedObject(x, y);
    object->addComponent(KROWBSprite::makeSprite(spritePath));
    gameData->getGameObjects()->addObject(object);
    return object;
}

void addLevelObjects(RaycasterScene& scene, const char* treePath, const char* zombiePath) {
    const double treeX[2][6] = {{480, 391, 209, 98, 163, 342}, {481, 392, 208, 97, 162, 342}};
    const double treeY[2][6] = {{288, 449, 462, 315, 143, 104}, {288, 450, 463, 315, 142, 103}};
    for (int i = 0; i < 24; ++i) {
        // The index steps through columns and rows at different rates, so the 24 trees stand at 24
        // different column and row pairs. Tree 7 takes treeX[1][1] = 392 and treeY[1][0] = 288.
        // All of them share one path pointer.
        scene.addSpriteWithPointer(treeX[i % 2][i % 6], treeY[(i / 2) % 2][(i * 5 + i / 6) % 6], treePath);
    }
    const double zombies[4][2] = {{426, 520}, {35, 288}, {121, 95}, {360, 503}};
    for (const auto& zombie : zombies) {
        scene.addSpriteWithPointer(zombie[0], zombie[1], zombiePath);
    }
}

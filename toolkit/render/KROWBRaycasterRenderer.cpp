#include "KROWBRaycasterRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KROComponentKeys.h"
#include "KROFatal.h"
#include "KROWBGameData.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBPngDecoder.h"
#include "KROWBSprite.h"
#include "KROWBVector.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr int32_t kHalfHeight = KROWBRaycasterRenderer::kScreenHeight / 2;
// Values at or above this do not fit a signed 32-bit integer.
constexpr double kInt32Limit = 2147483648.0;
// Cameras farther out than this many cells are held at this distance, so that
// every cell and texture coordinate derived from them stays a valid integer.
constexpr double kFarthestCamera = 1048576.0;

double boundedCameraCoordinate(double cell) {
    if (std::isnan(cell)) {
        return 0;
    }
    if (cell < -kFarthestCamera) {
        return -kFarthestCamera;
    }
    return cell > kFarthestCamera ? kFarthestCamera : cell;
}

bool isFullTexture(const KROWBRaycasterRenderer::TextureSlot& slot) {
    return slot.size() == KROWBRaycasterRenderer::kTextureWords;
}

}  // namespace

KROWBRaycasterRenderer::KROWBRaycasterRenderer() {
    for (int32_t y = kHalfHeight + 1; y < kScreenHeight; ++y) {
        floorDistance[y] = 800.0 / (2 * y - kScreenHeight);
        floorShade[y] = (4 - floorDistance[y]) * 0.125;
    }
}

void KROWBRaycasterRenderer::initialize() {
    if (!ioSystem) {
        KROFatal::abortWith("Raycaster renderer, cannot initialize ioSystem\n");
    }
    auto* sdlSystem = dynamic_cast<KROWBIOSDLSystem*>(ioSystem);
    if (!sdlSystem || !sdlSystem->canvas) {
        KROFatal::abortWith("Raycaster renderer, cannot initialize canvas\n");
    }
    canvas = sdlSystem->canvas;
}

void KROWBRaycasterRenderer::shutdown() { SDL_Quit(); }

void KROWBRaycasterRenderer::blankScreen() {
    if (!canvas) {
        KROFatal::abortWith("cannot blank screen because canvas is NULL\n");
    }
    SDL_FillRect(canvas, nullptr, 0);
}

void KROWBRaycasterRenderer::updateScreen() {
    if (!canvas) {
        KROFatal::abortWith("cannot update screen because canvas is NULL\n");
    }
    SDL_Flip(canvas);
}

void KROWBRaycasterRenderer::renderImageCentered(const char* imagePath) {
    if (!canvas) {
        KROFatal::abortWith("cannot render image centered because canvas is NULL\n");
    }
    SDL_Surface* image = loadImage(imagePath);
    if (!image) {
        return;
    }
    SDL_Rect destination;
    destination.x = static_cast<Sint16>(canvas->w / 2 - image->w / 2 - 1);
    destination.y = static_cast<Sint16>(canvas->h / 2 - image->h / 2 - 1);
    destination.w = static_cast<Uint16>(image->w);
    destination.h = static_cast<Uint16>(image->h);
    SDL_UpperBlit(image, nullptr, canvas, &destination);
}

SDL_Surface* KROWBRaycasterRenderer::loadImage(const char* imagePath) {
    std::shared_ptr<KROResourcesManager> cache = ioSystem ? ioSystem->getResourcesManager() : nullptr;
    if (!cache) {
        KROFatal::abortWith("Raycaster renderer, cannot load image without a resource cache\n");
    }
    std::shared_ptr<KROResource> resource = cache->getResource(imagePath);
    if (resource && resource->getResourceData()) {
        return static_cast<SDL_Surface*>(resource->getResourceData());
    }
    SDL_Surface* image = nullptr;
    // A path whose absolute form does not fit the buffer counts as a failed
    // load: nothing is printed from, or loaded through, a buffer left empty.
    if (KROWBPath::absolutePath(imagePath, imagePathBuffer, sizeof imagePathBuffer)) {
        printf("2D Render %p Load image: %s\n", static_cast<void*>(this), imagePathBuffer);
        image = IMG_Load(imagePathBuffer);
    }
    cache->setResource(imagePath, std::make_shared<KROResource>(image));
    return image;
}

void KROWBRaycasterRenderer::render(std::shared_ptr<KROWBGameData> newGameData) {
    if (!newGameData) {
        KROFatal::abortWith("Cannot render because gameData is null\n");
    }
    gameData = std::move(newGameData);
    prepareSprites();
    loadMapTextures();
    renderSimpleRaycaster(canvas);
}

int KROWBRaycasterRenderer::loadTexture(TextureSlot& slot, unsigned& width, unsigned& height, const std::string& path) {
    std::vector<unsigned char> bytes = KROWBPngDecoder::readFileBytes(path);
    int error = KROWBPngDecoder::decodePngBytes(decodedPixels, width, height, bytes.data(), bytes.size());
    // The passes index every texture as 64 by 64 without checks, so any other
    // size is refused here like a file that cannot be decoded.
    if (error != 0 || width != kTextureSize || height != kTextureSize || decodedPixels.size() != kTextureWords * 4) {
        KROFatal::abortWith("cannot load image: %s\n", path.c_str());
    }
    KROWBPngDecoder::packTextureWords(decodedPixels, slot);
    return 0;
}

void KROWBRaycasterRenderer::loadMapTextures() {
    std::shared_ptr<KROWBGameMap> map = gameData ? gameData->getGameMap() : nullptr;
    std::shared_ptr<KROWBGameMapTile> tile = map ? map->nullTile : nullptr;
    if (!tile) {
        KROFatal::abortWith("Null tile is NULL! Null tile must have to render raycaster!\n");
    }
    const std::shared_ptr<KROWBMaterial> materials[] = {tile->ceilingMaterial, tile->wallMaterial, tile->floorMaterial};
    TextureSlot* slots[] = {&ceilingTextures[0], &wallTextures[0], &floorTextures[0]};
    for (int i = 0; i < 3; ++i) {
        if (materials[i] && materials[i]->texturePath && !materials[i]->texturePath->empty()) {
            unsigned size = 0;
            loadTexture(*slots[i], size, size, *materials[i]->texturePath);
        }
    }
}

void KROWBRaycasterRenderer::prepareSprites() {
    std::shared_ptr<KROObjects> objects = gameData ? gameData->getGameObjects() : nullptr;
    if (!objects) {
        KROFatal::abortWith("cannot render - gameObjects is null, must be at least one character, I guess?\n");
    }
    int32_t lastPositioned = -1;
    uint32_t objectCount = objects->size();
    for (uint32_t i = 0; i < objectCount && i < static_cast<uint32_t>(kMaxSpriteObjects); ++i) {
        SpriteEntry& entry = spriteTable[i];
        // An entry is drawn only when its object has both a position and a
        // sprite this frame; anything else would show a phantom sprite.
        entry.textureSlot = -1;
        std::shared_ptr<KROObject> object = objects->objectAtIndex(i);
        std::shared_ptr<KROWBVector> position =
            object ? std::dynamic_pointer_cast<KROWBVector>(object->getComponent(KROComponentKey2DPosition)) : nullptr;
        if (!position) {
            continue;
        }
        entry.x = position->x * 0.015625;
        entry.y = position->y * 0.015625;
        lastPositioned = static_cast<int32_t>(i);
        auto sprite = std::dynamic_pointer_cast<KROWBSprite>(object->getComponent(KROComponentKeySprite));
        if (!sprite) {
            continue;
        }
        const char* key = sprite->texturePath;
        if (loadedSpriteImages.find(key) == loadedSpriteImages.end()) {
            if (lastSpriteTextureSlot + 1 >= kSpriteTextureSlots) {
                KROFatal::abortWith("cannot load sprite image %s - all %d sprite texture slots are in use\n",
                                    key ? key : "", kSpriteTextureSlots);
            }
            ++lastSpriteTextureSlot;
            unsigned size = 0;
            loadTexture(spriteTextures[lastSpriteTextureSlot], size, size, key ? key : "");
            loadedSpriteImages[key] = true;
            spriteTextureSlots[key] = lastSpriteTextureSlot;
            printf("sprite loaded: %s\n", key);
        }
        entry.textureSlot = spriteTextureSlots[key];
    }
    spriteCount = lastPositioned + 1;
}

void KROWBRaycasterRenderer::sortSprites(int32_t* order, double* distance, int32_t count) {
    int32_t gap = count;
    bool swapped = false;
    while (gap > 1 || swapped) {
        gap = gap * 10 / 13;
        if (gap == 9 || gap == 10) {
            gap = 11;
        }
        if (gap < 1) {
            gap = 1;
        }
        swapped = false;
        for (int32_t i = 0; i < count - gap; ++i) {
            if (distance[i] < distance[i + gap]) {
                std::swap(distance[i], distance[i + gap]);
                std::swap(order[i], order[i + gap]);
                swapped = true;
            }
        }
    }
}

uint32_t KROWBRaycasterRenderer::shade(uint32_t c, double f) {
    if (f < 0) {
        return kOpaqueBlack;
    }
    uint32_t green = static_cast<uint32_t>(static_cast<int64_t>(((c >> 8) & 0xFF) * f)) & 0xFF;
    uint32_t blue = static_cast<uint32_t>(static_cast<int64_t>((c & 0xFF) * f)) & 0xFF;
    return kOpaqueBlack | (green << 8) | blue;
}

double KROWBRaycasterRenderer::cameraX() {
    std::shared_ptr<KROObject> mainCharacter = gameData ? gameData->getMainCharacter() : nullptr;
    if (!mainCharacter) {
        return 0;
    }
    auto position = std::dynamic_pointer_cast<KROWBVector>(mainCharacter->getComponent(KROComponentKey2DPosition));
    return position ? position->x * 0.015625 : 0;
}

double KROWBRaycasterRenderer::cameraY() {
    std::shared_ptr<KROObject> mainCharacter = gameData ? gameData->getMainCharacter() : nullptr;
    if (!mainCharacter) {
        return 0;
    }
    auto position = std::dynamic_pointer_cast<KROWBVector>(mainCharacter->getComponent(KROComponentKey2DPosition));
    return position ? position->y * 0.015625 : 0;
}

int32_t KROWBRaycasterRenderer::wallTextureIndexAt(int32_t x, int32_t y) {
    std::shared_ptr<KROWBGameMapTile> tile = gameData ? gameData->getTile(x, y) : nullptr;
    return tile && tile->getSolid() == 0 ? -1 : 0;
}

void KROWBRaycasterRenderer::renderSimpleRaycaster(SDL_Surface* surface) {
    // The copy writes 800 by 600 words straight into the pixels.
    if (!surface) {
        KROFatal::abortWith("cannot render simple raycaster because canvas is NULL\n");
    }
    if (surface->format->BytesPerPixel != 4 || surface->w < kScreenWidth || surface->h < kScreenHeight) {
        KROFatal::abortWith("cannot render simple raycaster - canvas must be 32-bit and at least 800 by 600\n");
    }
    SDL_SetAlpha(surface, SDL_SRCALPHA, 255);
    beginPass();
    castWallsAndFloor();
    drawSprites();
    copyFrameBuffer(surface);
}

void KROWBRaycasterRenderer::beginPass() {
    std::shared_ptr<KROWBGameMap> map = gameData ? gameData->getGameMap() : nullptr;
    if (!map) {
        KROFatal::abortWith("Cannot render simple raycaster - game data has no map\n");
    }
    mapWidth = map->getWidth();
    mapHeight = map->getHeight();
    std::shared_ptr<KROObject> mainCharacter = gameData->getMainCharacter();
    std::shared_ptr<KROWBVector> rotation =
        mainCharacter
            ? std::dynamic_pointer_cast<KROWBVector>(mainCharacter->getComponent(KROComponentKeyEulerRotation))
            : nullptr;
    if (!rotation) {
        KROFatal::abortWith("Cannot render simple raycaster - main character does not have euler component\n");
    }
    double angle = -rotation->y * 3.14159265359 / 180;
    posX = boundedCameraCoordinate(cameraX());
    posY = boundedCameraCoordinate(cameraY());
    dirX = cos(angle);
    dirY = sin(angle);
    planeX = dirX * 0 - dirY * 0.66;
    planeY = dirX * 0.66 + dirY * 0;

    cellWallsCached = mapWidth > 0 && mapHeight > 0 && mapWidth <= kMaxCachedCells / mapHeight;
    if (cellWallsCached) {
        for (int32_t y = 0; y < mapHeight; ++y) {
            for (int32_t x = 0; x < mapWidth; ++x) {
                cellWalls[y * mapWidth + x] = wallTextureIndexAt(x, y);
            }
        }
    }
}

inline int32_t KROWBRaycasterRenderer::cellWall(int32_t x, int32_t y) {
    return cellWallsCached ? cellWalls[y * mapWidth + x] : wallTextureIndexAt(x, y);
}

void KROWBRaycasterRenderer::castWallsAndFloor() {
    const int32_t startMapX = static_cast<int32_t>(posX);
    const int32_t startMapY = static_cast<int32_t>(posY);
    const int32_t lastColumn = mapWidth - 1;
    const int32_t lastRow = mapHeight - 1;

    for (int32_t x = 0; x < kScreenWidth; ++x) {
        const double cameraColumn = (2 * x) / 800.0 - 1;
        const double rayDirX = dirX + planeX * cameraColumn;
        const double rayDirY = dirY + planeY * cameraColumn;
        // A zero component gives an infinite delta, which never wins below.
        const double deltaDistX = sqrt(1 + (rayDirY * rayDirY) / (rayDirX * rayDirX));
        const double deltaDistY = sqrt(1 + (rayDirX * rayDirX) / (rayDirY * rayDirY));
        int32_t mapX = startMapX;
        int32_t mapY = startMapY;
        int32_t stepX;
        int32_t stepY;
        double sideDistX;
        double sideDistY;
        if (rayDirX < 0) {
            stepX = -1;
            sideDistX = (posX - mapX) * deltaDistX;
        } else {
            stepX = 1;
            sideDistX = (mapX + 1 - posX) * deltaDistX;
        }
        if (rayDirY < 0) {
            stepY = -1;
            sideDistY = (posY - mapY) * deltaDistY;
        } else {
            stepY = 1;
            sideDistY = (mapY + 1 - posY) * deltaDistY;
        }
        int32_t side;
        bool insideMap;
        for (;;) {
            if (sideDistY > sideDistX) {
                sideDistX += deltaDistX;
                mapX += stepX;
                side = 0;
            } else {
                sideDistY += deltaDistY;
                mapY += stepY;
                side = 1;
            }
            insideMap = mapX >= 0 && mapY >= 0 && mapX <= lastColumn && mapY <= lastRow;
            if (!insideMap || cellWall(mapX, mapY) >= 0) {
                break;
            }
        }
        const double perp = side == 0 ? fabs((mapX - posX + (1 - stepX) / 2) / rayDirX)
                                      : fabs((mapY - posY + (1 - stepY) / 2) / rayDirY);
        depthBuffer[x] = perp;

        // A wall so near that 800 / perp leaves the 32-bit range (perp 0
        // included) draws neither wall nor floor in this column.
        const double scaledHeight = 800 / perp;
        if (!(scaledHeight < kInt32Limit)) {
            continue;
        }
        const int32_t lineHeight = static_cast<int32_t>(scaledHeight);
        int32_t drawStart = static_cast<int32_t>(kHalfHeight - lineHeight * 0.5);
        if (drawStart < 0) {
            drawStart = 0;
        }
        int32_t drawEnd = static_cast<int32_t>(lineHeight * 0.5 + kHalfHeight);
        if (drawEnd >= kScreenHeight) {
            drawEnd = kScreenHeight - 1;
        }
        const int32_t textureSlot = insideMap ? cellWall(mapX, mapY) : 0;
        const bool slotInRange = textureSlot >= 0 && textureSlot < kMapTextureSlots;
        const TextureSlot* wallTexture = slotInRange ? &wallTextures[textureSlot] : nullptr;
        const TextureSlot* floorTexture = slotInRange ? &floorTextures[textureSlot] : nullptr;

        double wallX = side == 0 ? posY + perp * rayDirY : posX + perp * rayDirX;
        wallX = wallX - floor(wallX);
        int32_t texX = static_cast<int32_t>(wallX * kTextureSize);
        // wallX - floor(wallX) rounds up to 1 for a tiny negative wallX.
        if (texX > kTextureSize - 1) {
            texX = kTextureSize - 1;
        }
        if ((side == 0 && rayDirX > 0) || (side == 1 && rayDirY < 0)) {
            texX = kTextureSize - 1 - texX;
        }

        uint32_t* column = frameBuffer + x;
        if (wallTexture && isFullTexture(*wallTexture) && drawStart < drawEnd) {
            const uint32_t* texels = wallTexture->data() + texX;
            const double wallShade = lineHeight / 600.0 * 0.125;
            // texY = ((2y - 600 + lineHeight) * 8192 / lineHeight) / 256 is the
            // single truncating division (2y - 600 + lineHeight) * 32 /
            // lineHeight, kept as a running quotient and remainder that grows
            // by 64 / lineHeight per row. Only the first row's numerator can be
            // negative (-32, for an odd lineHeight); that row is held at
            // texture row 0 so that a far, short wall never reads above its
            // texture.
            int32_t lastTexY = -1;
            uint32_t colour = 0;
            auto shadedTexel = [&](int32_t texY) {
                if (texY != lastTexY) {
                    colour = shade(texels[texY * kTextureSize], wallShade);
                    if (side == 1) {
                        colour = (colour >> 1) & 0x7F7F7F;
                    }
                    lastTexY = texY;
                }
                return colour;
            };
            int32_t y = drawStart;
            int64_t numerator = (static_cast<int64_t>(2) * drawStart - 600 + lineHeight) * 32;
            if (numerator < 0) {
                column[y * kScreenWidth] = shadedTexel(0);
                ++y;
                numerator += 64;
            }
            int32_t texY = static_cast<int32_t>(numerator / lineHeight);
            int32_t remainder = static_cast<int32_t>(numerator % lineHeight);
            const int32_t quotientStep = 64 / lineHeight;
            const int32_t remainderStep = 64 % lineHeight;
            for (; y < drawEnd; ++y) {
                column[y * kScreenWidth] = shadedTexel(texY);
                texY += quotientStep;
                remainder += remainderStep;
                if (remainder >= lineHeight) {
                    remainder -= lineHeight;
                    ++texY;
                }
            }
            if (drawStart < firstDirtyRow) {
                firstDirtyRow = drawStart;
            }
        }

        if (!floorTexture || !isFullTexture(*floorTexture) || drawEnd + 1 >= kScreenHeight) {
            continue;
        }
        double floorXWall;
        double floorYWall;
        if (side == 0 && rayDirX > 0) {
            floorXWall = mapX;
            floorYWall = mapY + wallX;
        } else if (side == 0 && rayDirX < 0) {
            floorXWall = mapX + 1.0;
            floorYWall = mapY + wallX;
        } else if (side == 1 && rayDirY > 0) {
            floorXWall = mapX + wallX;
            floorYWall = mapY;
        } else {
            floorXWall = mapX + wallX;
            floorYWall = mapY + 1.0;
        }
        if (drawEnd + 1 < firstDirtyRow) {
            firstDirtyRow = drawEnd + 1;
        }
        // Row drawEnd is drawn by neither the wall nor the floor.
        int32_t y = drawEnd + 1;
        // Up to the row 400 the factor is 0 or below: opaque black whatever
        // the texel.
        for (; y < kScreenHeight && floorShade[y] <= 0; ++y) {
            column[y * kScreenWidth] = kOpaqueBlack;
        }
        const uint32_t* floorTexels = floorTexture->data();
        for (; y < kScreenHeight; ++y) {
            const double currentDist = floorDistance[y];
            const double weight = currentDist / perp;
            const double floorX = weight * floorXWall + (1 - weight) * posX;
            const double floorY = weight * floorYWall + (1 - weight) * posY;
            // The remainder of a non-negative value; the mask also keeps a
            // floor point left of or above the map inside the texture.
            const int32_t u = static_cast<int32_t>(floorX * kTextureSize) & (kTextureSize - 1);
            const int32_t v = static_cast<int32_t>(floorY * kTextureSize) & (kTextureSize - 1);
            // The floor is darkened to half before it is shaded.
            const uint32_t c = (floorTexels[v * kTextureSize + u] >> 1) & 0x7F7F7F;
            column[y * kScreenWidth] = shade(c, floorShade[y]);
        }
    }
}

void KROWBRaycasterRenderer::drawSprites() {
    for (int32_t i = 0; i < spriteCount; ++i) {
        spriteOrder[i] = i;
        const double dx = posX - spriteTable[i].x;
        const double dy = posY - spriteTable[i].y;
        spriteDistance[i] = dx * dx + dy * dy;
    }
    sortSprites(spriteOrder, spriteDistance, spriteCount);
    const double invDet = 1 / (planeX * dirY - planeY * dirX);

    for (int32_t k = 0; k < spriteCount; ++k) {
        const SpriteEntry& sprite = spriteTable[spriteOrder[k]];
        if (sprite.textureSlot < 0 || sprite.textureSlot >= kSpriteTextureSlots ||
            !isFullTexture(spriteTextures[sprite.textureSlot])) {
            continue;
        }
        const double spriteX = sprite.x - posX;
        const double spriteY = sprite.y - posY;
        const double transformX = invDet * (dirY * spriteX - dirX * spriteY);
        const double transformY = invDet * (planeX * spriteY - planeY * spriteX);
        // Every column of a sprite at or behind the camera plane fails the
        // depth test; one so near that its size leaves the 32-bit range is
        // not drawn either.
        if (!(transformY > 0)) {
            continue;
        }
        const double scaledHeight = 600 / transformY;
        const double screenX = (transformX / transformY + 1) * 400;
        if (!(scaledHeight < kInt32Limit) || !(fabs(screenX) < kInt32Limit)) {
            continue;
        }
        // From here on 64-bit integers: the 32-bit products overflow for a
        // sprite nearer than about 0.005 cell.
        const int64_t vMoveScreen = static_cast<int32_t>(62 / transformY);
        const int64_t spriteHeight = static_cast<int32_t>(scaledHeight);
        const int64_t spriteScreenX = static_cast<int32_t>(screenX);
        const int64_t half = spriteHeight / 2;
        int64_t drawStartY = vMoveScreen - half + kHalfHeight;
        if (drawStartY < 0) {
            drawStartY = 0;
        }
        int64_t drawEndY = half + vMoveScreen + kHalfHeight;
        if (drawEndY >= kScreenHeight) {
            drawEndY = kScreenHeight - 1;
        }
        int64_t drawStartX = spriteScreenX - half;
        // Column 0 never shows a sprite.
        if (drawStartX < 1) {
            drawStartX = 1;
        }
        int64_t drawEndX = half + spriteScreenX;
        if (drawEndX >= kScreenWidth) {
            drawEndX = kScreenWidth - 1;
        }
        if (drawStartX >= drawEndX || drawStartY >= drawEndY) {
            continue;
        }
        // The texture row of a screen row is the same in every column:
        // texY = trunc((2y - 2 vMoveScreen - 600 + spriteHeight) * 32 /
        // spriteHeight), the two truncating divisions by spriteHeight and 256
        // joined into one; the numerator is never negative here.
        int32_t rowOffsets[kScreenHeight];
        {
            int64_t numerator = (2 * drawStartY - 2 * vMoveScreen - 600 + spriteHeight) * 32;
            int64_t texY = numerator / spriteHeight;
            int64_t remainder = numerator % spriteHeight;
            const int64_t quotientStep = 64 / spriteHeight;
            const int64_t remainderStep = 64 % spriteHeight;
            for (int64_t y = drawStartY; y < drawEndY; ++y) {
                rowOffsets[y - drawStartY] = static_cast<int32_t>(texY * kTextureSize);
                texY += quotientStep;
                remainder += remainderStep;
                if (remainder >= spriteHeight) {
                    remainder -= spriteHeight;
                    ++texY;
                }
            }
        }
        const int32_t rowCount = static_cast<int32_t>(drawEndY - drawStartY);
        const uint32_t* texels = spriteTextures[sprite.textureSlot].data();
        const double spriteShade = (4 - spriteDistance[k]) * 0.125;
        bool drewAny = false;
        for (int64_t stripe = drawStartX; stripe < drawEndX; ++stripe) {
            if (!(depthBuffer[stripe] > transformY)) {
                continue;
            }
            drewAny = true;
            const int64_t texX = (stripe - spriteScreenX + half) * 64 / spriteHeight;
            const uint32_t* texelColumn = texels + texX;
            uint32_t* target = frameBuffer + drawStartY * kScreenWidth + stripe;
            for (int32_t row = 0; row < rowCount; ++row) {
                const uint32_t c = texelColumn[rowOffsets[row]];
                // Black texels are transparent, whatever their alpha.
                if (c & 0xFFFFFF) {
                    target[row * kScreenWidth] = shade(c, spriteShade);
                }
            }
        }
        if (drewAny && drawStartY < firstDirtyRow) {
            firstDirtyRow = static_cast<int32_t>(drawStartY);
        }
    }
}

void KROWBRaycasterRenderer::copyFrameBuffer(SDL_Surface* surface) {
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const int pitch = surface->pitch;
    for (int32_t y = firstDirtyRow; y < kScreenHeight; ++y) {
        uint32_t* source = frameBuffer + y * kScreenWidth;
        auto* target = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * pitch);
        // Storing the canvas pixel back where the word is 0 is the same as
        // skipping it, and lets the loop run without branches.
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            const uint32_t word = source[x];
            target[x] = word ? word : target[x];
        }
        memset(source, 0, kScreenWidth * sizeof(uint32_t));
    }
    firstDirtyRow = kScreenHeight;
}

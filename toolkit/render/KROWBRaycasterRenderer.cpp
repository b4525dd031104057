#include "KROWBRaycasterRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "KROComponentKeys.h"
#include "KROFatal.h"
#include "KROWBFile.h"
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

// A 16-bit multiplier m with (k * m) >> 16 equal to the shade table's entry
// for every channel value k, tried around factor * 65536; 0 when none fits.
uint16_t exactShadeMultiplier(const uint8_t* table, double factor) {
    const int32_t guess = static_cast<int32_t>(factor * 65536);
    for (int32_t m = std::max(guess - 1, 1); m <= guess + 2 && m < 65536; ++m) {
        bool exact = true;
        for (int32_t k = 0; k < 128 && exact; ++k) {
            exact = ((k * m) >> 16) == table[k];
        }
        if (exact) {
            return static_cast<uint16_t>(m);
        }
    }
    return 0;
}

bool isFullTexture(const KROWBRaycasterRenderer::TextureSlot& slot) {
    return slot.size() == KROWBRaycasterRenderer::kTextureWords;
}

// shade() of the 64 texels of a wall texture column, halved for faces crossed
// along y. The factor of a wall is never negative, and 255 times it stays far
// inside the 32-bit range, so 32-bit truncation gives shade()'s channels; in
// this form the loop runs on whole vectors.
__attribute__((target_clones("avx2", "default"))) void shadeWallColumn(const uint32_t* texels, double factor,
                                                                       bool halve, uint32_t* shaded) {
    constexpr int32_t size = KROWBRaycasterRenderer::kTextureSize;
    for (int32_t texY = 0; texY < size; ++texY) {
        const uint32_t c = texels[texY * size];
        const int32_t green = static_cast<int32_t>(static_cast<int32_t>((c >> 8) & 0xFF) * factor) & 0xFF;
        const int32_t blue = static_cast<int32_t>(static_cast<int32_t>(c & 0xFF) * factor) & 0xFF;
        const uint32_t colour = kOpaqueBlack | static_cast<uint32_t>(green << 8) | static_cast<uint32_t>(blue);
        shaded[texY] = halve ? (colour >> 1) & 0x7F7F7F : colour;
    }
}

// One row of the frame buffer onto the canvas, then back to zero. Storing the
// canvas pixel back where the word is 0 is the same as skipping it, and lets
// the loop run without branches on whole vectors.
__attribute__((target_clones("avx2", "default"))) void copyRow(uint32_t* target, uint32_t* source) {
    for (int32_t x = 0; x < KROWBRaycasterRenderer::kScreenWidth; ++x) {
        const uint32_t word = source[x];
        target[x] = word ? word : target[x];
    }
    memset(source, 0, KROWBRaycasterRenderer::kScreenWidth * sizeof(uint32_t));
}

// One floor row of columns that share one texture, four columns at a time,
// with the operations of the per-pixel formula in their order. The wall foot
// and the camera come already scaled by the texture size: scaling by a power
// of two commutes with every rounding here, so trunc(floorX * 64) is unchanged.
// The shade of a halved channel k is (k * multiplier) >> 16, a multiplier
// checked against trunc(k * factor) for every k beforehand. A column stores
// only from its first floor row on.
__attribute__((target("avx2"))) void drawFloorRowAvx2(uint32_t* row, int32_t y, const int32_t* firstRow,
                                                      const double* perp, const double* scaledWallX,
                                                      const double* scaledWallY, double currentDist,
                                                      uint16_t shadeMultiplier, double scaledCameraX,
                                                      double scaledCameraY, const uint32_t* texels) {
    const __m256d distance = _mm256_set1_pd(currentDist);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d cameraX = _mm256_set1_pd(scaledCameraX);
    const __m256d cameraY = _mm256_set1_pd(scaledCameraY);
    const __m128i lastTexel = _mm_set1_epi32(KROWBRaycasterRenderer::kTextureSize - 1);
    const __m128i blueMask = _mm_set1_epi32(0x7F);
    const __m128i greenMask = _mm_set1_epi32(0x7F0000);
    const __m128i multiplier = _mm_set1_epi16(static_cast<int16_t>(shadeMultiplier));
    const __m128i blueByte = _mm_set1_epi32(0xFF);
    const __m128i greenByte = _mm_set1_epi32(0xFF00);
    const __m128i opaque = _mm_set1_epi32(static_cast<int32_t>(kOpaqueBlack));
    const __m128i rowIndex = _mm_set1_epi32(y);
    alignas(16) int32_t index[4];
    for (int32_t x = 0; x < KROWBRaycasterRenderer::kScreenWidth; x += 4) {
        const __m256d weight = _mm256_div_pd(distance, _mm256_loadu_pd(perp + x));
        const __m256d rest = _mm256_sub_pd(one, weight);
        const __m256d floorX =
            _mm256_add_pd(_mm256_mul_pd(weight, _mm256_loadu_pd(scaledWallX + x)), _mm256_mul_pd(rest, cameraX));
        const __m256d floorY =
            _mm256_add_pd(_mm256_mul_pd(weight, _mm256_loadu_pd(scaledWallY + x)), _mm256_mul_pd(rest, cameraY));
        // The remainder of a non-negative value; the mask also keeps a floor
        // point left of or above the map inside the texture.
        const __m128i u = _mm_and_si128(_mm256_cvttpd_epi32(floorX), lastTexel);
        const __m128i v = _mm_and_si128(_mm256_cvttpd_epi32(floorY), lastTexel);
        _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_add_epi32(_mm_slli_epi32(v, 6), u));
        // Four plain loads are quicker than a gather here.
        const __m128i texel =
            _mm_set_epi32(static_cast<int32_t>(texels[index[3]]), static_cast<int32_t>(texels[index[2]]),
                          static_cast<int32_t>(texels[index[1]]), static_cast<int32_t>(texels[index[0]]));
        // (texel >> 1) & 0x7F7F7F, with blue in the low and green in the high
        // 16 bits of each word.
        const __m128i half = _mm_srli_epi32(texel, 1);
        const __m128i channels =
            _mm_or_si128(_mm_and_si128(half, blueMask), _mm_and_si128(_mm_slli_epi32(half, 8), greenMask));
        const __m128i shaded = _mm_mulhi_epu16(channels, multiplier);
        const __m128i colour = _mm_or_si128(
            opaque, _mm_or_si128(_mm_and_si128(shaded, blueByte), _mm_and_si128(_mm_srli_epi32(shaded, 8), greenByte)));
        __m128i* target = reinterpret_cast<__m128i*>(row + x);
        const __m128i noFloor =
            _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(firstRow + x)), rowIndex);
        _mm_storeu_si128(target, _mm_blendv_epi8(colour, _mm_loadu_si128(target), noFloor));
    }
}

}  // namespace

KROWBRaycasterRenderer::KROWBRaycasterRenderer() {
    for (int32_t y = kHalfHeight + 1; y < kScreenHeight; ++y) {
        floorDistance[y] = 800.0 / (2 * y - kScreenHeight);
        floorShade[y] = (4 - floorDistance[y]) * 0.125;
        if (floorShade[y] >= 0) {
            for (uint32_t channel = 0; channel < 128; ++channel) {
                floorShadeTable[y][channel] = static_cast<uint8_t>(static_cast<int32_t>(channel * floorShade[y]));
            }
            floorShadeMultiplier[y] = exactShadeMultiplier(floorShadeTable[y], floorShade[y]);
        }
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
        image = KROWBFile::isRegularFile(imagePathBuffer) ? IMG_Load(imagePathBuffer) : nullptr;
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
    std::vector<unsigned char> bytes;
    KROWBFile::readFileBytes(path, KROWBPngDecoder::kMaxInputBytes, bytes);
    int error = KROWBPngDecoder::decodePngBytes(decodedPixels, width, height, bytes.data(), bytes.size(), kTextureSize,
                                                kTextureSize);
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

    // The slice of the previous column, shaded; neighbouring columns often
    // read the same texture column at the same height.
    uint32_t shadedColumn[kTextureSize];
    const uint32_t* shadedTexels = nullptr;
    int32_t shadedLineHeight = -1;
    int32_t shadedSide = -1;
    int32_t rowTextureHeight = -1;
    for (int32_t tileStart = 0; tileStart < kScreenWidth; tileStart += kWallTileWidth) {
        int32_t tileTop = kScreenHeight;
        int32_t tileBottom = 0;
        for (int32_t x = tileStart; x < tileStart + kWallTileWidth; ++x) {
            // No floor until the column has one; values that keep the row
            // computation within range.
            floorFirstRow[x] = kScreenHeight;
            floorPerp[x] = 1;
            floorWallX[x] = posX;
            floorWallY[x] = posY;
            scaledFloorWallX[x] = posX * kTextureSize;
            scaledFloorWallY[x] = posY * kTextureSize;
            floorTexels[x] = nullptr;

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

            uint32_t* column = wallTile[x - tileStart];
            if (wallTexture && isFullTexture(*wallTexture) && drawStart < drawEnd) {
                const uint32_t* texels = wallTexture->data() + texX;
                // The slice shows at most the 64 texels of its texture column,
                // each shaded the same way in every row that shows it.
                if (texels != shadedTexels || lineHeight != shadedLineHeight || side != shadedSide) {
                    shadedTexels = texels;
                    shadedLineHeight = lineHeight;
                    shadedSide = side;
                    shadeWallColumn(texels, lineHeight / 600.0 * 0.125, side == 1, shadedColumn);
                }
                // The texture row of every screen row depends on lineHeight
                // alone (drawStart and drawEnd follow from it), so it is
                // worked out again only when the height changes.
                if (lineHeight != rowTextureHeight) {
                    rowTextureHeight = lineHeight;
                    fillWallRowTextures(lineHeight, drawStart, drawEnd);
                }
                for (int32_t y = drawStart; y < drawEnd; ++y) {
                    column[y] = shadedColumn[wallRowTexture[y]];
                }
                tileTop = std::min(tileTop, drawStart);
                tileBottom = std::max(tileBottom, drawEnd);
            }

            // Row drawEnd is drawn by neither the wall nor the floor.
            if (!floorTexture || !isFullTexture(*floorTexture) || drawEnd + 1 >= kScreenHeight) {
                continue;
            }
            floorFirstRow[x] = drawEnd + 1;
            floorPerp[x] = perp;
            floorTexels[x] = floorTexture->data();
            if (side == 0 && rayDirX > 0) {
                floorWallX[x] = mapX;
                floorWallY[x] = mapY + wallX;
            } else if (side == 0 && rayDirX < 0) {
                floorWallX[x] = mapX + 1.0;
                floorWallY[x] = mapY + wallX;
            } else if (side == 1 && rayDirY > 0) {
                floorWallX[x] = mapX + wallX;
                floorWallY[x] = mapY;
            } else {
                floorWallX[x] = mapX + wallX;
                floorWallY[x] = mapY + 1.0;
            }
            scaledFloorWallX[x] = floorWallX[x] * kTextureSize;
            scaledFloorWallY[x] = floorWallY[x] * kTextureSize;
        }
        // The tile's rows go to the frame buffer whole, words between and
        // around the slices included: those are 0 in the tile, and the frame
        // buffer is all zero when the walls are drawn. The tile is left all zero
        // for the next one.
        for (int32_t y = tileTop; y < tileBottom; ++y) {
            uint32_t* row = frameBuffer + y * kScreenWidth + tileStart;
            for (int32_t column = 0; column < kWallTileWidth; ++column) {
                row[column] = wallTile[column][y];
            }
        }
        if (tileTop < tileBottom) {
            for (uint32_t* column : wallTile) {
                memset(column + tileTop, 0, (tileBottom - tileTop) * sizeof(uint32_t));
            }
        }
        firstDirtyRow = std::min(firstDirtyRow, tileTop);
    }
    drawFloorRows();
}

void KROWBRaycasterRenderer::fillWallRowTextures(int32_t lineHeight, int32_t drawStart, int32_t drawEnd) {
    // texY = ((2y - 600 + lineHeight) * 8192 / lineHeight) / 256 is the single
    // truncating division (2y - 600 + lineHeight) * 32 / lineHeight, kept as a
    // running quotient and remainder that grows by 64 / lineHeight per row.
    // Only the first row's numerator can be negative (-32, for an odd
    // lineHeight); that row is held at texture row 0 so that a far, short wall
    // never reads above its texture.
    int32_t y = drawStart;
    int64_t numerator = (static_cast<int64_t>(2) * drawStart - 600 + lineHeight) * 32;
    if (numerator < 0) {
        wallRowTexture[y] = 0;
        ++y;
        numerator += 64;
    }
    int32_t texY = static_cast<int32_t>(numerator / lineHeight);
    int32_t remainder = static_cast<int32_t>(numerator % lineHeight);
    const int32_t quotientStep = 64 / lineHeight;
    const int32_t remainderStep = 64 % lineHeight;
    for (; y < drawEnd; ++y) {
        wallRowTexture[y] = texY;
        texY += quotientStep;
        remainder += remainderStep;
        if (remainder >= lineHeight) {
            remainder -= lineHeight;
            ++texY;
        }
    }
}

void KROWBRaycasterRenderer::drawFloorRows() {
    int32_t firstRow = kScreenHeight;
    // Every column reads slot 0 unless wallTextureIndexAt says otherwise.
    const uint32_t* sharedTexels = nullptr;
    bool oneTexture = true;
    for (int32_t x = 0; x < kScreenWidth; ++x) {
        firstRow = std::min(firstRow, floorFirstRow[x]);
        if (floorTexels[x]) {
            oneTexture = oneTexture && (!sharedTexels || sharedTexels == floorTexels[x]);
            sharedTexels = floorTexels[x];
        }
    }
    if (!oneTexture) {
        sharedTexels = nullptr;
    }
    if (firstRow < firstDirtyRow) {
        firstDirtyRow = firstRow;
    }
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    for (int32_t y = firstRow; y < kScreenHeight; ++y) {
        uint32_t* row = frameBuffer + y * kScreenWidth;
        // Up to the row 400 the factor is 0 or below: opaque black whatever
        // the texel.
        if (floorShade[y] <= 0) {
            for (int32_t x = 0; x < kScreenWidth; ++x) {
                row[x] = floorFirstRow[x] <= y ? kOpaqueBlack : row[x];
            }
            continue;
        }
        if (sharedTexels && hasAvx2 && floorShadeMultiplier[y] != 0) {
            drawFloorRowAvx2(row, y, floorFirstRow, floorPerp, scaledFloorWallX, scaledFloorWallY, floorDistance[y],
                             floorShadeMultiplier[y], posX * kTextureSize, posY * kTextureSize, sharedTexels);
            continue;
        }
        // The floor point of every column, as written per pixel, kept apart
        // from the texel reads so that it runs on whole vectors.
        const double currentDist = floorDistance[y];
        const double cameraX = posX;
        const double cameraY = posY;
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            const double weight = currentDist / floorPerp[x];
            const double floorX = weight * floorWallX[x] + (1 - weight) * cameraX;
            const double floorY = weight * floorWallY[x] + (1 - weight) * cameraY;
            // The remainder of a non-negative value; the mask also keeps a
            // floor point left of or above the map inside the texture.
            const int32_t u = static_cast<int32_t>(floorX * kTextureSize) & (kTextureSize - 1);
            const int32_t v = static_cast<int32_t>(floorY * kTextureSize) & (kTextureSize - 1);
            floorTexelIndex[x] = v * kTextureSize + u;
        }
        // shade() of a halved texel: both channels are at most 127.
        const uint8_t* shadeTable = floorShadeTable[y];
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            if (floorFirstRow[x] <= y) {
                const uint32_t c = (floorTexels[x][floorTexelIndex[x]] >> 1) & 0x7F7F7F;
                row[x] =
                    kOpaqueBlack | (static_cast<uint32_t>(shadeTable[(c >> 8) & 0x7F]) << 8) | shadeTable[c & 0x7F];
            }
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
        // The visible columns, grouped into runs that read one texture
        // column: texX never decreases from one column to the next.
        int32_t runCount = 0;
        for (int64_t stripe = drawStartX; stripe < drawEndX; ++stripe) {
            if (!(depthBuffer[stripe] > transformY)) {
                continue;
            }
            const int32_t texX = static_cast<int32_t>((stripe - spriteScreenX + half) * 64 / spriteHeight);
            StripeRun* last = runCount > 0 ? &stripeRuns[runCount - 1] : nullptr;
            if (last && last->end == stripe && last->texX == texX) {
                ++last->end;
            } else {
                stripeRuns[runCount++] = {static_cast<int32_t>(stripe), static_cast<int32_t>(stripe + 1), texX};
            }
        }
        if (runCount == 0) {
            continue;
        }
        const int32_t rowCount = static_cast<int32_t>(drawEndY - drawStartY);
        const uint32_t* texels = spriteTextures[sprite.textureSlot].data();
        const double spriteShade = (4 - spriteDistance[k]) * 0.125;
        uint32_t* target = frameBuffer + drawStartY * kScreenWidth;
        // Rows that read one texture row draw the same spans: the runs of
        // non-black texels, with neighbours of equal colour joined (a sprite
        // farther than 2 cells is one colour, opaque black, throughout).
        int32_t spanCount = 0;
        int32_t spanTexelRow = -1;
        for (int32_t row = 0; row < rowCount; ++row, target += kScreenWidth) {
            if (rowOffsets[row] != spanTexelRow) {
                spanTexelRow = rowOffsets[row];
                spanCount = 0;
                const uint32_t* texelRow = texels + spanTexelRow;
                for (int32_t run = 0; run < runCount; ++run) {
                    const uint32_t c = texelRow[stripeRuns[run].texX];
                    // Black texels are transparent, whatever their alpha.
                    if (!(c & 0xFFFFFF)) {
                        continue;
                    }
                    const uint32_t colour = shade(c, spriteShade);
                    StripeSpan* last = spanCount > 0 ? &stripeSpans[spanCount - 1] : nullptr;
                    if (last && last->end == stripeRuns[run].start && last->colour == colour) {
                        last->end = stripeRuns[run].end;
                    } else {
                        stripeSpans[spanCount++] = {stripeRuns[run].start, stripeRuns[run].end, colour};
                    }
                }
            }
            for (int32_t span = 0; span < spanCount; ++span) {
                // The bounds in locals: the frame buffer and the spans share
                // the object, so the compiler would otherwise reread the end
                // after every store instead of filling whole vectors.
                const StripeSpan current = stripeSpans[span];
                std::fill(target + current.start, target + current.end, current.colour);
            }
        }
        if (drawStartY < firstDirtyRow) {
            firstDirtyRow = static_cast<int32_t>(drawStartY);
        }
    }
}

void KROWBRaycasterRenderer::copyFrameBuffer(SDL_Surface* surface) {
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const int pitch = surface->pitch;
    for (int32_t y = firstDirtyRow; y < kScreenHeight; ++y) {
        copyRow(reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * pitch),
                frameBuffer + y * kScreenWidth);
    }
    firstDirtyRow = kScreenHeight;
}

// The view of a frame, built from the world, the texture slots and the sprite table.
#include "KROWBRaycastViewBuilder.h"

#include <cmath>

#include "KROComponentKeys.h"
#include "KROFatal.h"
#include "KROWBGameData.h"
#include "KROWBMapTextures.h"
#include "KROWBRaycastView.h"
#include "KROWBSpriteTable.h"
#include "KROWBUTils.h"
#include "KROWBVector.h"

namespace {

// Cameras farther out than this many cells are held at this distance, so that
// every cell and texture coordinate derived from them stays a valid integer.
constexpr double kFarthestCamera = 1048576.0;
// The view keeps the wall slot of every cell; a map of more cells than this
// is not drawn.
constexpr int64_t kMaxMapCells = int64_t{1} << 24;
// Half the width of the camera plane, for a field of view of about 66 degrees.
constexpr double kCameraPlane = 0.66;

double boundedCameraCoordinate(double cell) {
    if (std::isnan(cell)) {
        return 0;
    }
    if (cell < -kFarthestCamera) {
        return -kFarthestCamera;
    }
    return cell > kFarthestCamera ? kFarthestCamera : cell;
}

const uint32_t* wholeTexture(const KROWBTextureLoader::TextureSlot& slot) {
    return slot.size() == KROWBRaycastView::kTextureWords ? slot.data() : nullptr;
}

}  // namespace

void KROWBRaycastViewBuilder::setCamera(KROWBRaycastView& view, double cellX, double cellY, double yawDegrees) {
    const double angle = -yawDegrees * KROWBUTils::kPi / 180;
    view.posX = boundedCameraCoordinate(cellX);
    view.posY = boundedCameraCoordinate(cellY);
    view.dirX = cos(angle);
    view.dirY = sin(angle);
    view.planeX = view.dirX * 0 - view.dirY * kCameraPlane;
    view.planeY = view.dirX * kCameraPlane + view.dirY * 0;
}

void KROWBRaycastViewBuilder::build(const std::shared_ptr<KROWBGameData>& gameData, double cameraX, double cameraY,
                                    const WallTextureIndexAt& wallAt, const KROWBMapTextures& textures,
                                    const KROWBSpriteTable& sprites, KROWBRaycastView& view) {
    std::shared_ptr<KROWBGameMap> map = gameData ? gameData->getGameMap() : nullptr;
    if (!map) {
        KROFatal::abortWith("Cannot render simple raycaster - game data has no map\n");
    }
    const int32_t mapWidth = map->getWidth();
    const int32_t mapHeight = map->getHeight();
    std::shared_ptr<KROObject> mainCharacter = gameData->getMainCharacter();
    std::shared_ptr<KROWBVector> rotation =
        mainCharacter
            ? std::dynamic_pointer_cast<KROWBVector>(mainCharacter->getComponent(KROComponentKeyEulerRotation))
            : nullptr;
    if (!rotation) {
        KROFatal::abortWith("Cannot render simple raycaster - main character does not have euler component\n");
    }
    setCamera(view, cameraX, cameraY, rotation->y);

    // A map without cells stops every ray at its first step.
    const bool hasCells = mapWidth > 0 && mapHeight > 0;
    if (hasCells && int64_t{mapWidth} * mapHeight > kMaxMapCells) {
        KROFatal::abortWith("Cannot render simple raycaster - the map of %d by %d cells is too large\n", mapWidth,
                            mapHeight);
    }
    view.mapWidth = hasCells ? mapWidth : 0;
    view.mapHeight = hasCells ? mapHeight : 0;
    view.walls.resize(static_cast<size_t>(view.mapWidth) * view.mapHeight);
    for (int32_t y = 0; y < view.mapHeight; ++y) {
        for (int32_t x = 0; x < view.mapWidth; ++x) {
            view.walls[static_cast<size_t>(y) * view.mapWidth + x] = wallAt(x, y);
        }
    }
    for (int32_t slot = 0; slot < KROWBRaycastView::kMapTextureSlots; ++slot) {
        view.wallTexels[slot] = wholeTexture(textures.wallTextures[slot]);
        view.floorTexels[slot] = wholeTexture(textures.floorTextures[slot]);
    }
    view.spriteCount = sprites.spriteCount;
    for (int32_t i = 0; i < sprites.spriteCount; ++i) {
        const KROWBSpriteTable::SpriteEntry& entry = sprites.spriteTable[i];
        const bool drawn = entry.textureSlot >= 0 && entry.textureSlot < KROWBSpriteTable::kSpriteTextureSlots;
        view.sprites[i] = {entry.x, entry.y, drawn ? wholeTexture(sprites.spriteTextures[entry.textureSlot]) : nullptr};
    }
}

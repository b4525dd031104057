// The view of a frame, built from the world, the texture slots and the sprite table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class KROWBGameData;
struct KROWBMapTextures;
struct KROWBRaycastView;
struct KROWBSpriteTable;

// What the passes draw in a frame, read from the world, the texture slots and
// the sprite table into a plain view: the camera, the map's wall cells, the
// textures and the sprites.
class KROWBRaycastViewBuilder {
public:
    // The wall texture slot of the cell at (x, y): -1 for open ground.
    typedef std::function<int32_t(int32_t x, int32_t y)> WallTextureIndexAt;

    KROWBRaycastViewBuilder() = delete;

    // The camera standing at (cellX, cellY) cells and facing yawDegrees (0
    // faces +x, a positive yaw turns toward -y), with the 0.66 camera plane.
    static void setCamera(KROWBRaycastView& view, double cellX, double cellY, double yawDegrees);
    // The view of gameData from the camera at (cameraX, cameraY) cells,
    // facing the main character's heading, with the wall cells wallAt gives.
    // Stops the process when there is no map, when the main character has no
    // heading, or when the map has more cells than the view keeps.
    static void build(const std::shared_ptr<KROWBGameData>& gameData, double cameraX, double cameraY,
                      const WallTextureIndexAt& wallAt, const KROWBMapTextures& textures,
                      const KROWBSpriteTable& sprites, KROWBRaycastView& view);
};

#pragma once

class KROWBRaycasterRenderer;
struct KROWBRaycastView;

// What the passes draw in a frame, read from the renderer's world and its
// texture slots into a plain view: the camera, the map's wall cells, the
// textures and the sprite table.
class KROWBRaycastViewBuilder {
public:
    KROWBRaycastViewBuilder() = delete;

    // The camera standing at (cellX, cellY) cells and facing yawDegrees (0
    // faces +x, a positive yaw turns toward -y), with the 0.66 camera plane.
    static void setCamera(KROWBRaycastView& view, double cellX, double cellY, double yawDegrees);
    // The view of the renderer's current game data, through its camera and
    // wall cell operations. Stops the process when there is no map, when the
    // main character has no heading, or when the map has more cells than the
    // view keeps.
    static void build(KROWBRaycasterRenderer& renderer, KROWBRaycastView& view);
};

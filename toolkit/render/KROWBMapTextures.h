// The texture slots of the map's tiles.
#pragma once

#include "KROWBRaycastView.h"
#include "KROWBTextureLoader.h"

// The texture slots of the map's tiles: the raycaster loads the null tile's
// three textures into slot 0 every frame, KROWBRaycastViewBuilder reads the
// wall and floor slots into the view.
struct KROWBMapTextures {
    KROWBTextureLoader::TextureSlot ceilingTextures[KROWBRaycastView::kMapTextureSlots];
    KROWBTextureLoader::TextureSlot floorTextures[KROWBRaycastView::kMapTextureSlots];
    KROWBTextureLoader::TextureSlot wallTextures[KROWBRaycastView::kMapTextureSlots];
};

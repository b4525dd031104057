// The raycaster's sprites and the images they show.
#pragma once

#include <cstdint>
#include <map>

#include "KROWBRaycastView.h"
#include "KROWBTextureLoader.h"

// The raycaster's sprites: where each game object's sprite stands this frame,
// and the images they show, each loaded once per path pointer into a texture
// slot of its own. KROWBSpriteTableBuilder fills it from the game objects,
// KROWBRaycastViewBuilder reads it into the view.
struct KROWBSpriteTable {
    static constexpr int32_t kSpriteTableSize = KROWBRaycastView::kMaxSprites;
    // Object indices 0 to 1022 become sprites.
    static constexpr int32_t kMaxSpriteObjects = 1023;
    static constexpr int32_t kSpriteTextureSlots = 1024;

    struct SpriteEntry {
        double x;  // cells
        double y;
        // Index into spriteTextures; -1 when the object was not to be drawn
        // this frame (a position without a sprite).
        int32_t textureSlot;
    };

    int32_t spriteCount = 0;
    SpriteEntry spriteTable[kSpriteTableSize] = {};
    KROWBTextureLoader::TextureSlot spriteTextures[kSpriteTextureSlots];
    // Both keyed by the identity of a sprite's path pointer, not its text.
    std::map<const char*, bool> loadedSpriteImages;
    std::map<const char*, int32_t> spriteTextureSlots;
    int32_t lastSpriteTextureSlot = -1;
};

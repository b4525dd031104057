/*
 * Rebuilds the renderer's sprite table in place. Entry i belongs to object i, so an object without
 * a position or sprite leaves a gap marked by slot -1 instead of shifting the later entries.
 * Texture slots are handed out in rising order and remembered in the renderer's maps, so later
 * calls just look an image's slot up. The count written at the end tells how far the table
 * reaches.
 */
#include "KROWBSpriteTableBuilder.h"

#include <cstdio>

#include "KROComponentKeys.h"
#include "KROFatal.h"
#include "KROWBGameData.h"
#include "KROWBRaycasterRenderer.h"
#include "KROWBSprite.h"
#include "KROWBVector.h"

void KROWBSpriteTableBuilder::fill(KROWBRaycasterRenderer& renderer) {
    std::shared_ptr<KROObjects> objects = renderer.gameData ? renderer.gameData->getGameObjects() : nullptr;
    if (!objects) {
        KROFatal::abortWith("cannot render - gameObjects is null, must be at least one character, I guess?\n");
    }
    int32_t lastPositioned = -1;
    const uint32_t objectCount = objects->size();
    for (uint32_t i = 0; i < objectCount && i < static_cast<uint32_t>(KROWBRaycasterRenderer::kMaxSpriteObjects); ++i) {
        KROWBRaycasterRenderer::SpriteEntry& entry = renderer.spriteTable[i];
        // An entry is drawn only when its object has both a position and a
        // sprite this frame; anything else would show a phantom sprite.
        entry.textureSlot = -1;
        std::shared_ptr<KROObject> object = objects->objectAtIndex(i);
        std::shared_ptr<KROWBVector> position =
            object ? std::dynamic_pointer_cast<KROWBVector>(object->getComponent(KROComponentKey2DPosition)) : nullptr;
        if (!position) {
            continue;
        }
        entry.x = position->x * KROWBVector::kCellsPerUnit;
        entry.y = position->y * KROWBVector::kCellsPerUnit;
        // Noted before the sprite check, so a positioned object without a sprite still counts
        // towards the table's length.
        lastPositioned = static_cast<int32_t>(i);
        auto sprite = std::dynamic_pointer_cast<KROWBSprite>(object->getComponent(KROComponentKeySprite));
        if (!sprite) {
            continue;
        }
        const char* key = sprite->texturePath;
        if (renderer.loadedSpriteImages.find(key) == renderer.loadedSpriteImages.end()) {
            // Tested before the slot number is raised, so the array of textures is never indexed
            // past its end.
            if (renderer.lastSpriteTextureSlot + 1 >= KROWBRaycasterRenderer::kSpriteTextureSlots) {
                KROFatal::abortWith("cannot load sprite image %s - all %d sprite texture slots are in use\n",
                                    key ? key : "", KROWBRaycasterRenderer::kSpriteTextureSlots);
            }
            const int32_t slot = ++renderer.lastSpriteTextureSlot;
            unsigned size = 0;
            renderer.loadTexture(renderer.spriteTextures[slot], size, size, key ? key : "");
            renderer.loadedSpriteImages[key] = true;
            renderer.spriteTextureSlots[key] = slot;
            printf("sprite loaded: %s\n", key);
        }
        entry.textureSlot = renderer.spriteTextureSlots[key];
    }
    // With positions on objects 0 and 3 alone this gives 4, entries 1 and 2 keeping slot -1; with
    // none positioned it gives 0.
    renderer.spriteCount = lastPositioned + 1;
}

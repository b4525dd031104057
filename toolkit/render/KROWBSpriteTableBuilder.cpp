// The sprite table filled from the game objects.
#include "KROWBSpriteTableBuilder.h"

#include <cstdio>

#include "KROComponentKeys.h"
#include "KROFatal.h"
#include "KROWBGameData.h"
#include "KROWBSprite.h"
#include "KROWBSpriteTable.h"
#include "KROWBTextureLoader.h"
#include "KROWBVector.h"

// Rewrites the sprite table from the game objects, entry i for object i, so an object's index is
// also its place in the table. Positions and slot choices are set anew on each call, while the
// loaded images and the two maps stay in the table from call to call. An image file is therefore
// touched only when its path pointer first turns up.
void KROWBSpriteTableBuilder::fill(const std::shared_ptr<KROWBGameData>& gameData, KROWBTextureLoader& textureLoader,
                                   KROWBSpriteTable& table) {
    std::shared_ptr<KROObjects> objects = gameData ? gameData->getGameObjects() : nullptr;
    if (!objects) {
        KROFatal::abortWith("cannot render - gameObjects is null, must be at least one character, I guess?\n");
    }
    int32_t lastPositioned = -1;
    const uint32_t objectCount = objects->size();
    for (uint32_t i = 0; i < objectCount && i < static_cast<uint32_t>(KROWBSpriteTable::kMaxSpriteObjects); ++i) {
        KROWBSpriteTable::SpriteEntry& entry = table.spriteTable[i];
        // An entry is drawn only when its object has both a position and a
        // sprite this frame; anything else would show a phantom sprite.
        entry.textureSlot = -1;
        std::shared_ptr<KROObject> object = objects->objectAtIndex(i);
        std::shared_ptr<KROWBVector> position =
            object ? std::dynamic_pointer_cast<KROWBVector>(object->getComponent(KROComponentKey2DPosition)) : nullptr;
        // x and y keep their old values here; the slot of -1 is what keeps the entry from showing.
        if (!position) {
            continue;
        }
        entry.x = position->x * KROWBVector::kCellsPerUnit;
        entry.y = position->y * KROWBVector::kCellsPerUnit;
        lastPositioned = static_cast<int32_t>(i);
        auto sprite = std::dynamic_pointer_cast<KROWBSprite>(object->getComponent(KROComponentKeySprite));
        if (!sprite) {
            continue;
        }
        const char* key = sprite->texturePath;
        if (table.loadedSpriteImages.find(key) == table.loadedSpriteImages.end()) {
            // Slots are handed out upwards and not given back here: after slot 1023, the next new
            // pointer ends the process.
            if (table.lastSpriteTextureSlot + 1 >= KROWBSpriteTable::kSpriteTextureSlots) {
                KROFatal::abortWith("cannot load sprite image %s - all %d sprite texture slots are in use\n",
                                    key ? key : "", KROWBSpriteTable::kSpriteTextureSlots);
            }
            const int32_t slot = ++table.lastSpriteTextureSlot;
            textureLoader.loadOrStop(table.spriteTextures[slot], key ? key : "");
            // Recorded only once the load has returned, so both maps always gain the key together.
            table.loadedSpriteImages[key] = true;
            table.spriteTextureSlots[key] = slot;
            printf("sprite loaded: %s\n", key);
        }
        entry.textureSlot = table.spriteTextureSlots[key];
    }
    // Reaches to the last object with a position, gaps included: with positions at objects 0 and 3
    // only, the count is 4 and entries 1 and 2 hold slot -1.
    table.spriteCount = lastPositioned + 1;
}

// The sprite table filled from the game objects.
#pragma once

#include <memory>

class KROWBGameData;
class KROWBTextureLoader;
struct KROWBSpriteTable;

// A sprite table from the game objects: each object's position in cells and
// the texture slot of its sprite image, loading every image once per path
// pointer, in object order, the first time an object shows it.
class KROWBSpriteTableBuilder {
public:
    KROWBSpriteTableBuilder() = delete;

    // Stops the process when the game data has no object collection, when an
    // image cannot be loaded, or when every sprite texture slot is in use.
    static void fill(const std::shared_ptr<KROWBGameData>& gameData, KROWBTextureLoader& textureLoader,
                     KROWBSpriteTable& table);
};

// One cell of the map: its solid kind and materials.
#include "KROWBGameMapTile.h"

int32_t KROWBGameMapTile::getSolid() { return solid; }

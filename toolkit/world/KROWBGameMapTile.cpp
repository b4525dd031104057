/*
 * Reads back a tile's solid kind, open ground until it is set.
 */
#include "KROWBGameMapTile.h"

int32_t KROWBGameMapTile::getSolid() { return solid; }

// The 3D view computed the plain way, which the renderer's frames must match.
#include "ReferenceRaycaster.h"

#include <cmath>
#include <cstdlib>

#include "KROComponentKeys.h"
#include "KROWBGameMap.h"
#include "KROWBGameMapTile.h"
#include "KROWBSprite.h"
#include "KROWBVector.h"

// Draws a frame in two stages. Each of the 800 columns walks a ray through the grid to its wall,
// draws the wall and the floor below it, and leaves its distance in a depth array. The sprites
// follow, farthest first, tested column by column against those depths. Walls, floor and sprites
// share one shading rule, which drops red and darkens green and blue. A separate step builds the
// same kind of view from a game scene, converting world units to cells.
uint32_t referenceShade(uint32_t c, double f) {
    if (f < 0) {
        return 0xFF000000u;
    }
    // The product is cut to a whole number and then to its low eight bits, so a factor above 1
    // wraps instead of saturating: 200 * 1.5 = 300 becomes 44. With f = 0.5, 0x00FF8040 becomes
    // 0xFF004020.
    uint32_t g = static_cast<uint32_t>(static_cast<int32_t>(((c >> 8) & 0xFF) * f)) & 0xFF;
    uint32_t b = static_cast<uint32_t>(static_cast<int32_t>((c & 0xFF) * f)) & 0xFF;
    return 0xFF000000u | (g << 8) | b;
}

namespace {

// One axis of the grid walk.
struct GridAxis {
    int32_t cell;
    int32_t step;
    double nextLine;     // ray length to the next grid line of this axis
    double lineSpacing;  // ray length from one grid line to the next
};

// The camera's cell, truncated toward zero; the first line lies ahead in the
// ray's direction (a zero component counts as positive).
GridAxis startAxis(double position, double rayDir, double lineSpacing) {
    GridAxis axis;
    axis.cell = static_cast<int32_t>(position);
    axis.lineSpacing = lineSpacing;
    // From position 4.25 the line behind is 0.25 cells away and the line ahead 0.75, each scaled
    // to a length along the ray.
    if (rayDir < 0) {
        axis.step = -1;
        axis.nextLine = (position - axis.cell) * lineSpacing;
    } else {
        axis.step = 1;
        axis.nextLine = (axis.cell + 1 - position) * lineSpacing;
    }
    return axis;
}

// Sorts by falling distance, moving order along with it, so distance[k] stays the distance of
// object order[k]. The sort isn't stable: the gap sequence decides how equal distances end up, and
// with it which of two overlapping sprites is drawn last.
void combSort(std::vector<int32_t>& order, std::vector<double>& distance, int32_t count) {
    int32_t gap = count;
    bool swapped = false;
    while (gap > 1 || swapped) {
        // The gap shrinks by 1.3 each round, with 9 and 10 replaced by 11. For 28 entries it runs
        // 21, 16, 12, 11, 8, 6, 4, 3, 2, 1, and the rounds at 1 repeat until one makes no swap.
        gap = gap * 10 / 13;
        if (gap == 9 || gap == 10) gap = 11;
        if (gap < 1) gap = 1;
        swapped = false;
        for (int32_t i = 0; i < count - gap; i++) {
            if (distance[i] < distance[i + gap]) {
                std::swap(distance[i], distance[i + gap]);
                std::swap(order[i], order[i + gap]);
                swapped = true;
            }
        }
    }
}

}  // namespace

std::vector<uint32_t> referenceFrame(const ReferenceView& view, std::vector<double>* depthOut) {
    std::vector<uint32_t> frame(800 * 600, 0);
    std::vector<double> depth(800, 0);
    const double posX = view.posX;
    const double posY = view.posY;
    const double angle = -view.yaw * 3.14159265359 / 180;
    const double dirX = cos(angle);
    const double dirY = sin(angle);
    // The camera plane is the heading turned by 90 degrees and scaled to 0.66. At yaw 0 the
    // heading is (1, 0) and the plane (0, 0.66).
    const double planeX = dirX * 0 - dirY * 0.66;
    const double planeY = dirX * 0.66 + dirY * 0;
    const int32_t W = view.width;
    const int32_t H = view.height;

    for (int32_t x = 0; x < 800; x++) {
        // Runs from -1 at column 0 through 0 at column 400 to 0.9975 at column 799.
        double cameraColumn = (2 * x) / 800.0 - 1;
        double rayDirX = dirX + planeX * cameraColumn;
        double rayDirY = dirY + planeY * cameraColumn;
        // The ray length that covers one cell along x. A ray with no x component divides by zero
        // and gets infinity, so the walk below keeps choosing y lines; the y spacing works the
        // same way.
        double deltaDistX = sqrt(1 + (rayDirY * rayDirY) / (rayDirX * rayDirX));
        double deltaDistY = sqrt(1 + (rayDirX * rayDirX) / (rayDirY * rayDirY));
        // The walk, axis by axis: each axis knows its cell, its step, and how
        // far along the ray its next grid line is. The ray crosses the x line
        // only when the next y line is strictly farther; a tie crosses y.
        GridAxis alongX = startAxis(posX, rayDirX, deltaDistX);
        GridAxis alongY = startAxis(posY, rayDirY, deltaDistY);
        int32_t side = 0;
        bool stopped = false;
        while (!stopped) {
            side = alongY.nextLine > alongX.nextLine ? 0 : 1;
            GridAxis& crossed = side == 0 ? alongX : alongY;
            crossed.cell += crossed.step;
            crossed.nextLine += crossed.lineSpacing;
            // Tested before isWall, which may be asked about cells inside the map only. Leaving
            // the map ends the walk as a wall does.
            const bool outside = alongX.cell < 0 || alongY.cell < 0 || alongX.cell >= W || alongY.cell >= H;
            stopped = outside || view.isWall(alongX.cell, alongY.cell);
        }
        const int32_t mapX = alongX.cell;
        const int32_t mapY = alongY.cell;
        const int32_t stepX = alongX.step;
        const int32_t stepY = alongY.step;
        // The distance along the heading, not along the ray, which keeps flat walls straight. (1 -
        // step) / 2 is 0 going up and 1 going down, which picks the cell's near face: from x =
        // 4.5, cell 9 and cell -1 both lie 4.5 away.
        double perp = side == 0 ? fabs((mapX - posX + (1 - stepX) / 2) / rayDirX)
                                : fabs((mapY - posY + (1 - stepY) / 2) / rayDirY);
        depth[x] = perp;
        double scaled = 800 / perp;
        // Out of the 32-bit range the column draws neither wall nor floor.
        if (!(scaled < 2147483648.0)) continue;
        // At distance 4 the wall is 200 rows high and covers rows 200 to 399; at distance 1 it is
        // 800 high and is cut to the screen.
        int32_t lineHeight = std::abs(static_cast<int32_t>(scaled));
        int32_t drawStart = static_cast<int32_t>(300 - lineHeight * 0.5);
        if (drawStart < 0) drawStart = 0;
        int32_t drawEnd = static_cast<int32_t>(lineHeight * 0.5 + 300);
        if (drawEnd >= 600) drawEnd = 599;
        double wallX = side == 0 ? posY + perp * rayDirY : posX + perp * rayDirX;
        wallX = wallX - floor(wallX);
        int32_t texX = static_cast<int32_t>(wallX * 64);
        // Mirrors the column on two of the four faces, so the texture runs the same way across the
        // screen whichever face is seen.
        if (side == 0 && rayDirX > 0) texX = 63 - texX;
        if (side == 1 && rayDirY < 0) texX = 63 - texX;
        for (int32_t y = drawStart; y < drawEnd; y++) {
            if (view.wall.empty()) continue;
            // 64-bit, because the product passes the 32-bit range once the sum reaches 262144, and
            // a near wall can be taller than that. For height 200, row 200 gives texture row 0 and
            // row 399 gives 63. A height of 0 leaves the loop empty, so the division isn't
            // reached.
            int64_t d = (static_cast<int64_t>(2) * y - 600 + lineHeight) * 8192;
            int64_t texY = (d / lineHeight) / 256;
            if (texY < 0) texY = 0;
            uint32_t c = view.wall[texY * 64 + texX];
            // Brightness follows height: 600 rows give 0.125, and the factor reaches 1 at 4800.
            double f = lineHeight / 600.0 * 0.125;
            uint32_t colour = referenceShade(c, f);
            // Walls met across a y line get half brightness and lose their alpha byte, so a black
            // texel here is the word 0, the same as an undrawn pixel.
            if (side == 1) colour = (colour >> 1) & 0x7F7F7F;
            frame[y * 800 + x] = colour;
        }
        // The point at the foot of the wall, on the face the ray met. Floor points are blended
        // between it and the camera.
        double floorXWall, floorYWall;
        if (side == 0 && rayDirX > 0) {
            floorXWall = mapX;
            floorYWall = mapY + wallX;
        } else if (side == 0 && rayDirX < 0) {
            floorXWall = mapX + 1.0;
            floorYWall = mapY + wallX;
        } else if (side == 1 && rayDirY > 0) {
            floorXWall = mapX + wallX;
            floorYWall = mapY;
        } else {
            floorXWall = mapX + wallX;
            floorYWall = mapY + 1.0;
        }
        if (drawEnd < 0) drawEnd = 600;
        // Row drawEnd belongs to neither loop and stays 0. Starting below it also keeps 2 * y -
        // 600 above zero, since drawEnd is at least 300.
        for (int32_t y = drawEnd + 1; y < 600; y++) {
            double currentDist = 800.0 / (2 * y - 600);
            // With the wall at distance 4, row 500 lies at 800 / 400 = 2, so the weight is 0.5,
            // halfway to the wall. The weight stays below 1 here, so the point lies between camera
            // and wall.
            double weight = currentDist / perp;
            if (view.floor.empty()) continue;
            double floorX = weight * floorXWall + (1 - weight) * posX;
            double floorY = weight * floorYWall + (1 - weight) * posY;
            int32_t u = static_cast<int32_t>(floorX * 64) % 64;
            int32_t v = static_cast<int32_t>(floorY * 64) % 64;
            uint32_t c = (view.floor[v * 64 + u] >> 1) & 0x7F7F7F;
            // Floor more than 4 cells away gives a negative factor, which the shading turns into
            // opaque black.
            double f = (4 - currentDist) * 0.125;
            frame[y * 800 + x] = referenceShade(c, f);
        }
    }

    const int32_t count = static_cast<int32_t>(view.sprites.size());
    std::vector<int32_t> order(count);
    std::vector<double> distance(count);
    for (int32_t i = 0; i < count; i++) {
        order[i] = i;
        // Squared distance, which is enough for sorting and is also what the sprite shading uses.
        distance[i] = (posX - view.sprites[i].x) * (posX - view.sprites[i].x) +
                      (posY - view.sprites[i].y) * (posY - view.sprites[i].y);
    }
    combSort(order, distance, count);
    double invDet = 1 / (planeX * dirY - planeY * dirX);
    for (int32_t k = 0; k < count; k++) {
        const ReferenceSprite& s = view.sprites[order[k]];
        if (!s.texture) continue;
        double spriteX = s.x - posX;
        double spriteY = s.y - posY;
        // Solves for the sprite's place in camera terms: transformX across the plane, transformY
        // along the heading. At yaw 0, a sprite 2 cells ahead and 0.66 to the side gets (1, 2) and
        // is centred on column 600.
        double transformX = invDet * (dirY * spriteX - dirX * spriteY);
        double transformY = invDet * (planeX * spriteY - planeY * spriteX);
        // Every column of such a sprite fails the transformY > 0 test below.
        if (!(transformY > 0)) continue;
        // Shifts the sprite down, less the farther it is. At depth 2 the shift is 31 and the
        // height 300, so the sprite covers rows 181 to 480.
        int32_t vMoveScreen = static_cast<int32_t>(62 / transformY);
        int32_t spriteHeight = std::abs(static_cast<int32_t>(600 / transformY));
        int32_t spriteScreenX = static_cast<int32_t>((transformX / transformY + 1) * 400);
        int32_t half = spriteHeight / 2;
        int32_t drawStartY = vMoveScreen - half + 300;
        if (drawStartY < 0) drawStartY = 0;
        int32_t drawEndY = half + vMoveScreen + 300;
        if (drawEndY >= 600) drawEndY = 599;
        int32_t drawStartX = spriteScreenX - half;
        if (drawStartX < 0) drawStartX = 0;
        int32_t drawEndX = half + spriteScreenX;
        if (drawEndX >= 800) drawEndX = 799;
        for (int32_t stripe = drawStartX; stripe < drawEndX; stripe++) {
            int64_t texX = ((static_cast<int64_t>(stripe) - spriteScreenX + half) * 16384 / spriteHeight) / 256;
            // Both depths are measured along the heading, so they compare directly; a wall at
            // equal depth hides the sprite. Sprites stay out of column 0, and out of column 799
            // through the limit on drawEndX.
            if (transformY > 0 && stripe >= 1 && stripe <= 799 && depth[stripe] > transformY) {
                for (int32_t y = drawStartY; y < drawEndY; y++) {
                    int64_t d = (static_cast<int64_t>(2) * y - 2 * vMoveScreen - 600 + spriteHeight) * 8192;
                    int64_t texY = (d / spriteHeight) / 256;
                    uint32_t c = (*s.texture)[texY * 64 + texX];
                    // A texel whose colour bits are all 0 is see-through, whatever its alpha.
                    if ((c & 0xFFFFFF) == 0) continue;
                    // The distance is squared, so the factor is 0.375 at 1 cell and 0 at 2; a
                    // sprite farther off is a black shape.
                    frame[y * 800 + stripe] = referenceShade(c, (4 - distance[k]) * 0.125);
                }
            }
        }
    }
    if (depthOut) {
        *depthOut = depth;
    }
    return frame;
}

ReferenceView viewOf(const RaycasterScene& scene, const std::vector<uint32_t>& mapTexture,
                     const std::map<const char*, const std::vector<uint32_t>*>& spriteTextures) {
    ReferenceView view;
    auto position =
        std::dynamic_pointer_cast<KROWBVector>(scene.mainCharacter->getComponent(KROComponentKey2DPosition));
    auto rotation =
        std::dynamic_pointer_cast<KROWBVector>(scene.mainCharacter->getComponent(KROComponentKeyEulerRotation));
    // 0.015625 is 1 / 64, exact in binary: 96 world units become 1.5 cells.
    view.posX = position->x * 0.015625;
    view.posY = position->y * 0.015625;
    view.yaw = rotation->y;
    view.width = scene.map->getWidth();
    view.height = scene.map->getHeight();
    auto map = scene.map;
    // The lambda holds its own reference to the map, so the view can outlive the scene. A missing
    // tile counts as a wall.
    view.isWall = [map](int32_t x, int32_t y) {
        auto tile = map->getTile(x, y);
        return !tile || tile->getSolid() != 0;
    };
    view.wall = mapTexture;
    view.floor = mapTexture;
    auto objects = scene.gameData->getGameObjects();
    for (uint32_t i = 0; i < objects->size() && i < 1023; ++i) {
        auto object = objects->objectAtIndex(i);
        auto objectPosition = std::dynamic_pointer_cast<KROWBVector>(object->getComponent(KROComponentKey2DPosition));
        auto sprite = std::dynamic_pointer_cast<KROWBSprite>(object->getComponent(KROComponentKeySprite));
        const std::vector<uint32_t>* texture = nullptr;
        if (sprite) {
            // The map is keyed by address, not by text: a path with the same letters at another
            // address isn't found, and its object stays in the list without a texture.
            auto found = spriteTextures.find(sprite->texturePath);
            texture = found == spriteTextures.end() ? nullptr : found->second;
        }
        view.sprites.push_back({objectPosition->x * 0.015625, objectPosition->y * 0.015625, texture});
    }
    return view;
}

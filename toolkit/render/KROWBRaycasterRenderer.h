#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KROWBPath.h"
#include "KROWBRenderer.h"

struct SDL_Surface;
class KROWBGameData;

// The first-person view: one ray per screen column through the tile grid,
// textured walls and floor, camera-facing sprites, all drawn into a frame
// buffer inside the object and copied onto the canvas. The buffers are fixed
// arrays, so a frame allocates nothing for them; the object is large and is
// always created on the heap by the IO system.
class KROWBRaycasterRenderer : public KROWBRenderer {
public:
    static constexpr int32_t kScreenWidth = 800;
    static constexpr int32_t kScreenHeight = 600;
    static constexpr int32_t kTextureSize = 64;
    static constexpr size_t kTextureWords = kTextureSize * kTextureSize;
    static constexpr int32_t kMapTextureSlots = 64;
    static constexpr int32_t kSpriteTableSize = 1024;
    // Object indices 0 to 1022 become sprites.
    static constexpr int32_t kMaxSpriteObjects = 1023;
    static constexpr int32_t kSpriteTextureSlots = 1024;

    // Pixel words 0xAARRGGBB, 64 by 64, row-major; empty when nothing is loaded.
    typedef std::vector<uint32_t> TextureSlot;

    struct SpriteEntry {
        double x;  // cells
        double y;
        // Index into spriteTextures; -1 when the object was not to be drawn
        // this frame (a position without a sprite).
        int32_t textureSlot;
    };

    SDL_Surface* canvas = nullptr;
    // Row y, column x is word y * 800 + x. A 0 word leaves the canvas pixel as
    // it was; the buffer is all zero between frames.
    uint32_t frameBuffer[kScreenWidth * kScreenHeight] = {};
    TextureSlot ceilingTextures[kMapTextureSlots];
    TextureSlot floorTextures[kMapTextureSlots];
    TextureSlot wallTextures[kMapTextureSlots];
    std::shared_ptr<KROWBGameData> gameData;
    int32_t spriteCount = 0;
    SpriteEntry spriteTable[kSpriteTableSize] = {};
    TextureSlot spriteTextures[kSpriteTextureSlots];
    // Both keyed by the identity of a sprite's path pointer, not its text.
    std::map<const char*, bool> loadedSpriteImages;
    std::map<const char*, int32_t> spriteTextureSlots;
    int32_t lastSpriteTextureSlot = -1;
    double depthBuffer[kScreenWidth] = {};
    int32_t spriteOrder[kSpriteTableSize] = {};
    double spriteDistance[kSpriteTableSize] = {};

    KROWBRaycasterRenderer();

    // Takes the canvas of the SDL IO system; stops the process without one.
    void initialize() override;
    // One frame of the 3D view of gameData onto the canvas.
    void render(std::shared_ptr<KROWBGameData> newGameData) override;
    void shutdown() override;
    void blankScreen() override;
    // Blits the image one pixel left of and above the exact centre.
    void renderImageCentered(const char* imagePath) override;
    void updateScreen() override;

    // Walls and floor, then sprites, then the copy of the non-zero words.
    virtual void renderSimpleRaycaster(SDL_Surface* surface);
    // The wall texture slot of a cell: -1 only for a tile that is open ground.
    virtual int32_t wallTextureIndexAt(int32_t x, int32_t y);
    // The main character's position in cells; 0 without one.
    virtual double cameraX();
    virtual double cameraY();

    // The image at the path through the resource cache, keyed by the path
    // pointer; empty when it cannot be loaded, and then tried again next time.
    SDL_Surface* loadImage(const char* imagePath);
    // Copies object positions into spriteTable and loads sprite images not
    // seen before, each once per path pointer.
    void prepareSprites();
    // Comb sort into descending distance, order following along.
    static void sortSprites(int32_t* order, double* distance, int32_t count);
    // Green and blue of c scaled by f; red is dropped, f is not clamped above,
    // and a negative f gives opaque black.
    static uint32_t shade(uint32_t c, double f);
    // Fills the slot from a 64 by 64 PNG file; anything else ends the process
    // with "cannot load image: " and the path.
    int loadTexture(TextureSlot& slot, unsigned& width, unsigned& height, const std::string& path);
    // Ceiling, wall and floor texture of the map's null tile into slot 0.
    void loadMapTextures();

    // The steps of renderSimpleRaycaster after its checks, in their order;
    // public so that each can be measured on its own.
    // Map size, wall cells and camera of the current gameData; stops the
    // process when the main character has no heading.
    void beginPass();
    void castWallsAndFloor();
    void drawSprites();
    // The non-zero words onto the surface, leaving the frame buffer all zero.
    void copyFrameBuffer(SDL_Surface* surface);

private:
    // The absolute form of a 2D image path; a member so that its address
    // stays the same from call to call.
    char imagePathBuffer[KROWBPath::kMaxPath] = {};
    // Decoder output, reused from texture to texture.
    std::vector<unsigned char> decodedPixels;

    // The frame's camera in cells, shared by the wall and sprite passes.
    double posX = 0;
    double posY = 0;
    double dirX = 0;
    double dirY = 0;
    double planeX = 0;
    double planeY = 0;
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    // wallTextureIndexAt of every cell of the map, asked once per frame so
    // that the grid walk reads an array instead of calling out per step.
    static constexpr int32_t kMaxCachedCells = 4096;
    int32_t cellWalls[kMaxCachedCells] = {};
    bool cellWallsCached = false;
    // Floor distance 800 / (2y - 600) and its shade factor per screen row,
    // and per row the shaded value trunc(k * factor) of every channel value k
    // a halved floor texel can have.
    double floorDistance[kScreenHeight] = {};
    double floorShade[kScreenHeight] = {};
    uint8_t floorShadeTable[kScreenHeight][128] = {};
    // Per row the 16-bit multiplier that gives the same shades by an integer
    // multiply, or 0 when there is none.
    uint16_t floorShadeMultiplier[kScreenHeight] = {};
    // What the wall pass leaves for the floor, which is then drawn row by
    // row: per column the first floor row (600 for none), the distance and
    // foot of the wall, and the floor texture. A column without floor holds
    // harmless values, so that whole rows can be computed at once.
    int32_t floorFirstRow[kScreenWidth] = {};
    double floorPerp[kScreenWidth] = {};
    double floorWallX[kScreenWidth] = {};
    double floorWallY[kScreenWidth] = {};
    // The foot of the wall times the texture size.
    double scaledFloorWallX[kScreenWidth] = {};
    double scaledFloorWallY[kScreenWidth] = {};
    const uint32_t* floorTexels[kScreenWidth] = {};
    int32_t floorTexelIndex[kScreenWidth] = {};
    // The wall slices of 16 neighbouring columns, one after the other, so
    // that each slice is written in sequence and the frame buffer a whole
    // cache line per row rather than one word per row and column. All zero
    // between tiles.
    static constexpr int32_t kWallTileWidth = 16;
    uint32_t wallTile[kWallTileWidth][kScreenHeight] = {};
    // The wall texture row of each screen row for the latest slice height.
    int32_t wallRowTexture[kScreenHeight] = {};
    // One sprite's columns grouped into runs of one texture column, all
    // visible; rebuilt for every sprite.
    struct StripeRun {
        int32_t start;
        int32_t end;
        int32_t texX;
    };
    StripeRun stripeRuns[kScreenWidth] = {};
    // Runs of one colour within a row of the sprite.
    struct StripeSpan {
        int32_t start;
        int32_t end;
        uint32_t colour;
    };
    StripeSpan stripeSpans[kScreenWidth] = {};
    // The highest row written this frame; the rows above it are all zero.
    int32_t firstDirtyRow = kScreenHeight;

    int32_t cellWall(int32_t x, int32_t y);
    // wallRowTexture for the rows drawStart to drawEnd - 1 of a slice.
    void fillWallRowTextures(int32_t lineHeight, int32_t drawStart, int32_t drawEnd);
    void drawFloorRows();
};

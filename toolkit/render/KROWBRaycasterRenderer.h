// The raycaster: the first-person view of the world onto the canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KROWBFrameBuffer.h"
#include "KROWBMapTextures.h"
#include "KROWBPath.h"
#include "KROWBRaycastView.h"
#include "KROWBRenderer.h"
#include "KROWBSpriteTable.h"
#include "KROWBTextureLoader.h"

struct SDL_Rect;
struct SDL_Surface;
class KROWBGameData;
class KROWBWallPass;
class KROWBFloorPass;
class KROWBSpritePass;

// The first-person view. Each frame it gathers what it draws from the world
// into a view (camera, wall cells, textures, sprites), runs the wall, floor
// and sprite passes over that view into its frame buffer and copies the frame
// buffer onto the canvas. The world is read by KROWBSpriteTableBuilder and
// KROWBRaycastViewBuilder, the texture files by KROWBTextureLoader; the
// texture slots and the sprite table they fill are the renderer's own fields,
// held as the types those helpers take (KROWBMapTextures, KROWBSpriteTable),
// so that no helper needs the renderer. The buffers are fixed arrays, so a
// frame allocates nothing for them; the object is large and is always
// created on the heap by the IO system.
class KROWBRaycasterRenderer : public KROWBRenderer, public KROWBMapTextures, public KROWBSpriteTable {
public:
    static constexpr int32_t kScreenWidth = KROWBFrameBuffer::kWidth;
    static constexpr int32_t kScreenHeight = KROWBFrameBuffer::kHeight;
    static constexpr int32_t kTextureSize = KROWBRaycastView::kTextureSize;
    static constexpr size_t kTextureWords = KROWBRaycastView::kTextureWords;
    static constexpr int32_t kMapTextureSlots = KROWBRaycastView::kMapTextureSlots;

    // Pixel words 0xAARRGGBB, 64 by 64, row-major; empty when nothing is loaded.
    typedef KROWBTextureLoader::TextureSlot TextureSlot;

    SDL_Surface* canvas = nullptr;
    // The frame being built, with the wall distance of every column; all zero
    // between frames.
    KROWBFrameBuffer frameBuffer;
    std::shared_ptr<KROWBGameData> gameData;

    KROWBRaycasterRenderer();
    ~KROWBRaycasterRenderer() override;

    // Takes the canvas the IO system handed over; stops the process without
    // an IO system or a canvas.
    void initialize() override;
    // The surface all drawing goes to, handed over once by the IO system that
    // owns it.
    void setCanvas(SDL_Surface* surface) override;
    // One frame of the 3D view of gameData onto the canvas.
    void render(std::shared_ptr<KROWBGameData> newGameData) override;
    // SDL is started by the IO system that opened the canvas, and stopped by
    // it too: this asks that system, and does nothing without one.
    void shutdown() override;
    // Puts the clear off: the next frame's copy writes the black itself, and
    // any other drawing first clears the canvas as SDL_FillRect would.
    void blankScreen() override;
    // Blits the image one pixel left of and above the exact centre.
    void renderImageCentered(const char* imagePath) override;
    void fillRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t red, uint8_t green,
                       uint8_t blue) override;
    void updateScreen() override;
    // The clear blankScreen put off, if any.
    void finishPendingDrawing() override;

    // The view, then walls, floor and sprites, then the copy of the non-zero
    // words.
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
    // Fills the slot from a 64 by 64 PNG file and gives its size; anything
    // else ends the process with "cannot load image: " and the path, so the
    // result, when there is one, is 0.
    int loadTexture(TextureSlot& slot, unsigned& width, unsigned& height, const std::string& path);
    // Ceiling, wall and floor texture of the map's null tile into slot 0.
    void loadMapTextures();
    // What the passes draw this frame, from the current gameData and the
    // texture slots: the camera, the map's wall cells, the textures and the
    // sprite table. Stops the process when the main character has no heading.
    void buildView(KROWBRaycastView& view);

private:
    // The absolute form of a 2D image path; a member so that its address
    // stays the same from call to call.
    char imagePathBuffer[KROWBPath::kMaxPath] = {};
    // The 2D images whose last load failed, by path text, each said once.
    std::set<std::string> failedImages;
    // Reads and decodes the texture files for loadTexture.
    KROWBTextureLoader textureLoader;
    // The canvas blankScreen was called on while it is not black yet (none
    // otherwise), and its clip rectangle at the call, which bound the clear
    // (held apart so that this header needs no SDL header).
    SDL_Surface* blankCanvas = nullptr;
    std::unique_ptr<SDL_Rect> blankClip;
    std::unique_ptr<KROWBRaycastView> view;
    std::unique_ptr<KROWBWallPass> wallPass;
    std::unique_ptr<KROWBFloorPass> floorPass;
    std::unique_ptr<KROWBSpritePass> spritePass;
};

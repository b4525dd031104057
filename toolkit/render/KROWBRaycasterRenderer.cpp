// The raycaster: the first-person view of the world onto the canvas.
#include "KROWBRaycasterRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "KROComponentKeys.h"
#include "KROFatal.h"
#include "KROWBAlphaBlend.h"
#include "KROWBCanvasAccess.h"
#include "KROWBFile.h"
#include "KROWBFloorPass.h"
#include "KROWBFrameCopy.h"
#include "KROWBGameData.h"
#include "KROWBIOSystem.h"
#include "KROWBLeakCheck.h"
#include "KROWBRaycastViewBuilder.h"
#include "KROWBShade.h"
#include "KROWBSpritePass.h"
#include "KROWBSpriteTableBuilder.h"
#include "KROWBTerminalText.h"
#include "KROWBVector.h"
#include "KROWBWallPass.h"

namespace {

// Where a channel's mask puts it.
uint8_t shiftOf(uint32_t mask) { return mask ? static_cast<uint8_t>(__builtin_ctz(mask)) : 0; }

// The frame buffer's words onto the surface, black first where blackFirst
// is set, in the surface's channel layout (the masks, not the shifts: a
// browser's SDL fills in only the masks), with the surface locked when it
// must be.
void copyOntoSurface(KROWBFrameBuffer& frameBuffer, SDL_Surface* surface, bool blackFirst) {
    KROWBFrameCopy::Target target;
    target.pixels = static_cast<uint8_t*>(surface->pixels);
    target.pitch = surface->pitch;
    target.redShift = shiftOf(surface->format->Rmask);
    target.greenShift = shiftOf(surface->format->Gmask);
    target.blueShift = shiftOf(surface->format->Bmask);
    target.alphaShift = shiftOf(surface->format->Amask);
    target.hasAlpha = surface->format->Amask != 0;
    target.blackFirst = blackFirst;
    target.black = SDL_MapRGB(surface->format, 0, 0, 0);
    target.opaque = KROWBCanvasAccess::needsOpaquePixels();
    // A copy over black leaves no canvas pixel as it was.
    KROWBCanvasAccess::begin(surface, !blackFirst);
    KROWBFrameCopy::copy(frameBuffer, target);
    KROWBCanvasAccess::end(surface, !blackFirst);
}

}  // namespace

KROWBRaycasterRenderer::KROWBRaycasterRenderer()
    : blankClip(std::make_unique<SDL_Rect>()),
      view(std::make_unique<KROWBRaycastView>()),
      wallPass(std::make_unique<KROWBWallPass>()),
      floorPass(std::make_unique<KROWBFloorPass>()),
      spritePass(std::make_unique<KROWBSpritePass>()) {}

KROWBRaycasterRenderer::~KROWBRaycasterRenderer() = default;

void KROWBRaycasterRenderer::initialize() {
    if (!ioSystem) {
        KROFatal::abortWith("Raycaster renderer, cannot initialize ioSystem\n");
    }
    SDL_Surface* surface = ioSystem->getCanvas();
    if (!surface) {
        KROFatal::abortWith("Raycaster renderer, cannot initialize canvas\n");
    }
    canvas = surface;
}

void KROWBRaycasterRenderer::setCanvas(SDL_Surface* surface) {
    finishPendingDrawing();
    canvas = surface;
}

void KROWBRaycasterRenderer::shutdown() {
    if (ioSystem) {
        ioSystem->shutdown();
    }
}

void KROWBRaycasterRenderer::blankScreen() {
    if (!canvas) {
        KROFatal::abortWith("cannot blank screen because canvas is NULL\n");
    }
    blankCanvas = canvas;
    *blankClip = canvas->clip_rect;
}

void KROWBRaycasterRenderer::finishPendingDrawing() {
    // A canvas swapped in since is not the one that was to be blanked, and
    // the old one may be gone.
    if (blankCanvas && canvas == blankCanvas) {
        const SDL_Rect current = canvas->clip_rect;
        SDL_SetClipRect(canvas, blankClip.get());
        // Black as the canvas holds it: 0 on the desktop, and opaque black in
        // a browser, where the value 0 is a transparent colour that fills
        // nothing.
        SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 0, 0));
        SDL_SetClipRect(canvas, &current);
    }
    blankCanvas = nullptr;
}

void KROWBRaycasterRenderer::updateScreen() {
    if (!canvas) {
        KROFatal::abortWith("cannot update screen because canvas is NULL\n");
    }
    finishPendingDrawing();
    if (!ioSystem || !ioSystem->presentCanvas()) SDL_Flip(canvas);
}

void KROWBRaycasterRenderer::fillRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t red,
                                           uint8_t green, uint8_t blue) {
    if (!canvas) {
        KROFatal::abortWith("cannot fill a rectangle because canvas is NULL\n");
    }
    finishPendingDrawing();
    SDL_Rect area;
    area.x = static_cast<Sint16>(x);
    area.y = static_cast<Sint16>(y);
    area.w = static_cast<Uint16>(width > 0 ? width : 0);
    area.h = static_cast<Uint16>(height > 0 ? height : 0);
    // SDL cuts the rectangle to the canvas's clip.
    SDL_FillRect(canvas, &area, SDL_MapRGB(canvas->format, red, green, blue));
}

void KROWBRaycasterRenderer::renderImageCentered(const char* imagePath) {
    if (!canvas) {
        KROFatal::abortWith("cannot render image centered because canvas is NULL\n");
    }
    finishPendingDrawing();
    SDL_Surface* image = loadImage(imagePath);
    if (!image) {
        return;
    }
    SDL_Rect destination;
    destination.x = static_cast<Sint16>(canvas->w / 2 - image->w / 2 - 1);
    destination.y = static_cast<Sint16>(canvas->h / 2 - image->h / 2 - 1);
    destination.w = static_cast<Uint16>(image->w);
    destination.h = static_cast<Uint16>(image->h);
    KROWBAlphaBlend::blit(image, canvas, &destination);
}

SDL_Surface* KROWBRaycasterRenderer::loadImage(const char* imagePath) {
    std::shared_ptr<KROResourcesManager> cache = ioSystem ? ioSystem->getResourcesManager() : nullptr;
    if (!cache) {
        KROFatal::abortWith("Raycaster renderer, cannot load image without a resource cache\n");
    }
    std::shared_ptr<KROResource> resource = cache->getResource(imagePath);
    if (resource && resource->getResourceData()) {
        return static_cast<SDL_Surface*>(resource->getResourceData());
    }
    SDL_Surface* image = nullptr;
    // A path whose absolute form does not fit the buffer counts as a failed
    // load: nothing is printed from, or loaded through, a buffer left empty.
    if (KROWBPath::absolutePath(imagePath, imagePathBuffer, sizeof imagePathBuffer)) {
        printf("2D Render %p Load image: %s\n", static_cast<void*>(this),
               KROWBTerminalText::escape(imagePathBuffer).c_str());
        std::string reason;
        image = KROWBFile::canRead(imagePathBuffer, reason) ? IMG_Load(imagePathBuffer) : nullptr;
        if (!image && reason.empty()) reason = IMG_GetError();
        KROWBLeakCheck::keepForever(image);
        // Tried again at every request: said once, and again only once it
        // loaded in between.
        if (!image && failedImages.insert(imagePath).second) {
            fflush(stdout);
            fprintf(stderr, "hulvane: cannot load image %s: %s\n", KROWBTerminalText::escape(imagePathBuffer).c_str(),
                    reason.c_str());
        }
        if (image) failedImages.erase(imagePath);
    }
    cache->setResource(imagePath, std::make_shared<KROResource>(image));
    return image;
}

void KROWBRaycasterRenderer::render(std::shared_ptr<KROWBGameData> newGameData) {
    if (!newGameData) {
        KROFatal::abortWith("Cannot render because gameData is null\n");
    }
    gameData = std::move(newGameData);
    prepareSprites();
    loadMapTextures();
    renderSimpleRaycaster(canvas);
}

int KROWBRaycasterRenderer::loadTexture(TextureSlot& slot, unsigned& width, unsigned& height, const std::string& path) {
    textureLoader.loadOrStop(slot, path);
    width = kTextureSize;
    height = kTextureSize;
    return 0;
}

void KROWBRaycasterRenderer::loadMapTextures() {
    std::shared_ptr<KROWBGameMap> map = gameData ? gameData->getGameMap() : nullptr;
    std::shared_ptr<KROWBGameMapTile> tile = map ? map->nullTile : nullptr;
    if (!tile) {
        KROFatal::abortWith("Null tile is NULL! Null tile must have to render raycaster!\n");
    }
    const std::shared_ptr<KROWBMaterial> materials[] = {tile->ceilingMaterial, tile->wallMaterial, tile->floorMaterial};
    TextureSlot* slots[] = {&ceilingTextures[0], &wallTextures[0], &floorTextures[0]};
    for (int i = 0; i < 3; ++i) {
        if (materials[i] && materials[i]->texturePath && !materials[i]->texturePath->empty()) {
            unsigned size = 0;
            loadTexture(*slots[i], size, size, *materials[i]->texturePath);
        }
    }
}

void KROWBRaycasterRenderer::prepareSprites() { KROWBSpriteTableBuilder::fill(gameData, textureLoader, *this); }

void KROWBRaycasterRenderer::sortSprites(int32_t* order, double* distance, int32_t count) {
    KROWBSpritePass::sortSprites(order, distance, count);
}

uint32_t KROWBRaycasterRenderer::shade(uint32_t c, double f) { return KROWBShade::shade(c, f); }

double KROWBRaycasterRenderer::cameraX() {
    std::shared_ptr<KROObject> mainCharacter = gameData ? gameData->getMainCharacter() : nullptr;
    if (!mainCharacter) {
        return 0;
    }
    auto position = std::dynamic_pointer_cast<KROWBVector>(mainCharacter->getComponent(KROComponentKey2DPosition));
    return position ? position->x * KROWBVector::kCellsPerUnit : 0;
}

double KROWBRaycasterRenderer::cameraY() {
    std::shared_ptr<KROObject> mainCharacter = gameData ? gameData->getMainCharacter() : nullptr;
    if (!mainCharacter) {
        return 0;
    }
    auto position = std::dynamic_pointer_cast<KROWBVector>(mainCharacter->getComponent(KROComponentKey2DPosition));
    return position ? position->y * KROWBVector::kCellsPerUnit : 0;
}

int32_t KROWBRaycasterRenderer::wallTextureIndexAt(int32_t x, int32_t y) {
    std::shared_ptr<KROWBGameMapTile> tile = gameData ? gameData->getTile(x, y) : nullptr;
    return tile && tile->getSolid() == 0 ? -1 : 0;
}

void KROWBRaycasterRenderer::renderSimpleRaycaster(SDL_Surface* surface) {
    // The copy writes 800 by 600 words straight into the pixels.
    if (!surface) {
        KROFatal::abortWith("cannot render simple raycaster because canvas is NULL\n");
    }
    if (surface->format->BytesPerPixel != 4 || surface->w < kScreenWidth || surface->h < kScreenHeight) {
        KROFatal::abortWith("cannot render simple raycaster - canvas must be 32-bit and at least 800 by 600\n");
    }
    // The canvas keeps SDL's opaque default. It is never the source of a blit
    // here, and over SDL 2 a blending mode on the screen makes every flip
    // blend the whole frame into the texture that is shown.
    buildView(*view);
    wallPass->draw(*view, frameBuffer);
    floorPass->draw(*view, wallPass->columns(), frameBuffer);
    spritePass->draw(*view, frameBuffer);
    // The copy does a pending clear itself where it covers all that the clear
    // would: the whole canvas, its clip rectangle unchanged.
    const SDL_Rect& clip = *blankClip;
    const bool copyBlanks = blankCanvas && surface == canvas && surface == blankCanvas && surface->w == kScreenWidth &&
                            surface->h == kScreenHeight && clip.x == 0 && clip.y == 0 && clip.w == kScreenWidth &&
                            clip.h == kScreenHeight;
    if (!copyBlanks) {
        finishPendingDrawing();
    }
    blankCanvas = nullptr;
    copyOntoSurface(frameBuffer, surface, copyBlanks);
}

void KROWBRaycasterRenderer::buildView(KROWBRaycastView& frameView) {
    KROWBRaycastViewBuilder::build(
        gameData, cameraX(), cameraY(), [this](int32_t x, int32_t y) { return wallTextureIndexAt(x, y); }, *this, *this,
        frameView);
}

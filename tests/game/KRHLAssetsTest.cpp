// Tests of the committed assets: texture sizes, screens, sounds.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KRHLCreditsImagesController.h"
#include "KRHLGameOverController.h"
#include "KRHLInGameController.h"
#include "KRHLLevelBuilder.h"
#include "KRHLMenuController.h"
#include "KRHLSounds.h"
#include "KROWBFile.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBPngDecoder.h"

// The committed assets, checked the way the game reads them: the textures
// through our own decoder, the 2D pictures through SDL_image.

namespace {

// Holds the committed picture and sound files to the sizes and formats the game expects, taking
// their paths from the classes that use them. Textures go through the project's PNG decoder into
// plain RGBA bytes, while screens, overlays and the window icon are loaded by SDL_image and their
// alpha is read from the locked surface. Sounds are loaded as waves, then opened again as plain
// files to add up their sizes.
struct Rgba {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> pixels;
};

Rgba decode(const char* path) {
    Rgba image;
    std::vector<unsigned char> bytes;
    KROWBFile::readFileBytes(path, KROWBPngDecoder::kMaxInputBytes, bytes);
    // Must be EXPECT, because googletest's ASSERT macros cannot be used in a function that returns
    // a value. After a failure the caller still gets the image, so it has to check the size before
    // indexing pixels.
    EXPECT_EQ(KROWBPngDecoder::decodePngBytes(image.pixels, image.width, image.height, bytes.data(), bytes.size()), 0)
        << path;
    return image;
}

}  // namespace

TEST(KRHLAssets, TexturesAre64By64AndSpritesReadInGreenAndBlue) {
    for (const char* path : {KRHLLevelBuilder::kGrassTexturePath, KRHLLevelBuilder::kSpruceTexturePath,
                             KRHLLevelBuilder::kZombieTexturePath}) {
        Rgba image = decode(path);
        EXPECT_EQ(image.width, 64u) << path;
        EXPECT_EQ(image.height, 64u) << path;
    }
    for (const char* path : {KRHLLevelBuilder::kSpruceTexturePath, KRHLLevelBuilder::kZombieTexturePath}) {
        Rgba image = decode(path);
        // Stops the test before the loop and the corner check index a buffer of another size; 64
        // by 64 texels at 4 bytes are 16384 bytes.
        ASSERT_EQ(image.pixels.size(), 64u * 64u * 4u);
        int figure = 0;
        for (size_t i = 0; i < image.pixels.size(); i += 4) {
            const unsigned char* p = &image.pixels[i];
            // The alpha byte p[3] plays no part: in a sprite, black itself marks the transparent
            // texels.
            bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
            if (!black) {
                ++figure;
                // The view drops red: a texel of red alone would draw as a black blot.
                EXPECT_TRUE(p[1] > 0 || p[2] > 0) << path << " texel " << i / 4;
            }
        }
        // Transparent (black) around the figure, and a figure that fills a good part.
        EXPECT_EQ(image.pixels[0] | image.pixels[1] | image.pixels[2], 0) << path;
        // Of 4096 texels, more than 819 and fewer than 3276 must belong to the figure, so neither
        // an almost empty nor an almost solid sprite passes.
        EXPECT_GT(figure, 64 * 64 / 5) << path;
        EXPECT_LT(figure, 64 * 64 * 4 / 5) << path;
    }
}

TEST(KRHLAssets, ScreensFillTheWindowAndOverlaysLeaveTheViewVisible) {
    struct Picture {
        const char* path;
        int width;
        int height;
        bool overlay;
    };
    const Picture pictures[] = {
        {KRHLCreditsImagesController::kFirstLogoPath, 800, 600, false},
        {KRHLCreditsImagesController::kSecondLogoPath, 800, 600, false},
        {KRHLMenuController::kImagePath, 800, 600, false},
        {KRHLGameOverController::kImagePath, 800, 600, false},
        {KRHLInGameController::kIronSightImagePath, 180, 180, true},
        {KRHLInGameController::kCrosshairImagePath, 32, 32, true},
    };
    for (const Picture& picture : pictures) {
        SDL_Surface* image = IMG_Load(picture.path);
        ASSERT_NE(image, nullptr) << picture.path;
        EXPECT_EQ(image->w, picture.width) << picture.path;
        EXPECT_EQ(image->h, picture.height) << picture.path;
        // The loop below reads each pixel as one 32-bit value, which is right only for 4 bytes per
        // pixel.
        ASSERT_EQ(image->format->BytesPerPixel, 4) << picture.path;
        int transparent = 0;
        SDL_LockSurface(image);
        for (int y = 0; y < image->h; ++y) {
            // The pitch is in bytes and may include padding, so the row start is found on a byte
            // pointer before the cast.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->pixels) + y * image->pitch);
            for (int x = 0; x < image->w; ++x) {
                // Only an alpha of zero counts; a faintly visible pixel does not. In a format
                // without alpha the mask is 0, every pixel counts, and both the screen and the
                // overlay checks fail.
                transparent += (row[x] & image->format->Amask) == 0;
            }
        }
        SDL_UnlockSurface(image);
        int total = image->w * image->h;
        if (picture.overlay) {
            EXPECT_GT(transparent, total / 2) << picture.path << ": most of the view shows through";
            // At least one pixel must show, or the overlay would be an empty picture.
            EXPECT_LT(transparent, total) << picture.path;
        } else {
            EXPECT_EQ(transparent, 0) << picture.path << ": a screen covers the whole window";
        }
        SDL_FreeSurface(image);
    }
}

TEST(KRHLAssets, SoundsAreMono16BitWavesAt22050HertzWithin400KilobytesInAll) {
    long total = 0;
    for (const char* path : KRHLSounds::kAll) {
        SDL_AudioSpec spec;
        Uint8* samples = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(path, &spec, &samples, &length), nullptr) << path << ": " << SDL_GetError();
        // SDL_LoadWAV reports the format found in the file and does not convert to a device's, so
        // these checks see the asset as committed.
        EXPECT_EQ(spec.freq, 22050) << path;
        EXPECT_EQ(spec.channels, 1) << path;
        EXPECT_EQ(spec.format, AUDIO_S16LSB) << path;
        EXPECT_GT(length, 0u) << path;
        SDL_FreeWAV(samples);
        FILE* file = fopen(path, "rb");
        ASSERT_NE(file, nullptr);
        fseek(file, 0, SEEK_END);
        // Seeking to the end makes ftell give the file's size, header included. The limit of
        // 409600 bytes is about 9.3 seconds of sound at 44100 bytes per second.
        total += ftell(file);
        fclose(file);
    }
    EXPECT_LE(total, 400L * 1024);
}

// The window's icon: the desktop's 32 by 32 picture, opaque but for its
// round corners.
TEST(KRHLAssets, TheWindowIconIs32By32WithRoundCorners) {
    SDL_Surface* image = IMG_Load(KROWBIOSDLSystem::kIconPath);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 32);
    EXPECT_EQ(image->h, 32);
    ASSERT_EQ(image->format->BytesPerPixel, 4);
    SDL_LockSurface(image);
    // Gives the alpha bits still in place under the mask, so full opacity equals Amask itself, not
    // 255. It may be called only while the surface is locked.
    auto alpha = [&](int x, int y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->pixels) + y * image->pitch);
        return row[x] & image->format->Amask;
    };
    EXPECT_EQ(alpha(0, 0), 0u);
    EXPECT_EQ(alpha(31, 31), 0u);
    EXPECT_EQ(alpha(16, 16), image->format->Amask);
    // The middle of the left edge is fully opaque, so the transparency stays at the corners and
    // does not run along the side.
    EXPECT_EQ(alpha(0, 16), image->format->Amask);
    SDL_UnlockSurface(image);
    SDL_FreeSurface(image);
}

// Draws the game's pictures and textures and writes them under data/graphics,
// and the desktop's icons under dist/icons. Run from the project root after a
// build (it letters the pictures in the build's copy of the HUD font). The
// output is committed, so a fresh clone plays without running this.
#include <SDL/SDL_ttf.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Color {
    uint8_t r, g, b, a;
};

// An RGBA picture with the few drawing operations the assets need.
struct Picture {
    int width;
    int height;
    std::vector<uint8_t> rgba;

    Picture(int width, int height, Color fill) : width(width), height(height), rgba(width * height * 4) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                set(x, y, fill);
            }
        }
    }

    void set(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return;
        }
        uint8_t* p = &rgba[(y * width + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }

    // Source-over blending of a colour with coverage alpha onto an opaque
    // pixel, or a plain store where the picture itself is transparent.
    void blend(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return;
        }
        uint8_t* p = &rgba[(y * width + x) * 4];
        if (p[3] == 0) {
            set(x, y, c);
            return;
        }
        int a = c.a;
        p[0] = static_cast<uint8_t>((c.r * a + p[0] * (255 - a)) / 255);
        p[1] = static_cast<uint8_t>((c.g * a + p[1] * (255 - a)) / 255);
        p[2] = static_cast<uint8_t>((c.b * a + p[2] * (255 - a)) / 255);
    }

    void rect(int x0, int y0, int w, int h, Color c) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                set(x, y, c);
            }
        }
    }

    void ellipse(double cx, double cy, double rx, double ry, Color c) {
        for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry) + 1; ++y) {
            for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx) + 1; ++x) {
                double dx = (x + 0.5 - cx) / rx;
                double dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) {
                    set(x, y, c);
                }
            }
        }
    }

    // A triangle with its apex at (apexX, apexY) and a flat base below.
    void spruceLayer(double apexX, double apexY, double baseY, double halfWidth, Color c) {
        for (int y = static_cast<int>(apexY); y < static_cast<int>(baseY); ++y) {
            double t = (y - apexY) / (baseY - apexY);
            double half = halfWidth * t;
            for (int x = static_cast<int>(apexX - half); x <= static_cast<int>(apexX + half); ++x) {
                set(x, y, c);
            }
        }
    }

    void verticalGradient(Color top, Color bottom) {
        for (int y = 0; y < height; ++y) {
            double t = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
            Color c = {static_cast<uint8_t>(top.r + (bottom.r - top.r) * t),
                       static_cast<uint8_t>(top.g + (bottom.g - top.g) * t),
                       static_cast<uint8_t>(top.b + (bottom.b - top.b) * t), 255};
            for (int x = 0; x < width; ++x) {
                set(x, y, c);
            }
        }
    }
};

// Deterministic noise, so regenerating gives the same files.
uint32_t noiseState = 20261221;
int noise(int below) {
    noiseState = noiseState * 1103515245u + 12345u;
    return static_cast<int>((noiseState >> 16) % static_cast<uint32_t>(below));
}

TTF_Font* openFont(int size) {
    TTF_Font* font = TTF_OpenFont(HULVANE_HUD_FONT, size);
    if (!font) {
        fprintf(stderr, "make-assets: cannot open %s (build the project first)\n", HULVANE_HUD_FONT);
        exit(1);
    }
    return font;
}

// Letters one line of text centred on centreX with its top at y.
void text(Picture& picture, const char* line, int size, int centreX, int y, Color color) {
    TTF_Font* font = openFont(size);
    SDL_Color white = {255, 255, 255, 0};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line, white);
    if (!glyphs) {
        fprintf(stderr, "make-assets: cannot render \"%s\"\n", line);
        exit(1);
    }
    SDL_LockSurface(glyphs);
    int left = centreX - glyphs->w / 2;
    for (int row = 0; row < glyphs->h; ++row) {
        const uint32_t* pixels =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) + row * glyphs->pitch);
        for (int column = 0; column < glyphs->w; ++column) {
            uint32_t alpha = (pixels[column] & glyphs->format->Amask) >> glyphs->format->Ashift;
            if (alpha) {
                picture.blend(left + column, y + row,
                              {color.r, color.g, color.b, static_cast<uint8_t>(alpha * color.a / 255)});
            }
        }
    }
    SDL_UnlockSurface(glyphs);
    SDL_FreeSurface(glyphs);
    TTF_CloseFont(font);
}

void makeDirectories(const std::string& path) {
    for (size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1)) {
        mkdir(path.substr(0, at).c_str(), 0755);
    }
}

void writePng(const Picture& picture, const std::string& path) {
    makeDirectories(path);
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) {
        fprintf(stderr, "make-assets: cannot write %s\n", path.c_str());
        exit(1);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        fprintf(stderr, "make-assets: libpng failed on %s\n", path.c_str());
        exit(1);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(&picture.rgba[y * picture.width * 4]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(file);
    printf("wrote %s (%dx%d)\n", path.c_str(), picture.width, picture.height);
}

const int kScreenWidth = 800;
const int kScreenHeight = 600;
const Color kTransparent = {0, 0, 0, 0};

// Spruce silhouettes standing on a horizon, for the title pictures.
void forestHorizon(Picture& picture, int horizon, Color trees, Color ground) {
    picture.rect(0, horizon, picture.width, picture.height - horizon, ground);
    for (int x = -20; x < picture.width + 40; x += 38 + noise(30)) {
        double height = 70 + noise(90);
        double half = height * 0.32;
        for (int layer = 0; layer < 3; ++layer) {
            double apex = horizon - height + layer * height * 0.25;
            picture.spruceLayer(x, apex, apex + height * 0.5, half * (0.7 + layer * 0.15), trees);
        }
        picture.rect(x - 3, horizon - 10, 6, 10, trees);
    }
}

void creditsPavrosk() {
    Picture picture(kScreenWidth, kScreenHeight, {0, 0, 0, 255});
    picture.ellipse(400, 220, 110, 110, {200, 170, 60, 255});
    picture.ellipse(400, 220, 96, 96, {0, 0, 0, 255});
    picture.spruceLayer(400, 140, 290, 80, {200, 170, 60, 255});
    text(picture, "PAVROSK", 72, 400, 360, {235, 225, 200, 255});
    text(picture, "presents", 30, 400, 460, {160, 150, 130, 255});
    writePng(picture, "data/graphics/credits/pavroskLogo.png");
}

void creditsKorvelEngine() {
    Picture picture(kScreenWidth, kScreenHeight, {0, 0, 0, 255});
    // A corridor in perspective: what a raycaster draws.
    for (int column = 0; column < 800; ++column) {
        double depth = std::abs(column - 400) / 400.0;
        int half = static_cast<int>(40 + 110 * depth);
        uint8_t shade = static_cast<uint8_t>(60 + 150 * depth);
        for (int y = 230 - half; y < 230 + half; ++y) {
            picture.set(column, y, {0, static_cast<uint8_t>(shade / 2), shade, 255});
        }
    }
    text(picture, "KORVEL ENGINE", 64, 400, 390, {220, 230, 255, 255});
    text(picture, "game toolkit, raycaster mode", 28, 400, 470, {140, 160, 200, 255});
    writePng(picture, "data/graphics/credits/korvelEngineLogo.png");
}

void mainMenu() {
    Picture picture(kScreenWidth, kScreenHeight, {0, 0, 0, 255});
    picture.verticalGradient({4, 10, 40, 255}, {20, 60, 70, 255});
    forestHorizon(picture, 330, {4, 20, 12, 255}, {10, 40, 16, 255});
    text(picture, "HULVANE", 110, 400, 40, {170, 230, 140, 255});
    text(picture, "MAIN MENU", 30, 400, 180, {210, 220, 210, 255});
    text(picture, "Press SPACE or click to start", 36, 400, 400, {255, 255, 255, 255});
    text(picture, "Press ESC to quit", 30, 400, 470, {200, 200, 200, 255});
    text(picture, "Arrows: walk   Mouse: turn   Space / click: shoot", 22, 400, 550, {150, 180, 150, 255});
    writePng(picture, "data/graphics/menu/mainMenu.png");
}

void gameOver() {
    Picture picture(kScreenWidth, kScreenHeight, {0, 0, 0, 255});
    picture.verticalGradient({60, 0, 0, 255}, {10, 0, 0, 255});
    forestHorizon(picture, 360, {20, 0, 0, 255}, {25, 5, 5, 255});
    text(picture, "GAME OVER", 100, 400, 60, {240, 60, 50, 255});
    text(picture, "The zombies got you.", 32, 400, 200, {230, 200, 200, 255});
    text(picture, "Press SPACE or click to play again", 36, 400, 400, {255, 255, 255, 255});
    text(picture, "Press ESC to quit", 30, 400, 470, {210, 190, 190, 255});
    writePng(picture, "data/graphics/gameover/gameover.png");
}

// A ring sight seen over the rifle: the rear aperture around the aim point,
// with the front post rising inside it to just under the crosshair; the rest
// is see-through. The overlay is blended every frame, so it is kept small.
void ironSight() {
    const int size = 180;
    const double centre = size / 2.0;
    Picture picture(size, size, kTransparent);
    Color steel = {40, 42, 46, 255};
    Color edge = {100, 104, 110, 255};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            if (distance <= 88 && distance >= 66) {
                picture.set(x, y, distance > 86 || distance < 68 ? edge : steel);
            }
        }
    }
    picture.rect(static_cast<int>(centre) - 4, static_cast<int>(centre) + 18, 8, 52, steel);  // front post
    picture.rect(static_cast<int>(centre) - 4, static_cast<int>(centre) + 18, 8, 2, edge);
    for (int side : {-1, 1}) {  // the ears guarding the post
        int left = side < 0 ? static_cast<int>(centre) - 40 : static_cast<int>(centre) + 28;
        picture.rect(left, static_cast<int>(centre) + 40, 12, 30, steel);
    }
    writePng(picture, "data/graphics/ironsight/ironsight.png");
}

void crosshair() {
    Picture picture(32, 32, kTransparent);
    Color line = {230, 255, 230, 220};
    Color outline = {0, 0, 0, 140};
    for (int i = 0; i < 32; ++i) {
        if (i >= 12 && i < 20) {
            continue;  // a gap in the middle keeps the target visible
        }
        for (int offset : {-1, 2}) {
            picture.set(i, 15 + offset, outline);
            picture.set(15 + offset, i, outline);
        }
        picture.set(i, 15, line);
        picture.set(i, 16, line);
        picture.set(15, i, line);
        picture.set(16, i, line);
    }
    writePng(picture, "data/graphics/crosshair/crosshair.png");
}

// The 3D view keeps only green and blue, so the textures are drawn in those.
void grass() {
    Picture picture(64, 64, {0, 0, 0, 255});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            picture.set(x, y, {0, static_cast<uint8_t>(150 + noise(40)), static_cast<uint8_t>(20 + noise(20)), 255});
        }
    }
    for (int blade = 0; blade < 90; ++blade) {
        int x = noise(64);
        int y = noise(64);
        int length = 2 + noise(4);
        for (int i = 0; i < length; ++i) {
            picture.set(x, (y + i) % 64, {0, static_cast<uint8_t>(220 + noise(35)), 40, 255});
        }
    }
    writePng(picture, "data/graphics/textures/maps/greenhill/grass.png");
}

// Black texels are transparent in a sprite: the background stays black and
// every texel of the figure has some green or blue.
void spruce() {
    Picture picture(64, 64, {0, 0, 0, 255});
    picture.rect(29, 50, 6, 14, {0, 60, 90, 255});  // trunk, blue-grey
    for (int layer = 0; layer < 4; ++layer) {
        double apex = 2 + layer * 11;
        double base = apex + 18;
        double half = 9 + layer * 6;
        picture.spruceLayer(32, apex, base, half, {0, static_cast<uint8_t>(120 + layer * 25), 40, 255});
    }
    for (int needle = 0; needle < 60; ++needle) {
        int x = 10 + noise(44);
        int y = 4 + noise(46);
        uint8_t* p = &picture.rgba[(y * 64 + x) * 4];
        if (p[1] > 0) {
            picture.set(x, y, {0, 210, 90, 255});  // light tips among the needles
        }
    }
    writePng(picture, "data/graphics/textures/spruce/spruce.png");
}

void zombie() {
    Picture picture(64, 64, {0, 0, 0, 255});
    Color skin = {0, 190, 130, 255};
    Color shirt = {0, 70, 170, 255};
    Color trousers = {0, 40, 100, 255};
    Color eyes = {0, 255, 255, 255};
    Color mouth = {0, 40, 30, 255};
    picture.ellipse(32, 11, 7, 8, skin);  // head
    picture.rect(28, 9, 3, 2, eyes);
    picture.rect(34, 9, 3, 2, eyes);
    picture.rect(29, 15, 7, 2, mouth);
    picture.rect(30, 19, 5, 3, skin);     // neck
    picture.rect(23, 22, 19, 19, shirt);  // torso, torn at the hem
    for (int x = 23; x < 42; x += 3) {
        picture.rect(x, 41, 2, 1 + noise(3), shirt);
    }
    picture.rect(12, 23, 12, 5, shirt);  // arms stretched forward
    picture.rect(41, 24, 12, 5, shirt);
    picture.rect(7, 23, 6, 5, skin);  // hands
    picture.rect(52, 24, 6, 5, skin);
    picture.rect(24, 42, 7, 20, trousers);  // legs, one dragging
    picture.rect(34, 42, 7, 18, trousers);
    picture.rect(22, 61, 9, 3, skin);  // bare feet
    picture.rect(34, 59, 9, 3, skin);
    writePng(picture, "data/graphics/textures/enemies/zombie.png");
}

// The average of each square of factor by factor pixels, weighted by their
// alpha, so that an edge drawn large keeps its shade when made small.
Picture shrunk(const Picture& large, int factor) {
    Picture small(large.width / factor, large.height / factor, kTransparent);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            double sum[3] = {0, 0, 0};
            double alpha = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const uint8_t* p = &large.rgba[((y * factor + dy) * large.width + x * factor + dx) * 4];
                    for (int channel = 0; channel < 3; ++channel) {
                        sum[channel] += p[channel] * p[3];
                    }
                    alpha += p[3];
                }
            }
            if (alpha > 0) {
                small.set(x, y,
                          {static_cast<uint8_t>(std::lround(sum[0] / alpha)),
                           static_cast<uint8_t>(std::lround(sum[1] / alpha)),
                           static_cast<uint8_t>(std::lround(sum[2] / alpha)),
                           static_cast<uint8_t>(std::lround(alpha / (factor * factor)))});
            }
        }
    }
    return small;
}

// The game's icon, size by size pixels, into path: a zombie's head in the
// ring sight on the menu's night sky, in a square with round corners. Drawn
// on a grid of 64 units, four times as large as it is written.
void icon(int size, const std::string& path) {
    const int factor = 4;
    const int large = size * factor;
    const double unit = large / 64.0;
    Picture picture(large, large, kTransparent);
    const double corner = 12 * unit;
    for (int y = 0; y < large; ++y) {
        double t = static_cast<double>(y) / (large - 1);
        Color sky = {static_cast<uint8_t>(4 + 16 * t), static_cast<uint8_t>(10 + 50 * t),
                     static_cast<uint8_t>(40 + 30 * t), 255};
        for (int x = 0; x < large; ++x) {
            double cx = std::clamp(x + 0.5, corner, large - corner);
            double cy = std::clamp(y + 0.5, corner, large - corner);
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= corner) {
                picture.set(x, y, sky);
            }
        }
    }
    Color skin = {60, 190, 120, 255};
    Color dark = {10, 40, 30, 255};
    picture.ellipse(32 * unit, 34 * unit, 14 * unit, 16 * unit, skin);
    picture.ellipse(26 * unit, 30 * unit, 3.5 * unit, 2.5 * unit, {200, 255, 255, 255});
    picture.ellipse(38 * unit, 30 * unit, 3.5 * unit, 2.5 * unit, {200, 255, 255, 255});
    picture.rect(static_cast<int>(25 * unit), static_cast<int>(40 * unit), static_cast<int>(14 * unit),
                 static_cast<int>(4 * unit), dark);
    Color steel = {200, 205, 215, 255};
    for (int y = 0; y < large; ++y) {
        for (int x = 0; x < large; ++x) {
            double distance = std::hypot(x + 0.5 - 32 * unit, y + 0.5 - 32 * unit);
            if (distance >= 23 * unit && distance <= 27 * unit) {
                picture.set(x, y, steel);
            }
        }
    }
    picture.rect(static_cast<int>(31 * unit), static_cast<int>(2 * unit), static_cast<int>(2 * unit),
                 static_cast<int>(10 * unit), steel);
    picture.rect(static_cast<int>(31 * unit), static_cast<int>(52 * unit), static_cast<int>(2 * unit),
                 static_cast<int>(10 * unit), steel);
    writePng(shrunk(picture, factor), path);
}

}  // namespace

int main() {
    if (TTF_Init() != 0) {
        fprintf(stderr, "make-assets: cannot start the font library\n");
        return 1;
    }
    creditsPavrosk();
    creditsKorvelEngine();
    mainMenu();
    gameOver();
    ironSight();
    crosshair();
    grass();
    spruce();
    zombie();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon(size, "dist/icons/hulvane-" + std::to_string(size) + ".png");
    }
    // The window's icon, which the game reads from its data.
    icon(32, "data/graphics/icon/hulvane.png");
    // The browser page's app icons, the same picture.
    icon(192, "web/icons/icon-192.png");
    icon(512, "web/icons/icon-512.png");
    TTF_Quit();
    return 0;
}

// PNG files written by libpng, for tests and benchmarks to compare with.
#pragma once

#include <png.h>

#include <cstddef>
#include <vector>

// How libpng is to write a file; what is left at -1 is libpng's own choice.
struct LibpngSettings {
    int depth = 8;
    int colourType = PNG_COLOR_TYPE_RGBA;
    bool interlaced = false;
    // The palette of a palette image.
    std::vector<png_color> palette;
    // A PNG_FILTER_ mask forced on every row.
    int filter = -1;
    // The zlib level and strategy.
    int level = -1;
    int strategy = -1;
};

// The bytes of one row of samples for the settings' depth and colour type.
inline size_t libpngRowBytes(unsigned width, const LibpngSettings& settings) {
    int channels = settings.colourType == PNG_COLOR_TYPE_RGBA         ? 4
                   : settings.colourType == PNG_COLOR_TYPE_RGB        ? 3
                   : settings.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                      : 1;
    return (size_t(width) * channels * settings.depth + 7) / 8;
}

// A PNG file written by libpng in memory from rows of packed samples, one
// after the other (libpngRowBytes each), to set our decoder against; empty
// when libpng fails.
inline std::vector<unsigned char> encodeWithLibpng(const std::vector<unsigned char>& samples, unsigned width,
                                                   unsigned height, const LibpngSettings& settings) {
    std::vector<unsigned char> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, settings.depth, settings.colourType,
                 settings.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (settings.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, settings.palette.data(), static_cast<int>(settings.palette.size()));
    }
    if (settings.filter >= 0) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filter);
    }
    if (settings.level >= 0) {
        png_set_compression_level(png, settings.level);
    }
    if (settings.strategy >= 0) {
        png_set_compression_strategy(png, settings.strategy);
    }
    size_t rowBytes = libpngRowBytes(width, settings);
    std::vector<png_bytep> rows(height);
    for (unsigned y = 0; y < height; ++y) {
        rows[y] = const_cast<png_bytep>(&samples[y * rowBytes]);
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// Our PNG decoder against libpng on the same in-memory files: a 64x64 RGBA
// texture (decoded three times per frame by the game) and a 2048x2048 RGBA
// image, plain and interlaced, all written at start-up by libpng with its
// default filters and compression.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "KROWBPngDecoder.h"
#include "LibpngWriter.h"

namespace {

// Smooth gradients with a little noise and a few hard edges, so the filters
// and the compressor meet both easy and hard rows.
std::vector<unsigned char> variedImage(unsigned width, unsigned height) {
    std::vector<unsigned char> rgba(size_t(width) * height * 4);
    uint32_t seed = 12345;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            unsigned noise = (seed >> 16) & 15;
            unsigned char* p = &rgba[(size_t(y) * width + x) * 4];
            bool stripe = ((x / 37 + y / 53) & 3) == 0;
            p[0] = (unsigned char)((x * 255 / width + noise) & 255);
            p[1] = (unsigned char)((y * 255 / height) ^ (stripe ? 0x55 : 0));
            p[2] = (unsigned char)(((x + y) * 3 + noise * 2) & 255);
            p[3] = (unsigned char)(stripe ? 128 + noise : 255);
        }
    }
    return rgba;
}

// With libpng's default filters and compression.
std::vector<unsigned char> encodeWithLibpng(const std::vector<unsigned char>& rgba, unsigned width, unsigned height,
                                            bool interlaced) {
    LibpngSettings settings;
    settings.interlaced = interlaced;
    return encodeWithLibpng(rgba, width, height, settings);
}

struct MemoryReader {
    const std::vector<unsigned char>* file;
    size_t at;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->at + count > reader->file->size()) png_error(png, "read past end");
    std::memcpy(out, reader->file->data() + reader->at, count);
    reader->at += count;
}

// The file is already 8-bit RGBA, so libpng needs no transformation beyond
// the interlace handling.
bool decodeWithLibpng(const std::vector<unsigned char>& file, std::vector<unsigned char>& rgba,
                      std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader = {&file, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    unsigned width = png_get_image_width(png, info);
    unsigned height = png_get_image_height(png, info);
    rgba.resize(size_t(width) * height * 4);
    rows.resize(height);
    for (unsigned y = 0; y < height; ++y) rows[y] = rgba.data() + size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

const std::vector<unsigned char>& sample(int which) {
    static const std::vector<unsigned char> texture = encodeWithLibpng(variedImage(64, 64), 64, 64, false);
    static const std::vector<unsigned char> large = variedImage(2048, 2048);
    static const std::vector<unsigned char> plain = encodeWithLibpng(large, 2048, 2048, false);
    static const std::vector<unsigned char> interlaced = encodeWithLibpng(large, 2048, 2048, true);
    return which == 0 ? texture : which == 1 ? plain : interlaced;
}

void BM_Ours(benchmark::State& state) {
    const std::vector<unsigned char>& file = sample(int(state.range(0)));
    std::vector<unsigned char> pixels;
    unsigned width = 0, height = 0;
    for (auto _ : state) {
        int error = KROWBPngDecoder::decodePngBytes(pixels, width, height, file.data(), file.size());
        if (error != 0) state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size()));
}

void BM_Libpng(benchmark::State& state) {
    const std::vector<unsigned char>& file = sample(int(state.range(0)));
    std::vector<unsigned char> pixels;
    std::vector<png_bytep> rows;
    for (auto _ : state) {
        if (!decodeWithLibpng(file, pixels, rows)) state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size()));
}

// Argument: 0 the 64x64 texture, 1 the 2048x2048 image, 2 the same interlaced.
BENCHMARK(BM_Ours)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Libpng)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

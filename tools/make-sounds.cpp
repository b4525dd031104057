// Synthesises the game's sounds and writes them under data/sounds as WAV
// files: 22,050 frames a second, mono, 16 bits, which SDL_mixer reads on the
// desktop and the browser decodes alike. Run from the project root. The
// output is committed, so a fresh clone plays without running this; the
// noise is seeded, so running it again writes the same bytes.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KRHLSounds.h"

namespace {

const int kRate = 22050;
const double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

uint32_t noiseState = 20261221;
// White noise from -1 to 1.
double noise() {
    noiseState = noiseState * 1103515245u + 12345u;
    return static_cast<double>((noiseState >> 8) & 0xFFFF) / 32767.5 - 1.0;
}

size_t frames(double seconds) { return static_cast<size_t>(seconds * kRate); }

double timeOf(size_t frame) { return static_cast<double>(frame) / kRate; }

// A one-pole low-pass filter with its corner at hertz.
void lowPass(Samples& samples, double hertz) {
    const double a = 1.0 - std::exp(-2.0 * kPi * hertz / kRate);
    double y = 0.0;
    for (double& x : samples) {
        y += a * (x - y);
        x = y;
    }
}

// Rises linearly over attack seconds, then falls exponentially with the time
// constant decay.
double envelope(double t, double attack, double decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// A buzzy voice: the first harmonics of a sawtooth whose pitch moves from
// startHertz to endHertz, with a wobble of wobbleHertz.
Samples voice(double seconds, double startHertz, double endHertz, double wobbleHertz) {
    Samples out(frames(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        double pitch = startHertz + (endHertz - startHertz) * t / seconds;
        pitch *= 1.0 + 0.04 * std::sin(2.0 * kPi * wobbleHertz * t);
        phase += 2.0 * kPi * pitch / kRate;
        double s = 0.0;
        for (int harmonic = 1; harmonic <= 8; ++harmonic) {
            s += std::sin(phase * harmonic) / harmonic;
        }
        out[i] = 0.5 * s + 0.15 * noise();
    }
    return out;
}

// A bell-like note: a sine with two quieter overtones.
void addNote(Samples& out, double start, double seconds, double hertz, double loudness) {
    size_t first = frames(start);
    for (size_t i = 0; i < frames(seconds) && first + i < out.size(); ++i) {
        double t = timeOf(i);
        double s = std::sin(2.0 * kPi * hertz * t) + 0.3 * std::sin(4.0 * kPi * hertz * t) +
                   0.1 * std::sin(6.0 * kPi * hertz * t);
        out[first + i] += loudness * envelope(t, 0.01, seconds / 4.0) * s;
    }
}

// Scales the sound so that its loudest sample has the given peak.
void normalise(Samples& samples, double peak) {
    double loudest = 0.0;
    for (double x : samples) {
        loudest = std::max(loudest, std::fabs(x));
    }
    for (double& x : samples) {
        x *= peak / loudest;
    }
}

Samples shot() {
    Samples out(frames(0.35));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        out[i] = noise() * envelope(t, 0.002, 0.045) + 0.8 * std::sin(2.0 * kPi * 85.0 * t) * envelope(t, 0.004, 0.08);
    }
    lowPass(out, 3500.0);
    normalise(out, 0.9);
    return out;
}

Samples zombieFall() {
    Samples out(frames(0.9));
    // The hit: a short dull crack.
    for (size_t i = 0; i < frames(0.08); ++i) {
        out[i] += noise() * envelope(timeOf(i), 0.001, 0.02);
    }
    // The cry, falling in pitch and fading.
    Samples cry = voice(0.6, 150.0, 70.0, 7.0);
    for (size_t i = 0; i < cry.size(); ++i) {
        out[frames(0.05) + i] += 0.6 * cry[i] * envelope(timeOf(i), 0.03, 0.25);
    }
    // The body on the ground.
    size_t thud = frames(0.7);
    for (size_t i = 0; thud + i < out.size(); ++i) {
        double t = timeOf(i);
        out[thud + i] += (0.7 * std::sin(2.0 * kPi * 60.0 * t) + 0.4 * noise()) * envelope(t, 0.003, 0.05);
    }
    lowPass(out, 2500.0);
    normalise(out, 0.8);
    return out;
}

Samples hurt() {
    Samples out = voice(0.35, 230.0, 170.0, 11.0);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] *= envelope(timeOf(i), 0.02, 0.1);
    }
    lowPass(out, 3000.0);
    normalise(out, 0.7);
    return out;
}

Samples groan() {
    Samples out = voice(1.1, 95.0, 80.0, 3.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        out[i] *= std::sin(kPi * t / 1.1) * (0.7 + 0.3 * std::sin(2.0 * kPi * 4.0 * t));
    }
    lowPass(out, 900.0);
    normalise(out, 0.75);
    return out;
}

Samples gameOver() {
    Samples out(frames(1.8));
    // E, C, then a long low A: a falling minor line.
    addNote(out, 0.0, 0.45, 329.63, 1.0);
    addNote(out, 0.4, 0.45, 261.63, 1.0);
    addNote(out, 0.8, 1.0, 220.0, 1.0);
    addNote(out, 0.8, 1.0, 110.0, 0.6);
    normalise(out, 0.7);
    return out;
}

Samples gameStart() {
    Samples out(frames(0.6));
    // A, then the fifth above: a rising call.
    addNote(out, 0.0, 0.3, 440.0, 1.0);
    addNote(out, 0.15, 0.45, 659.26, 1.0);
    normalise(out, 0.6);
    return out;
}

// Wind: low-passed noise that swells and ebbs. The last quarter second is
// faded into the first, so the loop has no seam.
Samples ambient() {
    const size_t length = frames(2.5);
    const size_t fade = frames(0.25);
    Samples wind(length + fade);
    for (double& x : wind) {
        x = noise();
    }
    lowPass(wind, 400.0);
    lowPass(wind, 400.0);
    for (size_t i = 0; i < wind.size(); ++i) {
        wind[i] *= 0.75 + 0.25 * std::sin(2.0 * kPi * timeOf(i) / 2.5);
    }
    Samples out(wind.begin(), wind.begin() + static_cast<long>(length));
    for (size_t i = 0; i < fade; ++i) {
        double w = static_cast<double>(i) / fade;
        out[i] = wind[i] * w + wind[length + i] * (1.0 - w);
    }
    normalise(out, 0.12);
    return out;
}

void put16(std::string& bytes, uint32_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& bytes, uint32_t value) {
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

void writeWav(const Samples& samples, const std::string& path) {
    mkdir("data", 0755);
    mkdir("data/sounds", 0755);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, 1);  // mono
    put32(bytes, kRate);
    put32(bytes, kRate * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataBytes);
    for (double x : samples) {
        put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0))));
    }
    FILE* file = fopen(path.c_str(), "wb");
    bool written = file && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (!file || fclose(file) != 0 || !written) {
        fprintf(stderr, "make-sounds: cannot write %s\n", path.c_str());
        exit(1);
    }
    printf("wrote %s (%.2f s, %zu bytes)\n", path.c_str(), timeOf(samples.size()), bytes.size());
}

}  // namespace

int main() {
    writeWav(shot(), KRHLSounds::kShot);
    writeWav(zombieFall(), KRHLSounds::kZombieFall);
    writeWav(hurt(), KRHLSounds::kHurt);
    writeWav(groan(), KRHLSounds::kGroan);
    writeWav(gameOver(), KRHLSounds::kGameOver);
    writeWav(gameStart(), KRHLSounds::kGameStart);
    writeWav(ambient(), KRHLSounds::kAmbient);
    return 0;
}

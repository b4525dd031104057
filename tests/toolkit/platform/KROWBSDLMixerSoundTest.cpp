// Tests of the sound on SDL_mixer: channels, loudness, sides and the loop.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBSDLMixerSound.h"
#include "TestFolder.h"

namespace {

const char* const kRealSound = "data/sounds/shot.wav";
const char* const kLoopSound = "data/sounds/ambient.wav";

// Runs the body in a child with standard error on the captured output, for
// what the sound says there.
ChildOutcome runWithStandardError(const std::function<void()>& body) {
    return runInChild([&] {
        dup2(STDOUT_FILENO, STDERR_FILENO);
        body();
        // Standard output is buffered when it is not a terminal, so what printf wrote is pushed
        // out here and not left to how the child ends. Standard error is unbuffered, so its lines
        // come before text still waiting in that buffer.
        fflush(stdout);
    });
}

int playingEffects() {
    int playing = 0;
    // Starts at 1 and includes the upper bound, because channel 0 belongs to the loop: with 16
    // effect channels these are 1 to 16.
    for (int channel = 1; channel <= KROWBSDLMixerSound::kEffectChannels; ++channel) {
        playing += Mix_Playing(channel) ? 1 : 0;
    }
    return playing;
}

// The mixer open on SDL's dummy driver, which never plays anything out, so
// what was started stays playing.
class KROWBSDLMixerSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Quit();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a device
        // that did not open.
        ASSERT_TRUE(sound->openDevice());
    }
    void TearDown() override {
        // The sound goes first, so that its destructor still finds SDL running.
        sound.reset();
        SDL_Quit();
    }
    std::unique_ptr<KROWBSDLMixerSound> sound = std::make_unique<KROWBSDLMixerSound>();
};

}  // namespace

TEST_F(KROWBSDLMixerSoundTest, OpensStereoAt22050WithALoopChannelAndSixteenForEffects) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns how often the device has been opened, so 1 also rules out a second
    // open.
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(channels, 2);
    // An argument of -1 changes nothing and returns the current count: 1 for the loop plus 16 for
    // effects.
    EXPECT_EQ(Mix_AllocateChannels(-1), 17);
}

TEST_F(KROWBSDLMixerSoundTest, EffectsTakeAnIdleChannelWithTheirLoudnessAndTheLoopKeepsChannelZero) {
    sound->startLoop(kLoopSound);
    EXPECT_TRUE(Mix_Playing(0));
    sound->play(kRealSound, {0.5, -1.0});
    sound->play(kRealSound, {1.0, 0.0});
    EXPECT_EQ(playingEffects(), 2);
    // A volume of -1 only reads. Loudness 0.5 of MIX_MAX_VOLUME, which is 128, gives 64, and the
    // -1.0 beside it leaves this volume alone.
    EXPECT_EQ(Mix_Volume(1, -1), 64);
    EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME);
    sound->play(kRealSound, {0.0, 0.0});
    EXPECT_EQ(playingEffects(), 2) << "a sound out of range is not played";
    // With two effects already playing, 20 more make 22 for 16 channels, so at least six have to
    // replace earlier ones.
    for (int i = 0; i < 20; ++i) {
        sound->play(kRealSound, {1.0, 0.0});
    }
    EXPECT_EQ(playingEffects(), KROWBSDLMixerSound::kEffectChannels) << "the oldest effects gave way";
    EXPECT_TRUE(Mix_Playing(0)) << "effects never take the loop's channel";
    sound->stopLoop();
    EXPECT_FALSE(Mix_Playing(0));
}

// With every effect channel busy, a new effect takes the place of the one
// that has played longest, never of one just started.
TEST_F(KROWBSDLMixerSoundTest, ANewEffectOnAFullMixerCutsTheOldest) {
    const char* const kOldest = "data/sounds/groan.wav";
    const char* const kNewest = "data/sounds/hurt.wav";
    sound->play(kOldest, {1.0, 0.0});
    for (int i = 1; i < KROWBSDLMixerSound::kEffectChannels; ++i) sound->play(kRealSound, {1.0, 0.0});
    ASSERT_EQ(playingEffects(), KROWBSDLMixerSound::kEffectChannels);
    Mix_Chunk* oldest = Mix_GetChunk(1);
    Mix_Chunk* real = Mix_GetChunk(2);
    sound->play(kNewest, {1.0, 0.0});
    int oldestLeft = 0, realLeft = 0, newest = 0;
    for (int channel = 1; channel <= KROWBSDLMixerSound::kEffectChannels; ++channel) {
        Mix_Chunk* chunk = Mix_GetChunk(channel);
        oldestLeft += chunk == oldest ? 1 : 0;
        realLeft += chunk == real ? 1 : 0;
        newest += chunk != oldest && chunk != real ? 1 : 0;
    }
    EXPECT_EQ(oldestLeft, 0) << "the oldest effect still plays";
    EXPECT_EQ(realLeft, KROWBSDLMixerSound::kEffectChannels - 1);
    EXPECT_EQ(newest, 1);
}

// Asking for the loop that already plays (as every switch from the menu to
// play does) leaves it playing on where it was, never from its start.
TEST_F(KROWBSDLMixerSoundTest, TheLoopAskedForAgainPlaysOnUninterrupted) {
    static int halted = 0;
    halted = 0;
    sound->startLoop(kLoopSound);
    Mix_ChannelFinished([](int channel) { halted += channel == 0 ? 1 : 0; });
    sound->startLoop(kLoopSound);
    EXPECT_EQ(halted, 0) << "the loop was stopped and started again";
    EXPECT_TRUE(Mix_Playing(0));
    sound->startLoop(kRealSound);
    EXPECT_EQ(halted, 1) << "another loop takes its place";
    Mix_ChannelFinished(nullptr);
}

TEST_F(KROWBSDLMixerSoundTest, MutingSilencesEverythingUntilUnmutedAndTheLoopCarriesOn) {
    sound->startLoop(kLoopSound);
    sound->play(kRealSound, {1.0, 0.0});
    sound->setMuted(true);
    EXPECT_TRUE(sound->isMuted());
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    EXPECT_EQ(Mix_Volume(1, -1), 0);
    sound->play(kRealSound, {1.0, 0.0});
    EXPECT_EQ(playingEffects(), 1) << "nothing starts while muted";
    sound->startLoop(kRealSound);
    EXPECT_EQ(Mix_Volume(0, -1), 0) << "a new loop starts muted too";
    sound->setMuted(false);
    // The loop begun while muted was really started at volume 0, so unmuting only has to raise its
    // volume.
    EXPECT_TRUE(Mix_Playing(0));
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
}

TEST_F(KROWBSDLMixerSoundTest, TheVolumesScaleTheEffectsAndTheLoopAndMutingStillSilencesBoth) {
    sound->startLoop(kLoopSound);
    sound->setVolumes(0.5, 0.25);
    EXPECT_EQ(Mix_Volume(0, -1), 32) << "the playing loop takes its volume at once";
    sound->play(kRealSound, {0.5, 0.0});
    EXPECT_EQ(Mix_Volume(1, -1), 32);
    sound->setVolumes(0.0, 0.25);
    sound->play(kRealSound, {1.0, 0.0});
    EXPECT_EQ(playingEffects(), 1) << "an effect at no volume is not played";
    sound->setMuted(true);
    sound->setVolumes(1.0, 0.75);
    EXPECT_EQ(Mix_Volume(0, -1), 0) << "a volume set while muted stays silent";
    sound->setMuted(false);
    EXPECT_EQ(Mix_Volume(0, -1), 96);
    sound->stopLoop();
    sound->startLoop(kRealSound);
    EXPECT_EQ(Mix_Volume(0, -1), 96) << "a new loop starts at the volume";
}

TEST_F(KROWBSDLMixerSoundTest, PausedTheDeviceMixesNothingAndEverySoundCarriesOnAfter) {
    sound->startLoop(kLoopSound);
    // The default place has to be audible, since a loudness of 0 would start nothing and the count
    // at the end would be 0.
    sound->play(kRealSound, KROWBSoundPlace{});
    ASSERT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    sound->setPaused(true);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    sound->setPaused(false);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    EXPECT_TRUE(Mix_Playing(0));
    EXPECT_EQ(playingEffects(), 1);
}

TEST(KROWBSDLMixerSound, AFileThatCannotBeReadIsNamedOnceAndStaysSilent) {
    ChildOutcome outcome = runWithStandardError([] {
        SDL_Quit();
        KROWBSDLMixerSound sound;
        if (!sound.openDevice()) {
            return;
        }
        sound.load("data/sounds/no-such-sound.wav");
        sound.play("data/sounds/no-such-sound.wav", {1.0, 0.0});
        sound.startLoop("data/sounds/no-such-sound.wav");
        sound.play(kRealSound, {1.0, 0.0});
        printf("playing %d\n", playingEffects());
    });
    EXPECT_TRUE(outcome.exited);
    // One line naming the file and the mixer's reason, whose words are the
    // mixer's own.
    const std::string named = "hulvane: cannot load sound data/sounds/no-such-sound.wav: ";
    ASSERT_EQ(outcome.output.compare(0, named.size(), named), 0) << outcome.output;
    const std::string rest = outcome.output.substr(named.size());
    ASSERT_NE(rest.find('\n'), std::string::npos);
    EXPECT_GT(rest.find('\n'), 0u) << "a reason";
    EXPECT_EQ(rest.substr(rest.find('\n') + 1), "playing 1\n");
}

TEST(KROWBSDLMixerSound, ADriverThatFailsGivesOneLineAndASilentGameThatGoesOn) {
    ChildOutcome outcome = runWithStandardError([] {
        SDL_Quit();
        // Set before SDL's audio starts, which is when the driver is chosen, and in the child
        // only, so other tests keep theirs.
        setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
        KROWBIOSDLSystem system;
        system.initialize();
        bool silent = std::dynamic_pointer_cast<KROWBSDLMixerSound>(system.getSound()) == nullptr;
        printf("window %d, silent %d\n", system.canvas != nullptr, silent);
    });
    EXPECT_TRUE(outcome.exited) << outcome.output;
    const std::string prefix = "no sound: ";
    const std::string last = "window 1, silent 1\n";
    ASSERT_EQ(outcome.output.compare(0, prefix.size(), prefix), 0) << outcome.output;
    // The added 1 is the reason's own newline, so at least one character must remain for the
    // reason. This also keeps the subtraction below from wrapping around.
    ASSERT_GT(outcome.output.size(), prefix.size() + last.size() + 1) << "no reason given";
    const std::string reasonLine = outcome.output.substr(0, outcome.output.size() - last.size());
    // The first newline must be the last character, which makes the reason exactly one line.
    EXPECT_EQ(reasonLine.find('\n'), reasonLine.size() - 1) << "not one line: " << outcome.output;
    EXPECT_EQ(outcome.output.substr(reasonLine.size()), last);
}

TEST(KROWBSDLMixerSound, ASystemWithoutSoundNeverStartsSDLsAudio) {
    ChildOutcome outcome = runWithStandardError([] {
        SDL_Quit();
        KROWBIOSDLSystem system(false);
        system.initialize();
        bool silent = std::dynamic_pointer_cast<KROWBSDLMixerSound>(system.getSound()) == nullptr;
        printf("audio %d, silent %d\n", SDL_WasInit(SDL_INIT_AUDIO) != 0, silent);
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.output, "audio 0, silent 1\n");
}

TEST(KROWBSDLMixerSound, ASystemWithSoundOpensTheMixer) {
    ChildOutcome outcome = runWithStandardError([] {
        SDL_Quit();
        KROWBIOSDLSystem system;
        system.initialize();
        bool mixer = std::dynamic_pointer_cast<KROWBSDLMixerSound>(system.getSound()) != nullptr;
        printf("audio %d, mixer %d\n", SDL_WasInit(SDL_INIT_AUDIO) != 0, mixer);
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.output, "audio 1, mixer 1\n");
}

TEST(KROWBSDLMixerSound, TheGamesExitWithTheMixerPlayingEndsCleanly) {
    // The game ends by exit() with its IO system alive and the wind playing.
    // sdl12-compat unloads SDL 2 as the process ends: an audio thread still
    // running then crashes the exit, nearly always but not always, so a few
    // are tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        ChildOutcome outcome = runInChild([] {
            SDL_Quit();
            // A driver whose thread never rests: it mixes and writes all
            // the time, so that the end of the process finds it at work.
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
            setenv("SDL_DISKAUDIODELAY", "0", 1);
            static KROWBIOSDLSystem* game = new KROWBIOSDLSystem;
            game->initialize();
            game->getSound()->startLoop(kLoopSound);
            game->getSound()->play(kRealSound, {1.0, 0.0});
            SDL_Delay(30);
            exit(0);
        });
        EXPECT_TRUE(outcome.exited) << "attempt " << attempt << " ended by a signal";
        EXPECT_EQ(outcome.exitStatus, 0);
    }
}

// The loudest sample, either sign, that SDL's disk driver wrote of what
// play(sound) played, in a child, with the driver waiting delay
// milliseconds after each buffer; samples counts what it wrote.
int loudestOnTheDiskDriver(const std::string& raw, const char* delay,
                           const std::function<void(KROWBSDLMixerSound&)>& play, long& samples) {
    ChildOutcome outcome = runWithStandardError([&] {
        SDL_Quit();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", delay, 1);
        auto sound = std::make_unique<KROWBSDLMixerSound>();
        if (!sound->openDevice()) _exit(3);
        play(*sound);
        sound.reset();
        SDL_Quit();
        _exit(0);
    });
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.output;
    FILE* file = fopen(raw.c_str(), "rb");
    EXPECT_NE(file, nullptr) << raw;
    int loudest = 0;
    samples = 0;
    Sint16 buffer[4096];
    size_t read;
    while (file && (read = fread(buffer, sizeof buffer[0], 4096, file)) > 0) {
        for (size_t i = 0; i < read; ++i) loudest = std::max(loudest, std::abs(int(buffer[i])));
        samples += long(read);
    }
    if (file) fclose(file);
    unlink(raw.c_str());
    return loudest;
}

// Everything the game can play at once, as loud as it gets: a shot, a
// zombie hit and falling, the player hurt and four zombies groaning within
// reach, over the wind, all started together on SDL's disk driver. What the
// device gets never reaches full scale, and the shot is still loud.
TEST(KROWBSDLMixerSound, TheLoudestMixStaysBelowFullScale) {
    long samples = 0;
    const int loudest = loudestOnTheDiskDriver(
        freshTestFolder("loudest") + "/mix.raw", "0",
        [](KROWBSDLMixerSound& sound) {
            sound.startLoop(kLoopSound);
            for (const char* path :
                 {"data/sounds/shot.wav", "data/sounds/zombie-fall.wav", "data/sounds/hurt.wav",
                  "data/sounds/groan.wav", "data/sounds/groan.wav", "data/sounds/groan.wav", "data/sounds/groan.wav"}) {
                sound.play(path, {1.0, 0.0});
            }
            // The disk driver under SDL 2 plays in real time, the classic one
            // as fast as it can: long enough for every sound on both.
            SDL_Delay(1300);
        },
        samples);
    EXPECT_GT(samples, 22050L * 2) << "a second of sound was mixed";
    EXPECT_LT(loudest, 32767) << "the mix clips";
    EXPECT_GT(loudest, 32768 / 4) << "the mix is still heard";
    std::cout << "the loudest mix peaks at " << loudest << " of 32767\n";
}

// A device that falls behind the clock, as a loaded machine's does: SDL's
// disk driver waiting 150 ms after each buffer of 23 ms. Two shots and a
// hurt, then, 600 ms later by the clock, a shot and a hurt again: by the
// clock the first three are over, but the device still plays their first
// tenth of a second, and the new ones are weighed against that, so that
// the sum still stays below full scale.
TEST(KROWBSDLMixerSound, ADeviceBehindTheClockStillNeverClips) {
    const std::string raw = freshTestFolder("behind") + "/mix.raw";
    // Half a second of the mix, 16-bit stereo.
    const long wanted = 22050L * 4 / 2;
    long samples = 0;
    const int loudest = loudestOnTheDiskDriver(
        raw, "150",
        [&](KROWBSDLMixerSound& sound) {
            for (const char* path : {"data/sounds/shot.wav", "data/sounds/shot.wav", "data/sounds/hurt.wav"}) {
                sound.play(path, {1.0, 0.0});
            }
            SDL_Delay(400);
            for (const char* path : {"data/sounds/shot.wav", "data/sounds/shot.wav"}) {
                sound.play(path, {1.0, 0.0});
            }
            endChildAfter(60);
            struct stat written {};
            while (stat(raw.c_str(), &written) != 0 || written.st_size < wanted) {
                SDL_Delay(20);
            }
        },
        samples);
    EXPECT_GE(samples, wanted / 2);
    EXPECT_LT(loudest, 32767) << "the mix clips";
    EXPECT_GT(loudest, 32768 / 4) << "the mix is still heard";
}

TEST(KROWBSDLMixerSound, ShutdownClosesTheMixerBeforeSDLStopsAndLeavesASilentSound) {
    ChildOutcome outcome = runWithStandardError([] {
        SDL_Quit();
        KROWBIOSDLSystem system;
        system.initialize();
        system.getSound()->startLoop(kLoopSound);
        system.shutdown();
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        bool silent = std::dynamic_pointer_cast<KROWBSDLMixerSound>(system.getSound()) == nullptr;
        // Mix_QuerySpec returns 0 when no device is open.
        printf("mixer open %d, silent %d\n", Mix_QuerySpec(&frequency, &format, &channels), silent);
        // Playing after shutdown must neither crash nor print, as either would fail the checks
        // below.
        system.getSound()->play(kRealSound, {1.0, 0.0});
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.output, "mixer open 0, silent 1\n");
}

// A sound placed on the left comes out of the left speaker alone, one on the
// right out of the right alone: what SDL's disk driver writes of the mix.
TEST(KROWBSDLMixerSound, ASoundOnOneSideComesOutOfThatSpeakerOnly) {
    const std::string folder = freshTestFolder("mix");
    for (double pan : {-1.0, 1.0}) {
        const std::string path = folder + (pan < 0.0 ? "/left.raw" : "/right.raw");
        ChildOutcome outcome = runInChild([&] {
            SDL_Quit();
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
            KROWBSDLMixerSound mixer;
            if (!mixer.openDevice()) _exit(3);
            mixer.play(kRealSound, {1.0, pan});
            // Eight buffers of the mix, however slowly the machine writes.
            endChildAfter(20);
            struct stat written {};
            while (stat(path.c_str(), &written) != 0 || written.st_size < 8 * 4 * KROWBSDLMixerSound::kBufferFrames) {
                SDL_Delay(10);
            }
            Mix_CloseAudio();
        });
        EXPECT_TRUE(outcome.exited && outcome.exitStatus == 0) << pan;
        std::ifstream file(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Interleaved 16-bit frames, the left sample first.
        double left = 0.0, right = 0.0;
        for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
            int16_t samples[2];
            std::memcpy(samples, &bytes[at], 4);
            left += std::abs(samples[0]);
            right += std::abs(samples[1]);
        }
        EXPECT_GE(bytes.size(), size_t(8 * 4 * KROWBSDLMixerSound::kBufferFrames)) << pan;
        EXPECT_GT(pan < 0.0 ? left : right, 0.0) << pan;
        EXPECT_EQ(pan < 0.0 ? right : left, 0.0) << pan;
    }
}

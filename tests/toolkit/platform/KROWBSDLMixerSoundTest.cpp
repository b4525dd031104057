// Tests of the sound on SDL_mixer: channels, loudness, sides and the loop.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBSDLMixerSound.h"

namespace {

const char* const kRealSound = "data/sounds/shot.wav";
const char* const kLoopSound = "data/sounds/ambient.wav";

// Runs the body in a child with standard error on the captured output, for
// what the sound says there.
ChildOutcome runWithStandardError(const std::function<void()>& body) {
    return runInChild([&] {
        dup2(STDOUT_FILENO, STDERR_FILENO);
        body();
        fflush(stdout);
    });
}

int playingEffects() {
    int playing = 0;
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
        ASSERT_TRUE(sound->openDevice());
    }
    void TearDown() override {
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
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(Mix_AllocateChannels(-1), 17);
}

TEST_F(KROWBSDLMixerSoundTest, EffectsTakeAnIdleChannelWithTheirLoudnessAndTheLoopKeepsChannelZero) {
    sound->startLoop(kLoopSound);
    EXPECT_TRUE(Mix_Playing(0));
    sound->play(kRealSound, {0.5, -1.0});
    sound->play(kRealSound, {1.0, 0.0});
    EXPECT_EQ(playingEffects(), 2);
    EXPECT_EQ(Mix_Volume(1, -1), 64);
    EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME);
    sound->play(kRealSound, {0.0, 0.0});
    EXPECT_EQ(playingEffects(), 2) << "a sound out of range is not played";
    for (int i = 0; i < 20; ++i) {
        sound->play(kRealSound, {1.0, 0.0});
    }
    EXPECT_EQ(playingEffects(), KROWBSDLMixerSound::kEffectChannels) << "the oldest effects gave way";
    EXPECT_TRUE(Mix_Playing(0)) << "effects never take the loop's channel";
    sound->stopLoop();
    EXPECT_FALSE(Mix_Playing(0));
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
    ASSERT_GT(outcome.output.size(), prefix.size() + last.size() + 1) << "no reason given";
    const std::string reasonLine = outcome.output.substr(0, outcome.output.size() - last.size());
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
        ASSERT_TRUE(outcome.exited) << "attempt " << attempt << " ended by a signal";
        EXPECT_EQ(outcome.exitStatus, 0);
    }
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
        printf("mixer open %d, silent %d\n", Mix_QuerySpec(&frequency, &format, &channels), silent);
        system.getSound()->play(kRealSound, {1.0, 0.0});
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.output, "mixer open 0, silent 1\n");
}

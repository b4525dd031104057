// What a run's demo option asks: recording the run, or replaying a demo.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "KRHLCommandLine.h"
#include "KROObject.h"
#include "KROWBDemo.h"

class KROWBDemoWriter;
class KROWBInputController;
class KROWBPlaybackInputController;
class KROWBRecordingInputController;

// What the command line's demo option asks of a run: recording it,
// replaying a demo (from a file or a link) paced, timed or verified, or
// printing a demo's link. Without one the run is as it always was.
class KRHLDemoSession : public KROObject {
public:
    explicit KRHLDemoSession(const KRHLCommandLine& commandLine);

    // The page a run's link opens, as the build sets it: https://HOST/PATH.
    static const char* getRunPage();

    // The demo of a file or of a run's link, as --play takes either. False
    // with the demo empty and the reason in complaint (one line, without its
    // end) when it cannot be read, is from another version or is played by
    // rules this version does not know.
    static bool readDemo(const std::string& fileOrLink, KROWBDemo& demo, std::string& complaint);

    // --share: the demo's link and a line end on out, status 0; or one line
    // on err, status 2.
    int share(std::ostream& out, std::ostream& err);
    // --verify: no window, no sound, no score kept, and nothing but the
    // answer on standard output.
    bool isHeadless() const;
    // Where the run's score is read when a verified demo ends: the last
    // game's, ended or not.
    std::function<int32_t()> scoreOfRun;

    // After the frame in which a game ended: "Share this run: LINK" on
    // standard output, the link of the run so far (recorded or replayed),
    // so that the player can send it. Nothing for a run past what a link
    // holds.
    void offerRunLink();

    // --daily: the run is on the field of the day of daySeed, which seeds it.
    // After prepare.
    void playDaily(uint32_t daySeed);
    // The menu's "Today's field" in a plain run: from now on the run is on
    // the day's field (its link says so, and its replay makes the same
    // choice with the same keys). False, changing nothing, when recording a
    // demo file, which holds only the plain game, when replaying, or when
    // beating a shared run, which stays on its field.
    bool chooseDailyInMenu(uint32_t daySeed);
    // Whether the run's games are on the day's field: --daily, T, or a run
    // replayed from a link that says so.
    bool playsDailyField() const;
    // --field: the run is on the field of seed, which seeds it. After prepare.
    void playField(uint32_t fieldSeed);
    // Whether every game is on the field of the seed without being the day's.
    bool playsField() const;

    // Before the game starts: opens the demo to record and writes its header,
    // or reads the demo to replay whole; a timed replay gets a frame clock
    // that never waits. False after one line on err when the file cannot be
    // written or is not a demo this game replays: the game must not start.
    // clockSeed is the seed of a run that does not replay a demo.
    bool prepare(uint32_t clockSeed, std::ostream& err);
    // False for a replay: the demo's player played that game, not the one
    // watching, whose best scores it must leave alone.
    bool isPlayersOwnGame() const;
    // The seed for srand: the demo's when replaying one, clockSeed otherwise.
    uint32_t getSeed() const;
    // Once the window is open: the controller the game reads in place of the
    // device, which records it or replays the demo; the device itself when
    // there is no demo.
    std::shared_ptr<KROWBInputController> wrapInputController(std::shared_ptr<KROWBInputController> device);

private:
    KRHLCommandLine::DemoMode mode;
    std::string path;
    uint32_t seed = 0;
    // The rules the run is played by, as its link names them.
    std::string variant;
    // Where a verified demo's answer goes: standard output as it was before
    // the game's own lines were set aside.
    FILE* answer = nullptr;
    KROWBDemo demo;
    std::shared_ptr<KROWBDemoWriter> writer;
    std::shared_ptr<KROWBRecordingInputController> recorder;
    std::shared_ptr<KROWBPlaybackInputController> player;
    double startMilliseconds = 0.0;

    // After the demo's last frame: the line of its mode, then the end of the
    // process with status 0.
    void demoDidEnd(uint32_t frames);
    // Reads the demo of a file or a link; false after one line on err.
    bool loadDemo(std::ostream& err);
    // Whose field a run is on, for the line that opens a link's replay.
    std::string fieldOfRun() const;
    bool fromLink = false;
};

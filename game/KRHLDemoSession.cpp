// What a run's demo option asks: recording the run, or replaying a demo.
#include "KRHLDemoSession.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "KRHLDailyField.h"
#include "KROWBDemoLink.h"
#include "KROWBDemoReader.h"
#include "KROWBDemoWriter.h"
#include "KROWBFrameClock.h"
#include "KROWBInputController.h"
#include "KROWBMonotonicClock.h"
#include "KROWBPlaybackInputController.h"
#include "KROWBRecordingInputController.h"
#include "KROWBStandardStreams.h"
#include "KROWBTerminalText.h"
#include "KROWBUnpacedFrameClock.h"

#ifndef HULVANE_RUN_PAGE
#error "the build defines HULVANE_RUN_PAGE from HULVANE_RUN_HOST and HULVANE_RUN_PATH"
#endif

using DemoMode = KRHLCommandLine::DemoMode;

// Only the mode and the path are taken here. No file is opened until prepare or share is called.
KRHLDemoSession::KRHLDemoSession(const KRHLCommandLine& commandLine)
    : mode(commandLine.demoMode), path(commandLine.demoPath) {
    classIdentifier = "KRHLDemoSession";
}

const char* KRHLDemoSession::getRunPage() { return HULVANE_RUN_PAGE; }

bool KRHLDemoSession::isHeadless() const { return mode == DemoMode::kVerify; }

bool KRHLDemoSession::readDemo(const std::string& fileOrLink, KROWBDemo& demo, std::string& complaint) {
    // The text itself decides how it is read, and both ways are given this game's version to hold
    // the demo against.
    bool loaded = KROWBDemoLink::isLink(fileOrLink)
                      ? KROWBDemoLink::decode(fileOrLink, KRHLCommandLine::getVersion(), demo, complaint)
                      : KROWBDemoReader::load(fileOrLink, KRHLCommandLine::getVersion(), demo, complaint);
    if (!loaded) {
        return false;
    }
    // An empty variant is the plain game. Other rules would make the same input play out
    // differently, so an unknown name is refused, and the demo already read is emptied so that the
    // caller cannot use it by mistake.
    if (!demo.variant.empty() && demo.variant != KRHLDailyField::kVariant &&
        demo.variant != KRHLDailyField::kFieldVariant) {
        complaint = "this run is from another version of the game: it is played by the rules '" + demo.variant +
                    "', which this version does not know";
        demo = KROWBDemo();
        return false;
    }
    return true;
}

bool KRHLDemoSession::loadDemo(std::ostream& err) {
    std::string complaint;
    // Kept for later: prepare and demoDidEnd print extra lines for a run that came from a link.
    fromLink = KROWBDemoLink::isLink(path);
    if (!readDemo(path, demo, complaint)) {
        err << "hulvane: " << complaint << "\n";
        return false;
    }
    return true;
}

// Loads the demo by itself, as prepare does nothing but note the seed in this mode. Only the link
// goes to out, so it can be piped on; complaints go to err.
int KRHLDemoSession::share(std::ostream& out, std::ostream& err) {
    if (!loadDemo(err)) {
        return 2;
    }
    std::string link;
    std::string complaint;
    if (!KROWBDemoLink::encode(demo, getRunPage(), link, complaint)) {
        err << "hulvane: " << complaint << "\n";
        return 2;
    }
    out << link << "\n";
    return 0;
}

// Must run before wrapInputController, which needs the writer opened or the demo read here. The
// clock's seed is set first and stays unless a demo is replayed.
bool KRHLDemoSession::prepare(uint32_t clockSeed, std::ostream& err) {
    seed = clockSeed;
    switch (mode) {
        case DemoMode::kNone:
        case DemoMode::kShare:
            return true;
        case DemoMode::kRecord: {
            writer = std::make_shared<KROWBDemoWriter>();
            std::string error;
            // The seed is handed to the file now, so a later change of seed does not reach it;
            // chooseDailyInMenu refuses while recording to a file.
            if (!writer->open(path, KRHLCommandLine::getVersion(), seed, error)) {
                err << "hulvane: " << error << "\n";
                return false;
            }
            return true;
        }
        case DemoMode::kPlay:
        case DemoMode::kTimedemo:
        case DemoMode::kVerify:
            break;
    }
    if (!loadDemo(err)) {
        return false;
    }
    // The replay takes over both seed and variant, so that the recorded input meets the same field
    // as in the recorded run.
    seed = demo.seed;
    variant = demo.variant;
    // A link's replay says first whose field it is, and last how it ended,
    // for whoever opened it (the page shows both).
    if (fromLink && mode == DemoMode::kPlay) {
        printf("A run on %s\n", fieldOfRun().c_str());
    }
    if (mode == DemoMode::kTimedemo || mode == DemoMode::kVerify) {
        KROWBFrameClock::setShared(std::make_shared<KROWBUnpacedFrameClock>());
    }
    if (mode == DemoMode::kVerify) {
        // Done last, once the demo is known to be good. From here on the game's printf lines no
        // longer mix with the answer, which demoDidEnd writes to this stream.
        answer = KROWBStandardStreams::setAsideStandardOutput();
        if (answer == nullptr) {
            err << "hulvane: cannot set the game's own output aside to verify the run\n";
            return false;
        }
    }
    return true;
}

bool KRHLDemoSession::isPlayersOwnGame() const {
    return mode == KRHLCommandLine::DemoMode::kNone || mode == KRHLCommandLine::DemoMode::kRecord;
}

uint32_t KRHLDemoSession::getSeed() const { return seed; }

std::shared_ptr<KROWBInputController> KRHLDemoSession::wrapInputController(
    std::shared_ptr<KROWBInputController> device) {
    switch (mode) {
        case DemoMode::kShare:
            return device;
        // The plain game keeps its run too, without a file, to share it.
        case DemoMode::kNone:
        case DemoMode::kRecord:
            // In the plain game writer is null, and the recorder only keeps the records that
            // offerRunLink asks for.
            recorder = std::make_shared<KROWBRecordingInputController>(std::move(device), writer);
            return recorder;
        case DemoMode::kPlay:
        case DemoMode::kTimedemo:
        case DemoMode::kVerify:
            break;
    }
    // Timing starts here, after the demo has been read, so that reading it does not count in the
    // timedemo's figure.
    startMilliseconds = KROWBMonotonicClock::milliseconds();
    // The records are moved out, so demo can feed one player only; its seed and cutShort stay for
    // later use. The callback holds this, so the session must outlive the player's use of it.
    player = std::make_shared<KROWBPlaybackInputController>(std::move(device), std::move(demo.records),
                                                            [this](uint32_t frames) { demoDidEnd(frames); });
    return player;
}

// Seed and variant change together, as the link and fieldOfRun read the one by the other. Code
// that seeds from getSeed has to ask after this call.
void KRHLDemoSession::playDaily(uint32_t daySeed) {
    seed = daySeed;
    variant = KRHLDailyField::kVariant;
}

bool KRHLDemoSession::chooseDailyInMenu(uint32_t daySeed) {
    // A game to beat a shared run stays on that run's field.
    if (mode != DemoMode::kNone || !recorder || playsField()) {
        return false;
    }
    playDaily(daySeed);
    return true;
}

bool KRHLDemoSession::playsDailyField() const { return variant == KRHLDailyField::kVariant; }

void KRHLDemoSession::playField(uint32_t fieldSeed) {
    seed = fieldSeed;
    variant = KRHLDailyField::kFieldVariant;
}

bool KRHLDemoSession::playsField() const { return variant == KRHLDailyField::kFieldVariant; }

// Seed 2678400 gives "the day's field of 1970-02-01" on the day's field; seed 7 gives "the field
// of seed 7" or, in a plain run, "the game of seed 7".
std::string KRHLDemoSession::fieldOfRun() const {
    if (playsDailyField()) {
        return "the day's field of " + KRHLDailyField::dateOfSeed(seed);
    }
    return std::string(playsField() ? "the field" : "the game") + " of seed " + std::to_string(seed);
}

void KRHLDemoSession::offerRunLink() {
    // A new demo is filled in because the records of the member demo were moved into the player. A
    // replay offers the records played so far, not the whole demo.
    KROWBDemo run;
    run.gameVersion = KRHLCommandLine::getVersion();
    run.seed = seed;
    run.variant = variant;
    if (player) {
        run.records = player->getPlayedRecords();
    } else if (!recorder || !recorder->getKeptRecords(run.records)) {
        return;
    }
    std::string link;
    std::string complaint;
    // A link that cannot be made is passed over silently, as the game itself goes on.
    if (KROWBDemoLink::encode(run, getRunPage(), link, complaint)) {
        printf("Share this run: %s\n", link.c_str());
    }
}

// Called by the player when the records run out. It does not return, so whatever has to happen at
// the end of a replay must happen before exit. A scoreOfRun that was not set counts as 0.
void KRHLDemoSession::demoDidEnd(uint32_t frames) {
    if (mode == DemoMode::kVerify) {
        fprintf(answer, "seed %u frames %u score %d\n", seed, frames, scoreOfRun ? scoreOfRun() : 0);
        fflush(answer);
    } else if (mode == DemoMode::kTimedemo) {
        // For example, 3000 frames in 12500 ms print "3000 frames in 12.50 s: 240.0 frames per
        // second". A time of zero prints 0.0 instead of dividing by it.
        double seconds = (KROWBMonotonicClock::milliseconds() - startMilliseconds) / 1000.0;
        printf("%u frames in %.2f s: %.1f frames per second\n", frames, seconds,
               seconds > 0.0 ? frames / seconds : 0.0);
    } else {
        if (fromLink) {
            printf("the run ended: seed %u frames %u score %d\n", seed, frames, scoreOfRun ? scoreOfRun() : 0);
        }
        printf("demo ended after %u frames\n", frames);
    }
    if (demo.cutShort) {
        // Standard output is flushed first so that the line above comes before the complaint when
        // both streams go to the same place.
        fflush(stdout);
        fprintf(stderr, "hulvane: the demo %s was cut short: it stops after record %u without its end\n",
                KROWBTerminalText::escape(path).c_str(), frames);
    }
    // A demo cut short ends with status 0 too; only the line on standard error tells it apart. The
    // destructors of the callers' local objects do not run.
    exit(0);
}

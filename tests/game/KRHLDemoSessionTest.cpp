// Tests of the demo session's runs: the run kept to share, its field, and
// where the day's field may be chosen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "KRHLCommandLine.h"
#include "KRHLDailyField.h"
#include "KRHLDemoSession.h"
#include "KROWBDemoLink.h"
#include "KROWBInputController.h"
#include "StdoutCapture.h"

namespace {

KRHLCommandLine commandLineOf(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "hulvane");
    KRHLCommandLine commandLine;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(commandLine.parse(static_cast<int>(arguments.size()), arguments.data(), out, err),
              KRHLCommandLine::Outcome::kPlay);
    return commandLine;
}

// One frame through the input seam, as the game's loop gives it.
void playFrame(KROWBInputController& input, bool shot) {
    input.pollEvents();
    input.shootKey = input.shootKey || shot;
    (void)input.isShootKeyPressed();
    input.updateMouseMotion();
    (void)input.getMouseMotionX();
    input.frameDidEnd();
}

// The demo of the link a session offers, read back.
KROWBDemo offered(KRHLDemoSession& session) {
    std::string line = captureStdout([&] { session.offerRunLink(); });
    const std::string prefix = "Share this run: ";
    EXPECT_EQ(line.rfind(prefix + KRHLDemoSession::getRunPage() + "#run=", 0), 0u) << line;
    KROWBDemo demo;
    std::string complaint;
    EXPECT_TRUE(KROWBDemoLink::decode(line.substr(prefix.size(), line.size() - prefix.size() - 1),
                                      KRHLCommandLine::getVersion(), demo, complaint))
        << complaint;
    return demo;
}

}  // namespace

// The plain game keeps its run: at game over the link holds every frame so
// far on the clock's seed; the menu's "Today's field" makes it a run of the
// day's field from its start, whose replay makes the same choice.
TEST(KRHLDemoSession, ThePlainRunIsOfferedAsALinkAndTheMenuMakesItTheDaysField) {
    KRHLDemoSession session(commandLineOf({}));
    std::ostringstream err;
    ASSERT_TRUE(session.prepare(1234, err));
    auto device = std::make_shared<KROWBInputController>();
    auto input = session.wrapInputController(device);
    playFrame(*input, false);
    playFrame(*input, false);
    KROWBDemo plain = offered(session);
    EXPECT_EQ(plain.seed, 1234u);
    EXPECT_EQ(plain.variant, "");
    EXPECT_EQ(plain.records.size(), 2u);

    input->pollEvents();
    const uint32_t day = 1798761600;
    EXPECT_TRUE(session.chooseDailyInMenu(day));
    input->frameDidEnd();
    EXPECT_TRUE(session.playsDailyField());
    KROWBDemo daily = offered(session);
    EXPECT_EQ(daily.seed, day);
    EXPECT_EQ(daily.variant, KRHLDailyField::kVariant);
    EXPECT_EQ(daily.records.size(), 3u);
    EXPECT_EQ(err.str(), "");
}

// A demo file holds only the plain game, a replay plays what it holds, and
// a game to beat a shared run stays on its field: none takes the day's.
TEST(KRHLDemoSession, TheDaysFieldIsNotChosenWhileRecordingOrBeatingARun) {
    char folder[] = "/tmp/hulvane-session-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/run.demo";
    std::ostringstream err;
    KRHLDemoSession recording(commandLineOf({"--record", path.c_str()}));
    ASSERT_TRUE(recording.prepare(5, err));
    recording.wrapInputController(std::make_shared<KROWBInputController>());
    EXPECT_FALSE(recording.chooseDailyInMenu(1798761600));
    EXPECT_FALSE(recording.playsDailyField());

    KRHLDemoSession beating(commandLineOf({"--field", "77", "--beat", "300"}));
    ASSERT_TRUE(beating.prepare(5, err));
    beating.playField(77);
    beating.wrapInputController(std::make_shared<KROWBInputController>());
    EXPECT_FALSE(beating.chooseDailyInMenu(1798761600));
    EXPECT_TRUE(beating.playsField());
    EXPECT_EQ(beating.getSeed(), 77u);
    EXPECT_EQ(std::system(("rm -rf '" + std::string(folder) + "'").c_str()), 0);
    EXPECT_EQ(err.str(), "");
}

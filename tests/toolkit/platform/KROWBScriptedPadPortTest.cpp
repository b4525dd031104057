// Tests of the scripted pad and of the SDL pad port without a pad.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KROWBIOSDLSystem.h"
#include "KROWBSDLInputController.h"
#include "KROWBSDLPadPort.h"
#include "KROWBScriptedPadPort.h"
#include "StdoutCapture.h"

namespace {

// Drives the scripted pad port through a script file that grows while the port reads it, and
// checks the SDL joystick events that come out. Most tests append lines, call willPoll, which
// turns them into queued events, and compare padEvents with the text expected. A pad has to be
// plugged in by the script and then opened with openPad before its events reach the queue. Later
// tests put the port behind the input controller, check which port the system picks from the
// environment, and try the SDL port with no joystick.
class KROWBScriptedPadPortTest : public ::testing::Test {
protected:
    std::string path;

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(800, 600, 32, 0), nullptr) << SDL_GetError();
        // Emptied after the window opens, so that the events of its opening are not taken for a
        // test's own.
        drain();
        char pattern[] = "/tmp/hulvane-pad-script-XXXXXX";
        // mkstemp writes the unique name into pattern, hence the writable array, and creates the
        // file. Only the name is needed, so the descriptor is closed at once and each test starts
        // with an empty script.
        close(mkstemp(pattern));
        path = pattern;
    }

    void TearDown() override {
        unlink(path.c_str());
        SDL_Quit();
    }

    // Adds no newline of its own, so a test can leave a line half written. Closing the file
    // flushes the text, so the next willPoll can read it.
    void append(const std::string& text) {
        FILE* file = fopen(path.c_str(), "ab");
        ASSERT_NE(file, nullptr);
        fputs(text.c_str(), file);
        fclose(file);
    }

    static std::vector<SDL_Event> drain() {
        std::vector<SDL_Event> events;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            events.push_back(event);
        }
        return events;
    }

    // The pad events of the queue, one line each in the script's words.
    static std::vector<std::string> padEvents() {
        std::vector<std::string> lines;
        for (const SDL_Event& event : drain()) {
            char line[64];
            if (event.type == SDL_JOYAXISMOTION) {
                snprintf(line, sizeof line, "axis %d %d", event.jaxis.axis, event.jaxis.value);
            } else if (event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP) {
                // A button event carries its direction twice, in type and in state. Where the two
                // disagree the line gains a suffix, "button 0 1 (state?)" for instance, and the
                // comparison with the expected text fails.
                snprintf(line, sizeof line, "button %d %d%s", event.jbutton.button,
                         event.type == SDL_JOYBUTTONDOWN ? 1 : 0,
                         (event.jbutton.state == SDL_PRESSED) == (event.type == SDL_JOYBUTTONDOWN) ? "" : " (state?)");
            } else if (event.type == SDL_JOYHATMOTION) {
                snprintf(line, sizeof line, "hat %d %d", event.jhat.hat, event.jhat.value);
            } else {
                continue;
            }
            lines.emplace_back(line);
        }
        return lines;
    }
};

}  // namespace

TEST_F(KROWBScriptedPadPortTest, APluggedPadIsFoundAndItsEventsQueuedAsTheScriptGrows) {
    KROWBScriptedPadPort port(path);
    port.willPoll();
    EXPECT_FALSE(port.openPad()) << "nothing plugged in yet";
    append("plug 13\n");
    port.willPoll();
    EXPECT_FALSE(port.isPadPresent()) << "plugged in, but not looked for";
    ASSERT_TRUE(port.openPad());
    EXPECT_TRUE(port.isPadPresent());
    // Compares only how many bindings there are; the 13 is the number given on the plug line.
    EXPECT_EQ(port.defaultBindings().bindings.size(), KROWBPadBindings::desktopDefaults(13).bindings.size());
    // The values are the two ends of the signed 16-bit axis range, and the hat line shows that
    // spaces and tabs around the words do not matter.
    append("axis 1 -32768\nbutton 0 1\n  hat\t0 4 \nbutton 0 0\naxis 5 32767\n");
    port.willPoll();
    EXPECT_EQ(padEvents(),
              (std::vector<std::string>{"axis 1 -32768", "button 0 1", "hat 0 4", "button 0 0", "axis 5 32767"}));
    port.willPoll();
    EXPECT_TRUE(padEvents().empty()) << "each line is taken once";
    // Half a line waits for its end.
    append("axis 3 12");
    // "axis 3 12" would already be a valid command: taken before its newline, it would queue 12 in
    // place of 12345.
    port.willPoll();
    EXPECT_TRUE(padEvents().empty());
    append("345\n");
    port.willPoll();
    EXPECT_EQ(padEvents(), std::vector<std::string>{"axis 3 12345"});
    append("unplug\n");
    port.willPoll();
    EXPECT_FALSE(port.isPadPresent());
    EXPECT_FALSE(port.openPad());
}

TEST_F(KROWBScriptedPadPortTest, APadsEventsAreLostWhileTheGameHasItClosed) {
    KROWBScriptedPadPort port(path);
    // The axis line is used up while the pad is closed. Opening the pad later does not bring it
    // back, as the last check would show it.
    append("plug 11\naxis 1 100\n");
    port.willPoll();
    EXPECT_TRUE(padEvents().empty()) << "not open yet";
    ASSERT_TRUE(port.openPad());
    port.closePad();
    append("button 0 1\n");
    port.willPoll();
    EXPECT_TRUE(padEvents().empty()) << "closed again";
}

TEST_F(KROWBScriptedPadPortTest, ALineThatIsNoCommandIsReportedAndSkipped) {
    KROWBScriptedPadPort port(path);
    append("plug 11\n");
    port.willPoll();
    ASSERT_TRUE(port.openPad());
    // Missing, extra and malformed words, and numbers out of range: an axis above 255, a value
    // beyond 16 bits, a button state other than 0 or 1, a hat above 15. An empty line counts as
    // wrong too.
    const std::vector<std::string> wrong = {
        "axis 1",   "axis 300 5", "axis 1 40000", "axis 1 -40000", "axis 1 5 6", "axis x 5", "button 0 2", "button 0",
        "hat 0 16", "plug",       "plug -1",      "unplug 1",      "jump",       "",         "axis 1 5x"};
    std::string script;
    for (const std::string& line : wrong) {
        script += line + "\n";
    }
    append(script + "button 3 1\n");
    testing::internal::CaptureStderr();
    port.willPoll();
    std::string complaints = testing::internal::GetCapturedStderr();
    std::string expected;
    for (size_t line = 0; line < wrong.size(); ++line) {
        expected += "pad script " + path + ": line " + std::to_string(line + 2) + " is no command: skipped\n";
    }
    EXPECT_EQ(complaints, expected);
    EXPECT_EQ(padEvents(), std::vector<std::string>{"button 3 1"});
    // The faulty plug and unplug lines left the pad as it was.
    EXPECT_TRUE(port.isPadPresent());
}

TEST_F(KROWBScriptedPadPortTest, ALineTooLongStopsTheReading) {
    KROWBScriptedPadPort port(path);
    append("plug 11\n");
    port.willPoll();
    ASSERT_TRUE(port.openPad());
    // Seven characters and 64 digits make 71, over the limit. The valid button line after it is
    // never queued, and the second willPoll repeats no complaint.
    append("axis 1 " + std::string(KROWBScriptedPadPort::kMaxLineLength, '1') + "\nbutton 0 1\n");
    testing::internal::CaptureStderr();
    port.willPoll();
    port.willPoll();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "pad script " + path + ": line 2 is longer than 64 bytes: stopped reading\n");
    EXPECT_TRUE(padEvents().empty());
}

TEST_F(KROWBScriptedPadPortTest, AMissingScriptIsNoPad) {
    KROWBScriptedPadPort port(path + "-missing");
    port.willPoll();
    EXPECT_FALSE(port.openPad());
}

TEST_F(KROWBScriptedPadPortTest, TheGameTakesTheScriptedPadAsAPad) {
    append("plug 11\n");
    KROWBSDLInputController input;
    input.padPort = std::make_shared<KROWBScriptedPadPort>(path);
    // One poll reads the plug line, finds the pad and opens it.
    EXPECT_EQ(captureStdout([&] { input.pollEvents(); }), "gamepad found\n");
    append("axis 1 -32768\nbutton 0 1\nbutton 7 1\n");
    input.pollEvents();
    EXPECT_TRUE(input.isUpKeyPressed());
    EXPECT_TRUE(input.isShootKeyPressed());
    EXPECT_TRUE(input.isPauseKeyPressed());
    append("unplug\n");
    input.holdPointer();
    EXPECT_EQ(captureStdout([&] {
                  // The loss may be noticed only at a periodic look, so enough polls are made to
                  // reach one.
                  for (uint32_t i = 0; i < KROWBSDLInputController::kPollsBetweenWatches; ++i) input.pollEvents();
              }),
              "gamepad unplugged\n");
    EXPECT_TRUE(input.didLoseFocus());
    // The script never centred the axis: losing the pad itself must release the key.
    EXPECT_FALSE(input.isUpKeyPressed());
}

TEST(KROWBIOSDLSystemPadPort, TheScriptIsThePadOnlyWhenTheVariableNamesOne) {
    struct VariableCase {
        const char* value;
        bool scripted;
    };
    // The first element names its type because the list's type is deduced from it; the bare braces
    // then convert to it.
    for (VariableCase variable : {VariableCase{nullptr, false}, {"", false}, {"/tmp/some-pad-script", true}}) {
        if (variable.value) {
            setenv(KROWBScriptedPadPort::kVariable, variable.value, 1);
        } else {
            unsetenv(KROWBScriptedPadPort::kVariable);
        }
        // The port is chosen during construction, so the variable has to be set before this line.
        KROWBIOSDLSystem system;
        auto input = std::dynamic_pointer_cast<KROWBSDLInputController>(system.inputController);
        ASSERT_NE(input, nullptr);
        const bool scripted = std::dynamic_pointer_cast<KROWBScriptedPadPort>(input->padPort) != nullptr;
        const bool sdl = std::dynamic_pointer_cast<KROWBSDLPadPort>(input->padPort) != nullptr;
        EXPECT_EQ(scripted, variable.scripted) << (variable.value ? variable.value : "(unset)");
        EXPECT_EQ(sdl, !variable.scripted) << (variable.value ? variable.value : "(unset)");
    }
    // The environment belongs to the whole process, and a value left behind would give later tests
    // a scripted pad.
    unsetenv(KROWBScriptedPadPort::kVariable);
}

TEST_F(KROWBScriptedPadPortTest, WithoutAPadTheSDLPortFindsNoneAndKeepsTheJoysticksStarted) {
    // These machines have no joystick: the look starts the subsystem again
    // and finds nothing, as often as it is asked.
    KROWBSDLPadPort port;
    for (int look = 0; look < 3; ++look) {
        EXPECT_FALSE(port.openPad());
        // A look that finds nothing must not shut the joystick subsystem down again.
        EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    }
    EXPECT_FALSE(port.isPadPresent());
    port.closePad();
}

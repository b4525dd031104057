// libFuzzer entry for a demo as the game replays it: the bytes are the file
// --play names. The session either refuses it with one line naming the file,
// or replays it, giving the game each record in turn, with the demo's seed.
// A demo it accepts, written again by the demo writer, reads back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "KRHLCommandLine.h"
#include "KRHLDemoSession.h"
#include "KROWBDemoReader.h"
#include "KROWBDemoWriter.h"
#include "KROWBInputController.h"
#include "KROWBInputRecord.h"

namespace {

std::string temporaryPath(const char* name) {
    const char* temporary = getenv("TMPDIR");
    return std::string(temporary && *temporary ? temporary : "/tmp") + "/demo_session_fuzz_" +
           std::to_string(getpid()) + "_" + name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = temporaryPath("input.demo");
    static const std::string again = temporaryPath("again.demo");
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    KRHLCommandLine commandLine;
    commandLine.demoMode = KRHLCommandLine::DemoMode::kPlay;
    commandLine.demoPath = path;
    KRHLDemoSession session(commandLine);
    std::ostringstream err;
    const uint32_t clockSeed = 0xC10C5EEDu;
    if (!session.prepare(clockSeed, err)) {
        const std::string line = err.str();
        if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1 ||
            line.find(path) == std::string::npos || session.getSeed() != clockSeed) {
            std::abort();
        }
        return 0;
    }
    if (!err.str().empty()) std::abort();

    KROWBDemo demo;
    std::string complaint;
    if (!KROWBDemoReader::load(path, KRHLCommandLine::getVersion(), demo, complaint)) std::abort();
    if (session.getSeed() != demo.seed || demo.records.empty()) std::abort();

    // Every frame but the last ends: after the last the session ends the
    // process, as a replay does.
    auto device = std::make_shared<KROWBInputController>();
    auto playback = session.wrapInputController(device);
    for (size_t frame = 0; frame < demo.records.size(); ++frame) {
        playback->pollEvents();
        playback->updateMouseMotion();
        KROWBInputRecord given = KROWBInputRecord::captureKeys(*playback);
        given.mouseMotionX = playback->getMouseMotionX();
        if (!(given == demo.records[frame])) std::abort();
        playback->finishInput();
        if (frame + 1 < demo.records.size()) playback->frameDidEnd();
    }

    KROWBDemoWriter writer;
    std::string error;
    if (!writer.open(again, demo.gameVersion, demo.seed, error)) std::abort();
    for (const KROWBInputRecord& record : demo.records) {
        if (!writer.writeRecord(record, error)) std::abort();
    }
    if (!writer.finish(error)) std::abort();
    KROWBDemo reread;
    if (!KROWBDemoReader::load(again, KRHLCommandLine::getVersion(), reread, complaint) || reread.seed != demo.seed ||
        reread.records != demo.records || reread.cutShort) {
        std::abort();
    }
    return 0;
}

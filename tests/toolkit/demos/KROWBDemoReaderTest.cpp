// Tests of the demo reader: hostile files refused, written demos read back.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "KROWBDemoReader.h"
#include "KROWBDemoWriter.h"
#include "TestFolder.h"

namespace {

// Both the version handed to the reader and the default in header(), so a case is refused for its
// version only when it names another, such as 1.2.4.
const std::string kVersion = "1.2.3";

// Gives each test a fresh folder and removes it with everything inside when the object goes. Paths
// handed out by write() are good only while the folder lives, so each test declares it first.
class DemoFolder {
public:
    std::string path;
    DemoFolder() { path = freshTestFolder("demo"); }
    // The quotes keep a path with spaces one argument for the shell. The result is ignored, so a
    // failed removal does not fail the test.
    ~DemoFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    // The stream is a temporary: it is flushed and closed at the end of its statement, so the file
    // is whole before its path is returned. Binary mode keeps bytes such as \r\n as given.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::string file = path + "/" + name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // A missing file reads as an empty string, which a comparison with real contents then reports.
    std::string read(const std::string& name) const {
        std::ifstream file(path + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Sorted because readdir gives entries in no fixed order, so two listings can be compared as
    // they are. A folder that cannot be opened gives an empty list.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        if (DIR* directory = opendir(path.c_str())) {
            while (dirent* entry = readdir(directory)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..") found.push_back(name);
            }
            closedir(directory);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

// Both parameters are text, not numbers, so that a case can write a damaged value such as "one".
// The seed is fixed at 42, which makes the default header 41 bytes long.
std::string header(const std::string& format = "1", const std::string& game = kVersion) {
    return "HULVANE DEMO\nformat " + format + "\ngame " + game + "\nseed 42\n";
}

// Goes through the record's own encode, so the tests follow the game's byte layout. Any key bits
// are accepted here, including those the reader must refuse.
std::string record(uint8_t keys, int32_t motion) {
    KROWBInputRecord value;
    value.keys = keys;
    value.mouseMotionX = motion;
    unsigned char bytes[KROWBInputRecord::kEncodedSize];
    value.encode(bytes);
    return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

// The end of a demo is itself a record: its keys are kEndKeys and its motion field carries the
// number of frames before it.
std::string end(int32_t count) { return record(KROWBDemo::kEndKeys, count); }

}  // namespace

// Every way a file can fail to be a demo this game replays, each with the
// one line that says so.
TEST(KROWBDemoReader, RefusesEveryHostileFileWithOneLineNamingItAndTheRecord) {
    DemoFolder folder;
    // Two whole records, so whatever a case appends is record 3, the number its complaint names,
    // and end(2) is the matching end.
    const std::string two = record(KROWBInputRecord::kUpKey, -12) + record(0, 400);
    struct Case {
        std::string name;
        std::string bytes;
        std::string complaint;  // with FILE for the path
    };
    // A file shorter than the first line is judged by the bytes it has: "HULX" departs from that
    // line at its fourth byte and is no demo, while "HULVANE DE" agrees as far as it goes and
    // counts as cut. Taking 3 bytes off the header removes "42\n" and leaves the seed line without
    // its number.
    const std::vector<Case> cases = {
        {"empty", "", "the demo FILE is empty"},
        {"picture", "\x89PNG\r\n\x1a\n", "FILE is not a demo"},
        {"short-other", "HULX", "FILE is not a demo"},
        {"magic-cut", "HULVANE DE", "the demo FILE ends inside its header"},
        {"header-cut", header().substr(0, header().size() - 3), "the demo FILE ends inside its header"},
        {"format-word", header("one"), "the demo FILE has a damaged header"},
        {"seed-signed", "HULVANE DEMO\nformat 1\ngame 1.2.3\nseed -1\n" + two + end(2),
         "the demo FILE has a damaged header"},
        {"format-2", header("2") + two + end(2), "the demo FILE has format 2; this game reads format 1"},
        // An older format than the reader's is no more its own than a newer.
        {"format-0", header("0") + two + end(2), "the demo FILE has format 0; this game reads format 1"},
        {"other-game", header("1", "1.2.4") + two + end(2),
         "the demo FILE was recorded by version 1.2.4; version 1.2.3 cannot replay it"},
        {"no-frame", header() + end(0), "the demo FILE holds no frame"},
        {"header-only", header(), "the demo FILE holds no frame"},
        {"record-cut", header() + two + record(0, 1).substr(0, 3), "the demo FILE ends inside record 3"},
        {"end-cut", header() + two + end(2).substr(0, 1), "the demo FILE ends inside record 3"},
        {"exit-key", header() + two + record(0x20, 0) + end(3),
         "record 3 of the demo FILE holds keys no input controller gives"},
        {"spare-key", header() + record(0x41, 0) + end(1),
         "record 1 of the demo FILE holds keys no input controller gives"},
        {"end-count", header() + two + end(5), "the end of the demo FILE counts 5 records, but it holds 2"},
        // Fewer counted than held: records were added after the end was written.
        {"end-count-short", header() + two + end(1), "the end of the demo FILE counts 1 records, but it holds 2"},
        {"after-end", header() + two + end(2) + record(0, 0), "the demo FILE goes on after its end"},
    };
    for (const Case& testCase : cases) {
        std::string path = folder.write(testCase.name, testCase.bytes);
        std::string expected = testCase.complaint;
        // Only the first FILE is replaced, and every complaint must hold one: without it find
        // gives npos and replace throws.
        expected.replace(expected.find("FILE"), 4, path);
        KROWBDemo demo;
        std::string complaint;
        EXPECT_FALSE(KROWBDemoReader::load(path, kVersion, demo, complaint)) << testCase.name;
        EXPECT_EQ(complaint, expected) << testCase.name;
        // A refusal must leave no records, even where whole ones come before the fault, as the two
        // in record-cut do.
        EXPECT_TRUE(demo.records.empty()) << testCase.name;
    }
}

TEST(KROWBDemoReader, RefusesWhatIsNotAReadableFileOfASaneSize) {
    DemoFolder folder;
    std::string large = folder.path + "/large";
    // Sparse: the size alone must turn it away, before a byte is read.
    ASSERT_EQ(truncate(folder.write("large", header()).c_str(), KROWBDemo::kMaxBytes + 1), 0);
    struct Case {
        std::string path;
        std::string complaint;
    };
    // Each path fails for a different reason: nothing there, a directory, a device that opens but
    // is no regular file, and a file one byte over the limit.
    const std::vector<Case> cases = {
        {folder.path + "/missing", "cannot read the demo " + folder.path + "/missing: No such file or directory"},
        {folder.path, "cannot read the demo " + folder.path + ": Is a directory"},
        {"/dev/null", "cannot read the demo /dev/null: not a regular file"},
        {large, "the demo " + large + " is larger than 16 MiB, more than any demo holds"},
    };
    for (const Case& testCase : cases) {
        KROWBDemo demo;
        std::string complaint;
        EXPECT_FALSE(KROWBDemoReader::load(testCase.path, kVersion, demo, complaint)) << testCase.path;
        EXPECT_EQ(complaint, testCase.complaint);
    }
}

TEST(KROWBDemoReader, ReadsWhatTheWriterWroteAndTellsADemoCutShortAfterAWholeRecord) {
    DemoFolder folder;
    std::string path = folder.path + "/run.demo";
    // Between them the two records hold all five recorded keys, and motions of both signs too
    // large for one byte.
    KROWBInputRecord up;
    up.keys = KROWBInputRecord::kUpKey | KROWBInputRecord::kShootKey;
    up.mouseMotionX = -399;
    KROWBInputRecord turn;
    turn.keys = KROWBInputRecord::kLeftKey | KROWBInputRecord::kRightKey | KROWBInputRecord::kDownKey;
    turn.mouseMotionX = 400;
    auto writer = std::make_shared<KROWBDemoWriter>();
    std::string error;
    // The largest 32-bit seed shows that it is written and read back as unsigned.
    ASSERT_TRUE(writer->open(path, kVersion, 4294967295u, error)) << error;
    ASSERT_TRUE(writer->writeRecord(up, error));
    struct stat status;
    // On the disk the moment it is written, beside its name: after a kill
    // that file plays as a demo cut short.
    const std::string recording = writer->getRecordingPath();
    EXPECT_EQ(recording, path + ".recording-" + std::to_string(getpid()));
    ASSERT_EQ(stat(recording.c_str(), &status), 0);
    const std::string written = "HULVANE DEMO\nformat 1\ngame 1.2.3\nseed 4294967295\n";
    // The size comes from the system, so a record still waiting in a buffer of the program would
    // not be counted: 49 bytes of header and one record must be there already.
    EXPECT_EQ(static_cast<size_t>(status.st_size), written.size() + KROWBInputRecord::kEncodedSize);
    EXPECT_NE(stat(path.c_str(), &status), 0) << "in place before it ends";
    ASSERT_TRUE(writer->writeRecord(turn, error));

    KROWBDemo demo;
    std::string complaint;
    // Loaded while the writer is still open. Without an end record the load succeeds all the same,
    // and only cutShort tells the difference.
    ASSERT_TRUE(KROWBDemoReader::load(recording, kVersion, demo, complaint)) << complaint;
    EXPECT_TRUE(demo.cutShort);
    ASSERT_EQ(demo.records.size(), 2u);
    EXPECT_TRUE(demo.records[0] == up);
    EXPECT_TRUE(demo.records[1] == turn);

    ASSERT_TRUE(writer->finish(error)) << error;
    // Loads into the same demo object as before, so cutShort must be reset and the records
    // replaced: appending would give 4 instead of 2.
    ASSERT_TRUE(KROWBDemoReader::load(path, kVersion, demo, complaint)) << complaint;
    EXPECT_FALSE(demo.cutShort);
    EXPECT_EQ(demo.seed, 4294967295u);
    EXPECT_EQ(demo.gameVersion, kVersion);
    EXPECT_EQ(demo.records.size(), 2u);
    EXPECT_NE(stat(recording.c_str(), &status), 0) << "the recording is the demo now";
    // Finished, it takes nothing more and has nothing more to say.
    EXPECT_TRUE(writer->finish(error));
    EXPECT_FALSE(writer->writeRecord(up, error));
    // False with an empty error means that the writer has stopped and there is nothing to report.
    EXPECT_EQ(error, "");
}

TEST(KROWBDemoWriter, SaysWhenTheFileCannotBeWrittenAndLeavesNothingBehind) {
    DemoFolder folder;
    auto writer = std::make_shared<KROWBDemoWriter>();
    std::string error;
    const std::string nowhere = folder.path + "/no/such/folder/run.demo";
    EXPECT_FALSE(writer->open(nowhere, kVersion, 1, error));
    // The complaint names the path asked for, not the recording name beside it.
    EXPECT_EQ(error, "cannot write the demo " + nowhere + ": No such file or directory");
    EXPECT_FALSE(writer->writeRecord(KROWBInputRecord(), error));
    // A full disk: the header does not go, and nothing is left, empty or not.
    {
        // Ten bytes are fewer than the 13 of the header's first line. The block keeps the limiter
        // alive for this open alone.
        FileSizeLimit full(10);
        EXPECT_FALSE(writer->open(folder.path + "/run.demo", kVersion, 1, error));
    }
    EXPECT_EQ(error, "cannot write the demo " + folder.path + "/run.demo: File too large");
    // Neither the demo's name nor a recording file may remain.
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

// Whatever is at the name and is not a demo stays as it is, with one line.
TEST(KROWBDemoWriter, NeverReplacesAFileThatIsNotADemo) {
    DemoFolder folder;
    const std::string picture = folder.write("picture", "\x89PNG\r\n\x1a\n and more");
    const std::string empty = folder.write("empty", "");
    // The first line without its newline, 12 bytes of 13. The reader would call such a file cut
    // short, but the writer wants the whole line before it replaces anything.
    const std::string almost = folder.write("almost", "HULVANE DEMO");
    // The target starts as a demo does, so the link to it is refused for being a link and not for
    // what it leads to.
    const std::string target = folder.write("target.demo", header() + end(0));
    const std::string link = folder.path + "/link.demo";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    const std::string fifo = folder.path + "/fifo";
    // Opening a fifo to read normally waits for someone to write, so a writer that looked inside
    // this way would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A newline in a name would split the complaint in two; the expected text shows it as \x0a.
    const std::string shown = folder.path + "/new\nline";
    folder.write("new\nline", "text");
    struct Case {
        std::string path;
        std::string error;
    };
    const std::vector<Case> cases = {
        {picture, picture + " is not a demo; it is not replaced"},
        {empty, empty + " is not a demo; it is not replaced"},
        {almost, almost + " is not a demo; it is not replaced"},
        {link, link + " is a symbolic link, not a demo; it is not replaced"},
        {fifo, fifo + " is not a demo; it is not replaced"},
        {folder.path, folder.path + " is not a demo; it is not replaced"},
        {shown, folder.path + "/new\\x0aline is not a demo; it is not replaced"},
    };
    // Taken once all the fixtures exist, so any difference afterwards, such as a leftover
    // recording file, comes from the writers.
    std::vector<std::string> before = folder.names();
    for (const Case& testCase : cases) {
        auto writer = std::make_shared<KROWBDemoWriter>();
        std::string error;
        EXPECT_FALSE(writer->open(testCase.path, kVersion, 1, error)) << testCase.path;
        EXPECT_EQ(error, testCase.error);
    }
    EXPECT_EQ(folder.names(), before) << "nothing made beside them";
    EXPECT_EQ(folder.read("picture"), "\x89PNG\r\n\x1a\n and more");
    // Read under its own name, to show that nothing was written through the link.
    EXPECT_EQ(folder.read("target.demo"), header() + end(0));
}

// A demo at the name is replaced, and only when the new one is whole: a
// longer old one leaves no byte of its own behind, and its mode stays.
TEST(KROWBDemoWriter, ReplacesAnOldDemoOnlyWhenTheNewOneEnds) {
    DemoFolder folder;
    std::string old = header();
    // The frame number serves as the motion, so the 50 old records all differ and the old file is
    // far longer than the one-frame demo that replaces it.
    for (int frame = 0; frame < 50; ++frame) old += record(KROWBInputRecord::kUpKey, frame);
    old += end(50);
    const std::string path = folder.write("run.demo", old);
    // Under the usual umask a new file gets 0644, so finding 0600 at the end shows that the old
    // mode was carried over.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    auto writer = std::make_shared<KROWBDemoWriter>();
    std::string error;
    ASSERT_TRUE(writer->open(path, kVersion, 9, error)) << error;
    ASSERT_TRUE(writer->writeRecord(KROWBInputRecord(), error));
    EXPECT_EQ(folder.read("run.demo"), old) << "the old demo stays while the new one records";
    ASSERT_TRUE(writer->finish(error)) << error;
    EXPECT_EQ(folder.read("run.demo"), "HULVANE DEMO\nformat 1\ngame 1.2.3\nseed 9\n" + record(0, 0) + end(1));
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask drops the file type and leaves the permission bits.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"run.demo"});
}

// The reader's bound is the writer's: a recording left running for ever
// stops with one line, finished, and the demo it leaves plays.
TEST(KROWBDemoWriter, StopsAtTheMostADemoHoldsAndLeavesADemoThatPlays) {
    DemoFolder folder;
    const std::string path = folder.path + "/long.demo";
    auto writer = std::make_shared<KROWBDemoWriter>();
    std::string error;
    ASSERT_TRUE(writer->open(path, kVersion, 3, error)) << error;
    // header() writes seed 42 and this demo has seed 3, one digit fewer: 41 - 2 + 1 = 40 bytes.
    const size_t headerBytes = header("1", kVersion).size() - std::string("42").size() + std::string("3").size();
    // The whole records that fit after the header, less one: the last place is kept for the end
    // record, without which the demo would read as cut short.
    const uint32_t fitting = uint32_t((KROWBDemo::kMaxBytes - headerBytes) / KROWBInputRecord::kEncodedSize - 1);
    KROWBInputRecord walk;
    walk.keys = KROWBInputRecord::kUpKey;
    // Counts only accepted records; the first refusal ends the loop and leaves its reason in
    // error.
    uint32_t written = 0;
    while (writer->writeRecord(walk, error)) ++written;
    EXPECT_EQ(written, fitting);
    EXPECT_EQ(error, "the demo " + path + " holds the most a demo may (16 MiB): recording stopped after " +
                         std::to_string(fitting) + " frames");
    // The limit is told once: later calls are refused with an empty error.
    EXPECT_FALSE(writer->writeRecord(walk, error));
    EXPECT_EQ(error, "");
    KROWBDemo demo;
    std::string complaint;
    // The test never calls finish, so finding the demo under its final name, with its end, shows
    // that the writer finished it on reaching the limit.
    ASSERT_TRUE(KROWBDemoReader::load(path, kVersion, demo, complaint)) << complaint;
    EXPECT_FALSE(demo.cutShort);
    EXPECT_EQ(demo.records.size(), fitting);
}

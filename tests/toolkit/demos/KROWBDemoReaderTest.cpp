// Tests of the demo reader: hostile files refused, written demos read back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "KROWBDemoReader.h"
#include "KROWBDemoWriter.h"

namespace {

const std::string kVersion = "1.2.3";

class DemoFolder {
public:
    std::string path;
    DemoFolder() {
        char pattern[] = "/tmp/hulvane-demo-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~DemoFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::string file = path + "/" + name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
};

std::string header(const std::string& format = "1", const std::string& game = kVersion) {
    return "HULVANE DEMO\nformat " + format + "\ngame " + game + "\nseed 42\n";
}

std::string record(uint8_t keys, int32_t motion) {
    KROWBInputRecord value;
    value.keys = keys;
    value.mouseMotionX = motion;
    unsigned char bytes[KROWBInputRecord::kEncodedSize];
    value.encode(bytes);
    return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

std::string end(int32_t count) { return record(KROWBDemo::kEndKeys, count); }

}  // namespace

// Every way a file can fail to be a demo this game replays, each with the
// one line that says so.
TEST(KROWBDemoReader, RefusesEveryHostileFileWithOneLineNamingItAndTheRecord) {
    DemoFolder folder;
    const std::string two = record(KROWBInputRecord::kUpKey, -12) + record(0, 400);
    struct Case {
        std::string name;
        std::string bytes;
        std::string complaint;  // with FILE for the path
    };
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
        {"after-end", header() + two + end(2) + record(0, 0), "the demo FILE goes on after its end"},
    };
    for (const Case& testCase : cases) {
        std::string path = folder.write(testCase.name, testCase.bytes);
        std::string expected = testCase.complaint;
        expected.replace(expected.find("FILE"), 4, path);
        KROWBDemo demo;
        std::string complaint;
        EXPECT_FALSE(KROWBDemoReader::load(path, kVersion, demo, complaint)) << testCase.name;
        EXPECT_EQ(complaint, expected) << testCase.name;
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
    const std::vector<Case> cases = {
        {folder.path + "/missing", "cannot read the demo " + folder.path + "/missing"},
        {folder.path, "cannot read the demo " + folder.path},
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
    KROWBInputRecord up;
    up.keys = KROWBInputRecord::kUpKey | KROWBInputRecord::kShootKey;
    up.mouseMotionX = -399;
    KROWBInputRecord turn;
    turn.keys = KROWBInputRecord::kLeftKey | KROWBInputRecord::kRightKey | KROWBInputRecord::kDownKey;
    turn.mouseMotionX = 400;
    auto writer = std::make_shared<KROWBDemoWriter>();
    ASSERT_TRUE(writer->open(path, kVersion, 4294967295u));
    ASSERT_TRUE(writer->writeRecord(up));
    struct stat status;
    // On the disk the moment it is written: a kill loses none of it.
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    const std::string written = "HULVANE DEMO\nformat 1\ngame 1.2.3\nseed 4294967295\n";
    EXPECT_EQ(static_cast<size_t>(status.st_size), written.size() + KROWBInputRecord::kEncodedSize);
    ASSERT_TRUE(writer->writeRecord(turn));

    KROWBDemo demo;
    std::string complaint;
    ASSERT_TRUE(KROWBDemoReader::load(path, kVersion, demo, complaint)) << complaint;
    EXPECT_TRUE(demo.cutShort);
    ASSERT_EQ(demo.records.size(), 2u);
    EXPECT_TRUE(demo.records[0] == up);
    EXPECT_TRUE(demo.records[1] == turn);

    ASSERT_TRUE(writer->finish());
    ASSERT_TRUE(KROWBDemoReader::load(path, kVersion, demo, complaint)) << complaint;
    EXPECT_FALSE(demo.cutShort);
    EXPECT_EQ(demo.seed, 4294967295u);
    EXPECT_EQ(demo.gameVersion, kVersion);
    EXPECT_EQ(demo.records.size(), 2u);
}

TEST(KROWBDemoWriter, SaysWhenTheFileCannotBeWritten) {
    DemoFolder folder;
    auto writer = std::make_shared<KROWBDemoWriter>();
    EXPECT_FALSE(writer->open(folder.path + "/no/such/folder/run.demo", kVersion, 1));
    EXPECT_FALSE(writer->open(folder.path, kVersion, 1));
    // A full disk: the file opens, the header does not go, and no record after it.
    EXPECT_FALSE(writer->open("/dev/full", kVersion, 1));
    EXPECT_FALSE(writer->writeRecord(KROWBInputRecord()));
}

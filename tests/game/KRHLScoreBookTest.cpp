// Tests of the score book: its file, its folder and bad files moved aside.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KRHLScoreBook.h"
#include "KRHLScoreTable.h"
#include "TestFolder.h"
#include "WholeFile.h"

namespace {

// Runs the score book on real files below a fresh test folder and compares what it returns, what
// it leaves on disk and what it says on its error stream. A test makes the state it needs at the
// path, lets a book load or record, then reads the folder back with its own helpers. Failures that
// need another user, a spoiled file system or a sudden kill are played in child processes, which
// report to the test through their output or a pipe. The scores are chosen so that the right table
// can be worked out without asking the book.
const std::string kVersion = std::string(KRHLScoreTable::kVersionLine) + "\n";
// One fixed time for the records here, so that the expected file text can be spelled out to the
// byte and entries differ by score alone.
const char* kWhen = "2026-12-21T22:00:00Z";

std::vector<int32_t> scoresOf(const KRHLScoreTable& table) {
    std::vector<int32_t> scores;
    for (const auto& entry : table.entries) scores.push_back(entry.score);
    return scores;
}

// The ten best of the scores, best first.
std::vector<int32_t> tenBest(std::vector<int32_t> scores) {
    // The list came by value, so sorting it leaves the caller's order alone. This is the tests'
    // own reckoning of the right table, made without the book's code.
    std::sort(scores.begin(), scores.end(), std::greater<int32_t>());
    // Without the size check a short list would be padded with zeros up to the capacity, and would
    // no longer match a table that is not yet full.
    if (scores.size() > KRHLScoreTable::kCapacity) scores.resize(KRHLScoreTable::kCapacity);
    return scores;
}

// Gives a test a folder that stands for the data home. The hulvane folder inside it is not made
// here, because whether it exists, and as what, is part of what the tests vary.
class KRHLScoreBookFiles : public ::testing::Test {
protected:
    std::string folder;  // stands for the data home
    std::string path;    // its hulvane/scores

    void SetUp() override {
        folder = freshTestFolder("scores");
        path = folder + "/hulvane/scores";
    }
    void TearDown() override {
        std::string command = "rm -rf '" + folder + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }

    std::vector<std::string> namesInFolder(const std::string& where) const {
        std::vector<std::string> names;
        DIR* directory = opendir(where.c_str());
        // A folder that is missing or cannot be opened gives an empty list, so an empty answer
        // means either that or a folder with nothing in it.
        if (!directory) return names;
        while (dirent* entry = readdir(directory)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(directory);
        // readdir promises no order; sorted names can be compared with a written list.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> asideNames() const {
        std::vector<std::string> aside;
        for (const auto& name : namesInFolder(folder + "/hulvane")) {
            // Searching backwards from position 0 can match at the start alone, so this is a test
            // for the prefix.
            if (name.rfind("scores.bad-", 0) == 0) aside.push_back(name);
        }
        return aside;
    }
    // Writes a table of the scores, as the game would have.
    void storeScores(const std::vector<int32_t>& scores) {
        std::ostringstream errors;
        KRHLScoreBook book(path, errors);
        for (int32_t score : scores) {
            int rank = 0;
            book.record({score, kWhen}, rank);
        }
        // A failed ASSERT leaves this helper but not the test that called it; the test would run
        // on with whatever was stored.
        ASSERT_EQ(errors.str(), "");
    }
};

}  // namespace

TEST_F(KRHLScoreBookFiles, DefaultPathFollowsTheDataHome) {
    // The variable stays set for the rest of the process. The other tests here do not depend on
    // it, since they hand the book its path.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    EXPECT_EQ(KRHLScoreBook::defaultPath(), path);
}

TEST_F(KRHLScoreBookFiles, FirstRecordMakesTheFolderAndTheTable) {
    std::ostringstream errors;
    KRHLScoreBook book(path, errors);
    EXPECT_TRUE(book.load().entries.empty()) << "no file yet";
    EXPECT_TRUE(namesInFolder(folder).empty()) << "showing the table makes nothing";
    // A table of ten has no rank 99, so a rank of 0 afterwards shows that record set it. Ranks
    // count from 0, the best.
    int rank = 99;
    KRHLScoreTable table = book.record({1200, kWhen}, rank);
    EXPECT_EQ(rank, 0);
    EXPECT_EQ(scoresOf(table), std::vector<int32_t>{1200});
    EXPECT_EQ(readWhole(path), kVersion + "1200 " + kWhen + "\n");
    EXPECT_EQ(scoresOf(book.load()), std::vector<int32_t>{1200});
    EXPECT_EQ(namesInFolder(folder + "/hulvane"), (std::vector<std::string>{"scores", "scores.lock"}))
        << "nothing but the table and its lock file is left";
    struct stat status;
    ASSERT_EQ(stat((folder + "/hulvane").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(errors.str(), "");
}

// A replay's or a tool's book: its own table from empty, in memory, with the
// player's table, a bad file or no folder at all left exactly as they are.
TEST_F(KRHLScoreBookFiles, KeptForThisRunOnlyItTouchesNoFile) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no folder
    } cases[] = {
        {"no folder", nullptr},
        {"the player's table", "hulvane scores 1\n900 2026-12-21T22:00:00Z\n"},
        {"a bad file", "not a table\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left, so that the first case really meets no folder and the
        // others hold just the file they write.
        ASSERT_EQ(system(("rm -rf '" + folder + "/hulvane'").c_str()), 0);
        if (c.file) {
            ASSERT_EQ(system(("mkdir '" + folder + "/hulvane'").c_str()), 0);
            std::ofstream(path) << c.file;
        }
        std::ostringstream errors;
        KRHLScoreBook book(path, errors);
        book.keepThisRunOnly();
        EXPECT_TRUE(book.load().entries.empty());
        int rank = 99;
        book.record({300, kWhen}, rank);
        EXPECT_EQ(rank, 0);
        // 500 beats the 300 recorded before and takes rank 0, leaving 300 second. Had the player's
        // table been read, its 900 would stand first and both ranks would be off.
        KRHLScoreTable table = book.record({500, kWhen}, rank);
        EXPECT_EQ(rank, 0);
        EXPECT_EQ(scoresOf(table), (std::vector<int32_t>{500, 300})) << "the run's games, and only those";
        EXPECT_EQ(scoresOf(book.load()), (std::vector<int32_t>{500, 300}));
        // A score of 0 gets no place even though the table has room for it, which is told by the
        // special rank.
        book.record({0, kWhen}, rank);
        EXPECT_EQ(rank, KRHLScoreTable::kNotEntered);
        if (c.file) {
            EXPECT_EQ(readWhole(path), c.file);
            EXPECT_EQ(namesInFolder(folder + "/hulvane"), std::vector<std::string>{"scores"});
        } else {
            EXPECT_TRUE(namesInFolder(folder).empty());
        }
        EXPECT_EQ(errors.str(), "");
    }
}

TEST_F(KRHLScoreBookFiles, ABadFileIsMovedAsideUntouchedAndTheTableStartsAfresh) {
    struct Case {
        const char* name;
        std::string content;
        const char* fault;
    };
    std::string ten;
    // Ten entry lines, to which the last case adds an eleventh, one more than the table may hold.
    for (int i = 0; i < 10; ++i) ten += std::to_string(1000 + i) + " " + kWhen + "\n";
    // The garbage is built with its length of 10 because it ends in zero bytes, where a plain C
    // string would stop. Its first byte stands in a literal of its own, as the E after it is a hex
    // digit and would be taken into the escape. The huge case is a single byte over the limit.
    const std::vector<Case> cases = {
        {"empty", "", "is not a score table"},
        {"wrong version", "hulvane scores 7\n500 2026-12-21T22:00:00Z\n", "is not a score table"},
        {"garbage",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "is not a score table"},
        {"huge", std::string(KRHLScoreTable::kMaxTextBytes + 1, '\n'), "is too large"},
        {"eleven entries", kVersion + ten + "1 " + kWhen + "\n", "is not a score table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(system(("rm -rf '" + folder + "/hulvane' && mkdir '" + folder + "/hulvane'").c_str()), 0);
        writeWhole(path, c.content);
        // The first round meets the bad file by loading, which leaves nothing at the path, so the
        // second writes it again and meets it by recording. The file moved in the first round is
        // still there, hence one aside name and then two.
        for (bool loadFirst : {true, false}) {
            if (!loadFirst) writeWhole(path, c.content);
            std::ostringstream errors;
            KRHLScoreBook book(path, errors);
            int rank = 99;
            KRHLScoreTable table = loadFirst ? book.load() : book.record({70, kWhen}, rank);
            // Moved twice within a second, the second goes by another name.
            std::vector<std::string> aside = asideNames();
            ASSERT_EQ(aside.size(), loadFirst ? 1u : 2u) << "never written over";
            for (const auto& name : aside) EXPECT_EQ(readWhole(folder + "/hulvane/" + name), c.content);
            // The name it was moved to depends on the clock, so just the text before it is
            // compared; counting the newlines then shows that one line was said and no more.
            std::string line = "hulvane: the scores file " + path + " " + c.fault + "; moved aside to ";
            std::string said = errors.str();
            EXPECT_EQ(said.substr(0, line.size()), line);
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            if (loadFirst) {
                EXPECT_TRUE(table.entries.empty());
                EXPECT_NE(access(path.c_str(), F_OK), 0) << "the bad file is gone from its place";
            } else {
                EXPECT_EQ(rank, 0);
                // Nothing of the bad file is carried over: 70 is first and alone in the new table.
                EXPECT_EQ(readWhole(path), kVersion + "70 " + kWhen + "\n");
            }
        }
    }
}

TEST_F(KRHLScoreBookFiles, AFileWhereTheFolderGoesLeavesItAndThePlayGoesOn) {
    // A regular file takes the name the folder needs, so the folder cannot be made. Loading passes
    // over this in silence; the word comes when there is a score to keep.
    writeWhole(folder + "/hulvane", "not a folder");
    std::ostringstream errors;
    KRHLScoreBook book(path, errors);
    EXPECT_TRUE(book.load().entries.empty());
    EXPECT_EQ(errors.str(), "") << "showing nothing needs no word";
    int rank = 99;
    KRHLScoreTable table = book.record({300, kWhen}, rank);
    EXPECT_EQ(rank, 0) << "the game's own score is still shown";
    EXPECT_EQ(scoresOf(table), std::vector<int32_t>{300});
    EXPECT_EQ(errors.str(),
              "hulvane: cannot keep the scores: cannot make the folder " + folder + "/hulvane: Not a directory\n");
    EXPECT_EQ(readWhole(folder + "/hulvane"), "not a folder");
}

namespace {

// Runs the body in a child with a mount namespace of its own, on a small
// tmpfs mounted over `where`, which no other process sees; the child prints
// "skip" when it may not mount (not root, or no namespaces here).
ChildOutcome onSmallTmpfs(const std::string& where, const std::function<void()>& body) {
    return runInChild([&] {
        // The order matters. The child first gets its own mount namespace, then marks every mount
        // in it private, since a shared one would pass the new tmpfs on to the parent's namespace.
        // Then it mounts. The 64k size lets a test fill the file system quickly.
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
            printf("skip");
            return;
        }
        body();
    });
}

}  // namespace

TEST_F(KRHLScoreBookFiles, AReadOnlyOrFullFileSystemKeepsTheOldTable) {
    struct Case {
        const char* name;
        const char* reason;
        // Called in the child with the mounted folder once a table is stored, so there is an old
        // table to lose.
        std::function<void(const std::string&)> spoil;
    };
    // The two faults strike at different steps. On the read-only system the lock file cannot be
    // opened, so the reason names scores.lock; on the full one the lock opens and writing
    // scores.new fails.
    const std::vector<Case> cases = {
        {"read-only", "cannot open",
         [](const std::string& where) { mount("tmpfs", where.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"); }},
        {"full", "cannot write",
         [](const std::string& where) {
             FILE* filler = fopen((where + "/filler").c_str(), "wb");
             std::vector<char> block(4096, 'x');
             // The flush sends each block on to the file system at once, so that the lack of space
             // shows here and ends the loop instead of hiding in the stdio buffer.
             while (filler && fwrite(block.data(), 1, block.size(), filler) == block.size() && fflush(filler) == 0) {
             }
             if (filler) fclose(filler);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChildOutcome outcome = onSmallTmpfs(folder, [&] {
            std::ostringstream errors;
            KRHLScoreBook book(path, errors);
            int rank = 0;
            book.record({500, kWhen}, rank);
            book.record({400, kWhen}, rank);
            std::string before = readWhole(path);
            c.spoil(folder);
            KRHLScoreTable table = book.record({900, kWhen}, rank);
            // A failed expectation in the child would not be counted by the parent, so the child
            // prints what it found and the parent compares the text. The printed table holds 900,
            // 500 and 400 although the file still has the last two alone.
            printf("rank %d\n%s%s---\n%s", rank, errors.str().c_str(),
                   before == readWhole(path) ? "kept\n" : "changed\n", table.format().c_str());
            for (const auto& name : namesInFolder(folder + "/hulvane")) printf("file %s\n", name.c_str());
        });
        if (outcome.output == "skip") GTEST_SKIP() << "cannot mount a tmpfs here";
        // The name is a C string, so one side is made a std::string to compare the text and not
        // the pointers.
        std::string reason = std::string(c.reason) + " " + path + (c.name == std::string("full") ? ".new" : ".lock");
        EXPECT_EQ(outcome.output,
                  "rank 0\nhulvane: cannot keep the scores: " + reason + ": " +
                      (c.name == std::string("full") ? "No space left on device" : "Read-only file system") +
                      "\nkept\n---\n" + kVersion + "900 " + kWhen + "\n500 " + kWhen + "\n400 " + kWhen +
                      "\nfile scores\nfile scores.lock\n");
    }
}

namespace {

// A writer in a child process: records the scores in order, and after each
// record that returned writes its score to `done`.
pid_t startWriter(const std::string& path, const std::vector<int32_t>& scores, int done) {
    // Text still in the buffer would be copied into the child by fork, and could then come out
    // twice.
    fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        std::ostringstream errors;
        KRHLScoreBook book(path, errors);
        for (int32_t score : scores) {
            int rank = 0;
            book.record({score, kWhen}, rank);
            // The score is sent after record has returned, so one that arrives in the pipe must
            // already be in the file. A write this small to a pipe is not split, so two writers
            // can share one pipe.
            if (!errors.str().empty() || write(done, &score, sizeof score) != sizeof score) _exit(1);
        }
        // Leaves without the exit handlers and buffers inherited from the parent, and without
        // running on into the rest of the test.
        _exit(0);
    }
    return child;
}

}  // namespace

TEST_F(KRHLScoreBookFiles, KilledAtRandomMomentsOf200WritesTheTableAlwaysParsesAndKeepsWhatWasWritten) {
    std::random_device device;
    // The seed differs from run to run and is put in the trace, so that a failure can be tied to
    // its numbers; the moment of the kill still depends on the machine.
    unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Scores rise, so after the writes of 1 to n the table is n down to n - 9.
    auto tenBestUpTo = [](int32_t n) {
        std::vector<int32_t> scores(size_t(std::max(n, 0)));
        std::iota(scores.begin(), scores.end(), 1);
        return tenBest(scores);
    };
    int32_t next = 1;
    int kills = 0;
    // Each round starts a writer on the scores still to come and kills it. The next round goes on
    // from the best score found in the file, until 200 is there.
    while (next <= 200) {
        std::vector<int32_t> scores(size_t(201 - next));
        std::iota(scores.begin(), scores.end(), next);
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        pid_t writer = startWriter(path, scores, done[1]);
        // The parent must give up its own writing end, or the read loop below would never see the
        // end of the pipe and would hang.
        close(done[1]);
        usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        // The child has not been waited for yet, so its process number still belongs to it even if
        // it has already finished.
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        // Starts from what the file held before this round, in case the writer was killed before
        // it confirmed anything. Reading on to the end of the pipe leaves the last confirmed
        // score.
        int32_t confirmed = next - 1, score = 0;
        while (read(done[0], &score, sizeof score) == sizeof score) confirmed = score;
        close(done[0]);
        if (WIFSIGNALED(status)) ++kills;
        // A writer that got through its scores before the kill ends with status 0, which is as
        // good as being killed; status 1 means the book complained.
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

        KRHLScoreTable table;
        std::string text = readWhole(path);
        // Killed before the first table was in place: there is nothing to parse, and the round is
        // run again from score 1.
        if (confirmed == 0 && text.empty()) continue;
        ASSERT_TRUE(KRHLScoreTable::parse(text, table)) << "after " << confirmed << " writes:\n" << text;
        // The write under way when the kill came may or may not have landed.
        std::vector<int32_t> found = scoresOf(table);
        // With 55 confirmed, the table must hold 55 down to 46, or 56 down to 47 if the next write
        // landed too.
        ASSERT_TRUE(found == tenBestUpTo(confirmed) || found == tenBestUpTo(confirmed + 1))
            << "after " << confirmed << " confirmed writes the table holds " << testing::PrintToString(found);
        // The file decides, not the pipe: if 56 landed unconfirmed, the next round starts at 57
        // and no score is recorded twice.
        next = found.empty() ? 1 : found.front() + 1;
    }
    EXPECT_EQ(scoresOf(KRHLScoreBook(path, std::cerr).load()), tenBestUpTo(200));
    EXPECT_TRUE(asideNames().empty());
    std::cout << "kill -9 came " << kills << " times during the 200 writes\n";
}

TEST_F(KRHLScoreBookFiles, TwoGamesRecording200ScoresEachAtOnceKeepTheTrueTenBest) {
    std::random_device device;
    unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::vector<int32_t> all(400);
    std::iota(all.begin(), all.end(), 0);
    // Shuffling spreads the high scores over both writers. If one wrote a table it had read before
    // the other's last write, a score would be lost, and the ten best, 399 down to 390, would
    // likely show the gap.
    std::shuffle(all.begin(), all.end(), std::mt19937(seed));
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    pid_t first = startWriter(path, std::vector<int32_t>(all.begin(), all.begin() + 200), done[1]);
    pid_t second = startWriter(path, std::vector<int32_t>(all.begin() + 200, all.end()), done[1]);
    close(done[1]);
    int32_t score = 0;
    int confirmed = 0;
    while (read(done[0], &score, sizeof score) == sizeof score) ++confirmed;
    close(done[0]);
    for (pid_t writer : {first, second}) {
        int status = 0;
        waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(confirmed, 400);
    std::ostringstream errors;
    EXPECT_EQ(scoresOf(KRHLScoreBook(path, errors).load()), tenBest(all));
    EXPECT_EQ(errors.str(), "");
}

// The mode the player gave the table is the player's: a private table stays
// private, and one made read-only is not written at all, with one line,
// while the game goes on with its own score shown.
TEST_F(KRHLScoreBookFiles, TheTableKeepsItsModeAndAReadOnlyTableIsNotWritten) {
    storeScores({500});
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    std::ostringstream errors;
    KRHLScoreBook book(path, errors);
    int rank = 99;
    book.record({700, kWhen}, rank);
    EXPECT_EQ(errors.str(), "");
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The wider mask takes in the set-user, set-group and sticky bits as well, so that none of
    // them may appear on the table.
    EXPECT_EQ(status.st_mode & 07777, 0600u) << "a private table stays private";
    EXPECT_EQ(scoresOf(book.load()), (std::vector<int32_t>{700, 500}));

    // Root can write to a file whatever its mode, so under root this holds only if the book goes
    // by the mode itself. Neither round changes the file, so both start from 700 and 500 and find
    // 900 first.
    for (mode_t readOnly : {mode_t(0400), mode_t(0444)}) {
        SCOPED_TRACE(readOnly);
        const std::string before = readWhole(path);
        ASSERT_EQ(chmod(path.c_str(), readOnly), 0);
        std::ostringstream said;
        KRHLScoreBook readOnlyBook(path, said);
        KRHLScoreTable table = readOnlyBook.record({900, kWhen}, rank);
        EXPECT_EQ(rank, 0) << "the game's own score is still shown";
        EXPECT_EQ(scoresOf(table), (std::vector<int32_t>{900, 700, 500}));
        EXPECT_EQ(said.str(), "hulvane: the scores file " + path + " is read-only; the table is not written\n");
        EXPECT_EQ(readWhole(path), before);
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, readOnly);
    }
    // Read-only and not a table: it is not moved aside either.
    writeWhole(path, "not a table");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    std::ostringstream said;
    KRHLScoreBook badBook(path, said);
    EXPECT_TRUE(badBook.load().entries.empty());
    badBook.record({100, kWhen}, rank);
    EXPECT_EQ(readWhole(path), "not a table");
    EXPECT_TRUE(asideNames().empty());
}

// A bad table that cannot be moved aside (every name for it taken) is never
// written over: it stays for the player to look at, with one line.
TEST_F(KRHLScoreBookFiles, ABadTableThatCannotBeMovedAsideIsNotWrittenOver) {
    storeScores({500});
    writeWhole(path, "not a table");
    // Every aside name of the next minute, each a link to one file.
    const std::string taken = folder + "/taken";
    writeWhole(taken, "taken");
    const time_t now = time(nullptr);
    // A name is taken from the second, with -2 to -100 added for further tries, which makes 100
    // names a second and 6000 links for the minute. The record below has to come within that
    // minute to find its names taken.
    for (time_t second = now; second < now + 60; ++second) {
        struct tm parts;
        gmtime_r(&second, &parts);
        char when[32];
        strftime(when, sizeof when, "%Y%m%dT%H%M%SZ", &parts);
        const std::string aside = path + ".bad-" + when;
        ASSERT_EQ(link(taken.c_str(), aside.c_str()), 0);
        for (int attempt = 2; attempt <= 100; ++attempt) {
            ASSERT_EQ(link(taken.c_str(), (aside + "-" + std::to_string(attempt)).c_str()), 0);
        }
    }
    std::ostringstream errors;
    KRHLScoreBook book(path, errors);
    int rank = 99;
    KRHLScoreTable table = book.record({900, kWhen}, rank);
    EXPECT_EQ(rank, 0);
    // The bad file counts as an empty table, so 900 stands alone; the 500 stored earlier was
    // overwritten by the bad text.
    EXPECT_EQ(scoresOf(table), std::vector<int32_t>{900});
    EXPECT_EQ(errors.str(), "hulvane: the scores file " + path + " is not a score table, and cannot move aside " +
                                path + ": File exists\n");
    EXPECT_EQ(readWhole(path), "not a table");
}

// A table another user owns, which this player may read but not write: as
// the game meets it when started by another user than the table's owner.
TEST_F(KRHLScoreBookFiles, ATableThisUserMayNotWriteIsNotWritten) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user: run as root to switch to one";
    storeScores({500});
    const std::string before = readWhole(path);
    // With this mode the owner may write and others may just read. The file is therefore not
    // read-only by its mode alone, and the book has to find out what this user may do.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    // The folder is the second user's, so that its lock can be taken.
    const uid_t other = 65534;
    ASSERT_EQ(chown((folder + "/hulvane").c_str(), other, other), 0);
    ASSERT_EQ(chown(folder.c_str(), other, other), 0);
    ChildOutcome outcome = runInChild([&] {
        // The group goes first, because after setuid the process is no longer root and may not
        // change it. Status 3 tells the parent that the switch failed, apart from anything the
        // book did.
        if (setgid(other) != 0 || setuid(other) != 0) _exit(3);
        std::ostringstream errors;
        KRHLScoreBook book(path, errors);
        int rank = 99;
        book.record({900, kWhen}, rank);
        printf("rank %d\n%s", rank, errors.str().c_str());
    });
    ASSERT_TRUE(outcome.exited && outcome.exitStatus == 0) << outcome.exitStatus;
    EXPECT_EQ(outcome.output, "rank 0\nhulvane: the scores file " + path + " is read-only; the table is not written\n");
    EXPECT_EQ(readWhole(path), before);
}

// Whatever is at "scores.new" is not written through: a link placed there
// is refused with one line, its target and the table stay as they were.
TEST_F(KRHLScoreBookFiles, ALinkWhereTheNewTableGoesIsRefused) {
    storeScores({500});
    const std::string before = readWhole(path);
    const std::string target = folder + "/target";
    writeWhole(target, "the link's target");
    // The first link leads to a file that writing through it would change, the second to nothing,
    // where writing through it would make a file.
    for (const std::string& pointsTo : {target, folder + "/nothing-yet"}) {
        SCOPED_TRACE(pointsTo);
        ASSERT_EQ(symlink(pointsTo.c_str(), (path + ".new").c_str()), 0);
        std::ostringstream errors;
        KRHLScoreBook book(path, errors);
        int rank = 99;
        KRHLScoreTable table = book.record({900, kWhen}, rank);
        EXPECT_EQ(rank, 0);
        EXPECT_EQ(errors.str(),
                  "hulvane: cannot keep the scores: cannot write " + path + ".new: a symbolic link is in its place\n");
        EXPECT_EQ(readWhole(path), before);
        struct stat status;
        // lstat looks at the name itself; stat would follow a link and report its target as a
        // regular file.
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode)) << "the table is no link";
        // The link has to go before the next round, as symlink fails on a name that is taken.
        ASSERT_EQ(unlink((path + ".new").c_str()), 0);
    }
    EXPECT_EQ(readWhole(target), "the link's target");
    EXPECT_NE(access((folder + "/nothing-yet").c_str(), F_OK), 0) << "nothing made through a dangling link";
    // A regular file left there by a game that was killed is no obstacle.
    writeWhole(path + ".new", "half a table");
    std::ostringstream errors;
    KRHLScoreBook book(path, errors);
    int rank = 99;
    book.record({900, kWhen}, rank);
    EXPECT_EQ(errors.str(), "");
    // The refused rounds stored nothing, so there is one 900 beside the old 500, and the leftover
    // half table has no part in it.
    EXPECT_EQ(scoresOf(book.load()), (std::vector<int32_t>{900, 500}));
}

// Something that is no file where the table goes: the line says why it
// cannot be read, and it is moved aside as it is.
TEST_F(KRHLScoreBookFiles, WhatCannotBeReadIsMovedAsideWithTheReason) {
    ASSERT_EQ(mkdir((folder + "/hulvane").c_str(), 0700), 0);
    // A folder takes the table's own name: it is there, but reading it as a file fails.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    std::ostringstream errors;
    KRHLScoreBook book(path, errors);
    int rank = 99;
    book.record({300, kWhen}, rank);
    const std::string line = "hulvane: the scores file " + path + " cannot be read: Is a directory; moved aside to ";
    EXPECT_EQ(errors.str().substr(0, line.size()), line);
    // Must hold before the first name is used below, which would not exist in an empty list.
    ASSERT_EQ(asideNames().size(), 1u);
    struct stat status;
    ASSERT_EQ(stat((folder + "/hulvane/" + asideNames()[0]).c_str(), &status), 0);
    // What was moved is still a folder, so it was renamed as it stood and not copied as text.
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(scoresOf(book.load()), std::vector<int32_t>{300});
}

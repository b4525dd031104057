// Tests of the standard streams reopened on /dev/null.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>

#include "ChildProcess.h"
#include "KROWBStandardStreams.h"

namespace {

// What each of descriptors 0 to 2 is after the call, in a child that closed
// the given ones first: "null" for /dev/null, "kept" for what it was before,
// then the number the next opened file gets. The report goes through a copy
// of standard output that no closing touches.
std::string afterClosing(const std::set<int>& closed) {
    ChildOutcome outcome = runInChild([&] {
        int report = fcntl(STDOUT_FILENO, F_DUPFD, 10);
        struct stat before[3];
        for (int descriptor = 0; descriptor <= 2; ++descriptor) {
            fstat(descriptor, &before[descriptor]);
        }
        for (int descriptor : closed) {
            close(descriptor);
        }
        KROWBStandardStreams::ensureOpen();
        struct stat null;
        stat("/dev/null", &null);
        std::string text;
        for (int descriptor = 0; descriptor <= 2; ++descriptor) {
            struct stat now;
            if (fstat(descriptor, &now) != 0) {
                text += std::to_string(descriptor) + ":closed ";
            } else if (now.st_dev == before[descriptor].st_dev && now.st_ino == before[descriptor].st_ino &&
                       !closed.count(descriptor)) {
                text += std::to_string(descriptor) + ":kept ";
            } else if (S_ISCHR(now.st_mode) && now.st_rdev == null.st_rdev) {
                text += std::to_string(descriptor) + ":null ";
            } else {
                text += std::to_string(descriptor) + ":other ";
            }
        }
        int next = open("/dev/null", O_RDONLY);
        text += "next>2:" + std::string(next > 2 ? "yes" : "no") + "\n";
        dprintf(report, "%s", text.c_str());
    });
    EXPECT_TRUE(outcome.exited);
    return outcome.output;
}

}  // namespace

TEST(KROWBStandardStreams, ClosedStandardDescriptorsGetDevNullAndOpenOnesStay) {
    struct Case {
        std::set<int> closed;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "0:kept 1:kept 2:kept next>2:yes\n"},
        {{0, 1}, "0:null 1:null 2:kept next>2:yes\n"},  // the game started with <&- >&-
        {{1}, "0:kept 1:null 2:kept next>2:yes\n"},
        {{0, 1, 2}, "0:null 1:null 2:null next>2:yes\n"},
        {{2}, "0:kept 1:kept 2:null next>2:yes\n"},
        {{0, 2}, "0:null 1:kept 2:null next>2:yes\n"},
    };
    for (const Case& c : cases) {
        std::string closedText;
        for (int descriptor : c.closed) {
            closedText += std::to_string(descriptor) + " ";
        }
        EXPECT_EQ(afterClosing(c.closed), c.expected) << "closed: " << closedText;
    }
}

TEST(KROWBStandardStreams, WithoutRoomForDevNullTheProcessEndsWithTheReason) {
    EXPECT_ABORTS_WITH_OUTPUT(
        {
            close(STDIN_FILENO);
            struct rlimit limit;
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = 0;  // no new descriptor at all
            setrlimit(RLIMIT_NOFILE, &limit);
            KROWBStandardStreams::ensureOpen();
        },
        "cannot open /dev/null for the closed standard stream 0\n");
}

// What a library prints during the work, through the C stream or straight to
// the descriptor, is gone; standard error is the same file again after, and
// no descriptor is left behind.
TEST(KROWBStandardStreams, ErrorsSilencedOnlyDuringTheWork) {
    ChildOutcome outcome = runInChild([] {
        dup2(STDOUT_FILENO, STDERR_FILENO);
        setvbuf(stderr, nullptr, _IOFBF, 256);
        fprintf(stderr, "before\n");
        int firstFree = open("/dev/null", O_RDONLY);
        close(firstFree);
        bool ran = false;
        KROWBStandardStreams::withErrorsSilenced([&ran] {
            fprintf(stderr, "ALSA lib pcm.c: buffered, not yet flushed\n");
            if (write(STDERR_FILENO, "written straight\n", 17) != 17) _exit(3);
            ran = true;
        });
        int nowFree = open("/dev/null", O_RDONLY);
        fprintf(stderr, "after: %s\n", ran && nowFree == firstFree ? "ran, no descriptor left" : "wrong");
        fflush(stderr);
    });
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.output, "before\nafter: ran, no descriptor left\n");
}

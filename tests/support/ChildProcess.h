// A function run in a child process, with how it ended and what it printed.
#pragma once

#include <functional>
#include <string>

// How a function run in a child process ended, with what it wrote to
// standard output. Fatal paths print to standard output and abort; GoogleTest's
// death tests only read standard error, so they are checked with this.
struct ChildOutcome {
    bool aborted = false;  // ended by SIGABRT
    bool exited = false;   // ended by exit()
    int exitStatus = -1;   // when exited
    std::string output;    // everything written to standard output
};

// Runs the body in a child process, with standard output to a file, and
// waits. The child is the test program started again and run up to this call
// (GoogleTest's threadsafe death test), never a fork, which could inherit a
// lock another thread held. A body that returns ends the child with status 0;
// what it writes to standard error is not in the outcome. In the child the
// calls before the one it runs return an empty outcome unrun: a test that
// runs several children checks each with EXPECT, never ASSERT, so that the
// child goes on to its own.
ChildOutcome runInChild(const std::function<void()>& body);

// Called in a child whose body might block for ever: ends it with SIGALRM
// after `seconds`, whatever handler or signal mask SDL left behind, so the
// test fails instead of hanging.
void endChildAfter(unsigned seconds);

// The common assertion: the body aborts after printing exactly this text.
#define EXPECT_ABORTS_WITH_OUTPUT(body, expected)          \
    do {                                                   \
        ChildOutcome outcome_ = runInChild([&] { body; }); \
        EXPECT_TRUE(outcome_.aborted) << "did not abort";  \
        EXPECT_EQ(outcome_.output, expected);              \
    } while (0)

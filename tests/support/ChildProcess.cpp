// A function run in a child process, with how it ended and what it printed.
#include "ChildProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// The file the child's standard output goes to, named by the test program
// that starts the child: the child runs the test again from its start, and
// only the environment it inherits tells it where the output is awaited.
const char* const kOutputVariable = "HULVANE_CHILD_OUTPUT";

[[noreturn]] void runBody(const std::function<void()>& body, const std::string& outputPath) {
    fflush(stdout);
    std::cout.flush();
    int output = open(outputPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (output < 0 || dup2(output, STDOUT_FILENO) < 0) {
        perror(outputPath.c_str());
        _exit(125);
    }
    close(output);
    // Block-buffered, as when the game's output is logged to a pipe.
    setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    body();
    fflush(stdout);
    _exit(0);
}

}  // namespace

// GoogleTest's threadsafe death test starts the test program again and runs
// the test up to this call, where the child runs the body: a fork of this
// process could inherit a lock that one of SDL's threads held (the
// sanitizers' allocator has one), and wait on it for ever.
ChildOutcome runInChild(const std::function<void()>& body) {
    ChildOutcome outcome;
    const bool inChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
    std::string outputPath;
    if (inChild) {
        const char* inherited = getenv(kOutputVariable);
        outputPath = inherited ? inherited : "";
    } else {
        outputPath = testing::TempDir() + "hulvane_child_output_XXXXXX";
        int made = mkstemp(&outputPath[0]);
        if (made < 0) {
            ADD_FAILURE() << "cannot make " << outputPath;
            return outcome;
        }
        close(made);
        setenv(kOutputVariable, outputPath.c_str(), 1);
    }
    auto recordStatus = [&outcome](int status) {
        outcome.aborted = WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
        outcome.exited = WIFEXITED(status);
        outcome.exitStatus = outcome.exited ? WEXITSTATUS(status) : -1;
        return true;
    };
    // Whatever the body writes to standard error is its own: only how it
    // ended and its standard output are the outcome.
    EXPECT_EXIT(runBody(body, outputPath), recordStatus, "");
    // In the child, a call before the one it runs returns here unrun.
    if (inChild) return outcome;
    std::ifstream file(outputPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    outcome.output = bytes.str();
    unlink(outputPath.c_str());
    unsetenv(kOutputVariable);
    return outcome;
}

void endChildAfter(unsigned seconds) {
    signal(SIGALRM, SIG_DFL);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    alarm(seconds);
}

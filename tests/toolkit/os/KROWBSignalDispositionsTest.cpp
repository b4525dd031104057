// Tests of the signal dispositions given back.
#include <gtest/gtest.h>

#include <csignal>

#include "KROWBSignalDispositions.h"

namespace {

void ignoreSignal(int) {}

using Handler = void (*)(int);

Handler handlerOf(int signalNumber) {
    struct sigaction current {};
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

}  // namespace

TEST(KROWBSignalDispositions, GivesEachSignalBackItsOwnDisposition) {
    // Both alike, and each way round apart, so that a swapped or shared
    // disposition shows.
    struct Case {
        Handler interrupt;
        Handler terminate;
    };
    const Case cases[] = {
        {SIG_DFL, SIG_DFL},
        {SIG_IGN, SIG_DFL},
        {SIG_DFL, SIG_IGN},
        {SIG_IGN, SIG_IGN},
    };
    Handler savedInterrupt = signal(SIGINT, SIG_DFL);
    Handler savedTerminate = signal(SIGTERM, SIG_DFL);
    for (const Case& c : cases) {
        signal(SIGINT, c.interrupt);
        signal(SIGTERM, c.terminate);
        KROWBSignalDispositions dispositions;
        // What starting SDL does to both.
        signal(SIGINT, ignoreSignal);
        signal(SIGTERM, ignoreSignal);
        dispositions.restore();
        EXPECT_EQ(handlerOf(SIGINT), c.interrupt) << "SIGINT, case " << (&c - cases);
        EXPECT_EQ(handlerOf(SIGTERM), c.terminate) << "SIGTERM, case " << (&c - cases);
    }
    signal(SIGINT, savedInterrupt);
    signal(SIGTERM, savedTerminate);
}

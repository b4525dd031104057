// A sound that writes down every call, one line each.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "KROWBSound.h"

// A sound that writes down what it is asked to do, one line a call: "play
// PATH VOLUME PAN" with three decimals, "load PATH", "loop PATH", "stop loop",
// "mute", "unmute", "pause" and "resume". Lines of plays of one path can be picked out.
class RecordingSound : public KROWBSound {
public:
    std::vector<std::string> journal;

    void load(const char* path) override { journal.push_back(std::string("load ") + path); }
    void play(const char* path, KROWBSoundPlace place) override {
        char line[256];
        snprintf(line, sizeof line, "play %s %.3f %.3f", path, place.volume, place.pan);
        journal.push_back(line);
    }
    void startLoop(const char* path) override { journal.push_back(std::string("loop ") + path); }
    void stopLoop() override { journal.push_back("stop loop"); }
    void setMuted(bool flag) override {
        KROWBSound::setMuted(flag);
        journal.push_back(flag ? "mute" : "unmute");
    }
    void setPaused(bool flag) override { journal.push_back(flag ? "pause" : "resume"); }

    // The lines that start with the text.
    std::vector<std::string> linesStartingWith(const std::string& start) const {
        std::vector<std::string> found;
        for (const std::string& line : journal) {
            if (line.compare(0, start.size(), start) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }
};

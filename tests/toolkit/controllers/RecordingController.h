// A controller that writes every protocol call into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "KROWBController.h"
#include "KROWBIOSystem.h"
#include "KROWBRenderer.h"

// A controller that writes every protocol call into a shared journal, so a
// test can check the order in which a driver wires, starts and stops it.
class RecordingController : public KROWBController {
public:
    RecordingController(std::string name, std::vector<std::string>& journal)
        : name(std::move(name)), journal(journal) {}

    void frameStep() override { journal.push_back(name + " frameStep"); }
    void beforeStart() override { journal.push_back(name + " beforeStart delegate=" + (delegate ? "set" : "empty")); }
    void stop() override { journal.push_back(name + " stop"); }
    void setGameData(std::shared_ptr<KROWBGameData> newGameData) override {
        journal.push_back(name + " setGameData");
        KROWBController::setGameData(std::move(newGameData));
    }

    std::string name;
    std::vector<std::string>& journal;
};

// An IO system that hands out one fixed renderer, as the real one does.
class FixedRendererIOSystem : public KROWBIOSystem {
public:
    FixedRendererIOSystem() { renderer = std::make_shared<KROWBRenderer>(); }
    std::shared_ptr<KROWBRenderer> getRenderer() override { return renderer; }
};

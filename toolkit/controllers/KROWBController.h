// The toolkit's controller: the shared fields and the start, step and stop protocol.
#pragma once

#include <memory>

#include "KROController.h"

class KROWBIOSystem;
class KROWBRenderer;
class KROWBGameData;

// The toolkit's controller: the fields every controller shares and the
// wiring / start / step / finish / stop protocol its drivers rely on.
class KROWBController : public KROController {
public:
    KROWBController* delegate = nullptr;
    std::shared_ptr<KROWBIOSystem> ioSystem;
    std::shared_ptr<KROWBRenderer> renderer;
    std::shared_ptr<KROWBGameData> gameData;

    virtual void beforeStart();
    virtual void stop();
    virtual void setGameData(std::shared_ptr<KROWBGameData> newGameData);
    virtual void controllerDidFinish(KROWBController* controller);
    // Every caller passes itself; the delegate is told with this controller.
    virtual void notifyDelegateDidFinish(KROWBController* controller);

    // Takes the renderer from the IO system, so a controller always draws
    // through the renderer of its current IO system.
    void setIOSystem(std::shared_ptr<KROWBIOSystem> newIOSystem);
};

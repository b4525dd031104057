// A zombie's behaviour: face the main character, walk to it, strike within reach.
#pragma once

#include <memory>

#include "KRHLAIComponentDelegate.h"
#include "KROObject.h"
#include "KROWBAI.h"
#include "KROWBGameData.h"

// A zombie's behaviour: face the main character every frame, walk toward it
// at 1 unit per frame, and within reach stand still and tell the delegate.
class KRHLAIComponent : public KROWBAI {
public:
    // World units (1.2 map cells); a zombie at this distance or nearer strikes.
    static constexpr double attackRange = 76.8;

    // Not owned; the in-game controller outlives its zombies.
    KRHLAIComponentDelegate* delegate = nullptr;

    // Without a main character in gameData the process ends.
    void step(std::shared_ptr<KROWBGameData> gameData, std::shared_ptr<KROObject> object) override;
    virtual void walkToMainCharacter(std::shared_ptr<KROObject> mainCharacter);
};

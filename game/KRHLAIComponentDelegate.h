// What a zombie's AI tells when the zombie stands within reach of the main character.
#pragma once

class KRHLAIComponent;

// Told by a zombie's AI each frame in which the zombie stands within reach of
// the main character.
class KRHLAIComponentDelegate {
public:
    virtual void aiComponentDidReachMainCharacter(KRHLAIComponent* aiComponent);
    virtual ~KRHLAIComponentDelegate();
};

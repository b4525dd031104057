// What a zombie's AI tells when the zombie stands within reach of the main character.
#include "KRHLAIComponentDelegate.h"

void KRHLAIComponentDelegate::aiComponentDidReachMainCharacter(KRHLAIComponent*) {}

KRHLAIComponentDelegate::~KRHLAIComponentDelegate() = default;

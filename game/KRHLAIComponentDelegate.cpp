#include "KRHLAIComponentDelegate.h"

void KRHLAIComponentDelegate::aiComponentDidReachMainCharacter(KRHLAIComponent*) {}

KRHLAIComponentDelegate::~KRHLAIComponentDelegate() = default;

// The base of the behaviours filed under "AI".
#include "KROWBAI.h"

#include "KROComponentKeys.h"
#include "KROWBGameData.h"

KROWBAI::KROWBAI() { instanceIdentifier = KROComponentKeyAI; }

void KROWBAI::step(std::shared_ptr<KROWBGameData>, std::shared_ptr<KROObject>) {}

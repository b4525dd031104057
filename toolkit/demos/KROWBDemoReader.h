// The demo reader: a whole file checked before a frame of it plays.
#pragma once

#include <string>

#include "KROWBDemo.h"

// Reads a demo whole and checks all of it before the game plays a frame of
// it: a file that is not a demo this game can replay is refused with one
// line that names the file and, for a record, its number (from 1).
class KROWBDemoReader {
public:
    // True with the demo filled in; otherwise false with the demo empty and
    // the reason in complaint, without a line end.
    static bool load(const std::string& path, const std::string& gameVersion, KROWBDemo& demo, std::string& complaint);
};

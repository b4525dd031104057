// The demo writer: the header, then every record the moment it is given.
#pragma once

#include <cstdint>
#include <string>

#include "KROObject.h"
#include "KROWBInputRecord.h"
#include "KROWBOutputFile.h"

// Writes a demo as the game runs: the header when it opens, every record the
// moment it is given, so that a crash or a kill loses at most the frame in
// progress, and the end record when it finishes.
class KROWBDemoWriter : public KROObject {
public:
    KROWBDemoWriter();

    // Creates the file and writes the header. False when the file cannot be
    // created or written; nothing more is written then.
    bool open(const std::string& path, const std::string& gameVersion, uint32_t seed);
    // False once a write has failed: the demo then stops where it stood, as a
    // demo that was cut short, and takes no more records.
    bool writeRecord(const KROWBInputRecord& record);
    // Writes the end record and closes the file. False when either failed.
    bool finish();

    uint32_t getRecordCount() const;
    const std::string& getPath() const;

private:
    KROWBOutputFile file;
    std::string path;
    uint32_t recordCount = 0;
};

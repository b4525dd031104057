// The demo writer: the header, then every record the moment it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "KROObject.h"
#include "KROWBDemo.h"
#include "KROWBInputRecord.h"

class KROWBReplacementFile;

// Writes a demo as the game runs. The demo goes into a file beside its name
// ("PATH.recording-PID") and is renamed into place when it ends, so that the
// name holds either what it held before or a demo that plays: a full disk,
// a kill or a crash never leaves a demo cut inside a record, an empty file,
// or an old demo half overwritten. Every record goes to the file beside the
// moment it is given, so that after a kill or a crash that file plays as a
// demo cut short, up to the frame in progress. A file at the name that is
// not a demo is never replaced.
class KROWBDemoWriter : public KROObject {
public:
    // maxBytes: the most the demo may hold, end record included; the reader
    // refuses anything larger.
    explicit KROWBDemoWriter(size_t maxBytes = KROWBDemo::kMaxBytes);
    ~KROWBDemoWriter() override;

    // Writes the header into the file beside path. False when path holds
    // something that is not a demo, or the file beside cannot be created or
    // written; error then says which and why (paths escaped for the
    // terminal), nothing is left behind and nothing more is written.
    bool open(const std::string& path, const std::string& gameVersion, uint32_t seed, std::string& error);
    // Writes the record. False once the demo takes no more; the call that
    // stops it puts it in place and sets error to the one line that says why:
    // a write that failed (the demo is cut back to its last whole record and
    // plays as a demo cut short; with no record at all nothing is put in
    // place), or the demo having reached maxBytes (it is finished with its
    // end record). Later calls leave error empty.
    bool writeRecord(const KROWBInputRecord& record, std::string& error);
    // Writes the end record and puts the demo in place. False, with error
    // saying why, when that fails: the demo is then put in place cut short,
    // after its last whole record. Once stopped or finished there is nothing
    // left to do: true, with error empty.
    bool finish(std::string& error);

    uint32_t getRecordCount() const;
    const std::string& getPath() const;
    // Where the demo is until it is put in place.
    std::string getRecordingPath() const;

private:
    size_t maxBytes;
    std::unique_ptr<KROWBReplacementFile> file;
    std::string path;
    uint32_t recordCount = 0;
    // The bytes of the header and the whole records written so far.
    size_t wholeBytes = 0;

    // Puts what is whole in place, without an end record; nothing when there
    // is no record. Adds what failed on the way to error.
    void putCutShortInPlace(std::string& error);
};

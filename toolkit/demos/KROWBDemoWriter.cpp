// The demo writer: every record the moment it is given, beside the demo's name until it ends.
#include "KROWBDemoWriter.h"

#include "KROWBFile.h"
#include "KROWBProcess.h"
#include "KROWBReplacementFile.h"
#include "KROWBTerminalText.h"

namespace {

// Empty when path may be replaced by a demo: nothing is there, or a regular
// file whose first line is a demo's. Otherwise why not.
std::string whyNotReplaced(const std::string& path) {
    const std::string shown = KROWBTerminalText::escape(path);
    // The line feed is part of the comparison, so a first line that merely begins with the magic
    // does not count as a demo's. An empty regular file does not match either and is kept.
    const std::string magicLine = std::string(KROWBDemo::kMagic) + "\n";
    std::string start;
    std::string reason;
    switch (KROWBFile::occupantOf(path, magicLine.size(), start, reason)) {
        case KROWBFile::kNothing:
            return "";
        case KROWBFile::kRegular:
            return start == magicLine ? "" : shown + " is not a demo; it is not replaced";
        case KROWBFile::kSymbolicLink:
            return shown + " is a symbolic link, not a demo; it is not replaced";
        case KROWBFile::kOther:
            break;
        case KROWBFile::kUnreadable:
            return "cannot read " + shown + ": " + reason + "; it is not replaced by the demo";
    }
    return shown + " is not a demo; it is not replaced";
}

std::string stoppedAfter(uint32_t frames) { return "recording stopped after " + std::to_string(frames) + " frames"; }

}  // namespace

KROWBDemoWriter::KROWBDemoWriter(size_t maxDemoBytes) : maxBytes(maxDemoBytes) { classIdentifier = "KROWBDemoWriter"; }

// Defined here, where KROWBReplacementFile is a complete type: the header only declares it, and
// the unique_ptr needs the whole type to delete it.
KROWBDemoWriter::~KROWBDemoWriter() = default;

bool KROWBDemoWriter::open(const std::string& demoPath, const std::string& gameVersion, uint32_t seed,
                           std::string& error) {
    path = demoPath;
    recordCount = 0;
    wholeBytes = 0;
    // Dropped before the first check that can fail, so that after a refused open writeRecord and
    // finish find no file and do nothing.
    file.reset();
    error = whyNotReplaced(path);
    if (!error.empty()) return false;
    auto opened = std::make_unique<KROWBReplacementFile>(path, getRecordingPath());
    std::string header = std::string(KROWBDemo::kMagic) + "\nformat " + std::to_string(KROWBDemo::kFormatVersion) +
                         "\ngame " + gameVersion + "\nseed " + std::to_string(seed) + "\n";
    std::string reason;
    if (!opened->create(reason) || !opened->write(header.data(), header.size(), reason)) {
        error = "cannot write the demo " + KROWBTerminalText::escape(path) + ": " + reason;
        return false;
    }
    // A file that is set means that the demo takes records, so it is set only once the header is
    // written. From here on wholeBytes is the length of what would be kept if a later write
    // failed.
    file = std::move(opened);
    wholeBytes = header.size();
    return true;
}

bool KROWBDemoWriter::writeRecord(const KROWBInputRecord& record, std::string& error) {
    error.clear();
    // False with an empty error tells the caller that the demo stopped earlier and that the reason
    // was already given.
    if (!file) return false;
    // Room for this record and the end record after it.
    if (wholeBytes + 2 * KROWBInputRecord::kEncodedSize > maxBytes) {
        std::string failure;
        finish(failure);
        error = "the demo " + KROWBTerminalText::escape(path) + " holds the most a demo may (" +
                std::to_string(maxBytes >> 20) + " MiB): " + stoppedAfter(recordCount);
        if (!failure.empty()) error += "; " + failure;
        return false;
    }
    unsigned char bytes[KROWBInputRecord::kEncodedSize];
    record.encode(bytes);
    std::string reason;
    // A failed write may leave part of a record in the file. The counters move only after a
    // success, so wholeBytes still marks the end of the last whole record, where
    // putCutShortInPlace cuts.
    if (!file->write(bytes, sizeof bytes, reason)) {
        error = "cannot write the demo " + KROWBTerminalText::escape(path) + ": " + reason + "; " +
                stoppedAfter(recordCount);
        putCutShortInPlace(error);
        return false;
    }
    recordCount += 1;
    wholeBytes += sizeof bytes;
    return true;
}

bool KROWBDemoWriter::finish(std::string& error) {
    error.clear();
    if (!file) return true;
    KROWBInputRecord end;
    end.keys = KROWBDemo::kEndKeys;
    // The reader compares this count with the records it has read. The motion field is the only
    // one used for it, and the reader casts it back to unsigned.
    end.mouseMotionX = static_cast<int32_t>(recordCount);
    unsigned char bytes[KROWBInputRecord::kEncodedSize];
    end.encode(bytes);
    std::string reason;
    if (!file->write(bytes, sizeof bytes, reason)) {
        error = "cannot finish the demo " + KROWBTerminalText::escape(path) + ": " + reason +
                "; it stops after record " + std::to_string(recordCount) + " without its end";
        putCutShortInPlace(error);
        return false;
    }
    bool committed = file->commit(reason);
    // Let go whether or not the commit worked, so a second finish returns true and does not write
    // another end record.
    file.reset();
    if (!committed) {
        error = "cannot finish the demo " + KROWBTerminalText::escape(path) + ": " + reason;
        return false;
    }
    return true;
}

void KROWBDemoWriter::putCutShortInPlace(std::string& error) {
    std::string reason;
    // A header without records would be refused by the reader as holding no frame, so the name
    // keeps what it had. Otherwise the file is cut to its whole records before it is committed; if
    // the cut fails, the commit is not tried.
    if (recordCount == 0) {
        file->abandon();
    } else if (!file->truncate(wholeBytes, reason) || !file->commit(reason)) {
        error += "; " + reason;
    }
    file.reset();
}

uint32_t KROWBDemoWriter::getRecordCount() const { return recordCount; }

const std::string& KROWBDemoWriter::getPath() const { return path; }

// The process id keeps two running games that record to the same name out of each other's file.
// For "a.demo" in process 12 this is "a.demo.recording-12". It is built from path, so open sets
// path first.
std::string KROWBDemoWriter::getRecordingPath() const {
    return path + ".recording-" + std::to_string(KROWBProcess::getProcessId());
}

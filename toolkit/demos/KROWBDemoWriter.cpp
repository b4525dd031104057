// The demo writer: the header, then every record the moment it is given.
#include "KROWBDemoWriter.h"

#include "KROWBDemo.h"

KROWBDemoWriter::KROWBDemoWriter() { classIdentifier = "KROWBDemoWriter"; }

bool KROWBDemoWriter::open(const std::string& demoPath, const std::string& gameVersion, uint32_t seed) {
    path = demoPath;
    recordCount = 0;
    if (!file.open(path)) {
        return false;
    }
    std::string header = std::string(KROWBDemo::kMagic) + "\nformat " + std::to_string(KROWBDemo::kFormatVersion) +
                         "\ngame " + gameVersion + "\nseed " + std::to_string(seed) + "\n";
    if (!file.write(reinterpret_cast<const unsigned char*>(header.data()), header.size())) {
        file.close();
        return false;
    }
    return true;
}

bool KROWBDemoWriter::writeRecord(const KROWBInputRecord& record) {
    unsigned char bytes[KROWBInputRecord::kEncodedSize];
    record.encode(bytes);
    if (!file.write(bytes, sizeof bytes)) {
        file.close();
        return false;
    }
    recordCount += 1;
    return true;
}

bool KROWBDemoWriter::finish() {
    KROWBInputRecord end;
    end.keys = KROWBDemo::kEndKeys;
    end.mouseMotionX = static_cast<int32_t>(recordCount);
    unsigned char bytes[KROWBInputRecord::kEncodedSize];
    end.encode(bytes);
    bool written = file.write(bytes, sizeof bytes);
    return file.close() && written;
}

uint32_t KROWBDemoWriter::getRecordCount() const { return recordCount; }

const std::string& KROWBDemoWriter::getPath() const { return path; }

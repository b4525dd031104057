// libFuzzer entry for the demo link decoder: any text must decode or be
// refused with one line, without touching memory outside its arrays or
// allocating past the link's bounds. A decoded demo must hold between one
// record and the most a link holds, each with keys a device gives, and must
// come back the same from its own link.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "KROWBDemoLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    KROWBDemo demo;
    std::string complaint;
    if (!KROWBDemoLink::decode(text, HULVANE_VERSION, demo, complaint)) {
        if (complaint.empty() || complaint.find('\n') != std::string::npos || !demo.records.empty()) std::abort();
        return 0;
    }
    if (demo.records.empty() || demo.records.size() > KROWBDemoLink::kMaxRecords || demo.cutShort) std::abort();
    for (const KROWBInputRecord& record : demo.records) {
        if (!record.isValid()) std::abort();
    }
    std::string link;
    if (!KROWBDemoLink::encode(demo, "https://h/", link, complaint)) std::abort();
    KROWBDemo again;
    if (!KROWBDemoLink::decode(link, HULVANE_VERSION, again, complaint) || again.seed != demo.seed ||
        again.gameVersion != demo.gameVersion || again.variant != demo.variant ||
        again.records.size() != demo.records.size()) {
        std::abort();
    }
    for (size_t index = 0; index < demo.records.size(); ++index) {
        if (!(again.records[index] == demo.records[index])) std::abort();
    }
    return 0;
}

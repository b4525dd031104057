// The demo reader: a whole file checked before a frame of it plays.
#include "KROWBDemoReader.h"

#include <cstring>
#include <utility>
#include <vector>

#include "KROWBFile.h"
#include "KROWBTerminalText.h"

namespace {

// The four lines of the header, each ending at a line feed.
enum class HeaderResult { kRead, kCutShort, kNotADemo };

// Digits only, without a sign or spaces, and within 32 bits.
bool parseNumber(const std::string& text, uint32_t& number) {
    // UINT32_MAX, 4294967295, has ten digits, so a longer text is refused unread, which also keeps
    // value far within 64 bits. Leading zeros count: eleven characters fail even when they spell
    // 1.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    // Ten digits can still reach 9999999999. The test must come before the cast, which would turn
    // 4294967296 into 0.
    if (value > UINT32_MAX) {
        return false;
    }
    number = static_cast<uint32_t>(value);
    return true;
}

// The rest of a header line after its name and one space.
bool field(const std::string& line, const char* name, std::string& value) {
    size_t length = std::strlen(name);
    // The size test comes first because it keeps line[length] in range. It also refuses an empty
    // value: "seed 7" yields "7", while "seed " fails.
    if (line.size() <= length + 1 || line.compare(0, length, name) != 0 || line[length] != ' ') {
        return false;
    }
    value = line.substr(length + 1);
    return true;
}

// Splits the start of the file into lines without their line feeds. After kRead, offset is at the
// first byte of the first record, where readDemo goes on; after the other results it is at the
// start of the line that failed.
HeaderResult readHeader(const std::vector<unsigned char>& bytes, size_t& offset, std::string lines[4]) {
    const std::string magic = KROWBDemo::kMagic;
    offset = 0;
    for (int index = 0; index < 4; ++index) {
        size_t end = offset;
        while (end < bytes.size() && bytes[end] != '\n') {
            ++end;
        }
        lines[index].assign(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(end));
        // The magic line is judged first, also when the file stops inside
        // it: a short file of something else is not a demo cut short.
        if (index == 0 &&
            (end == bytes.size() ? magic.compare(0, lines[0].size(), lines[0]) != 0 : lines[0] != magic)) {
            return HeaderResult::kNotADemo;
        }
        // The last header line needs its line feed too, so a file that stops right after the
        // digits of the seed is cut short. A file that holds only the first letters of the magic
        // line also ends up here, because it matched as far as it went.
        if (end == bytes.size()) {
            return HeaderResult::kCutShort;
        }
        offset = end + 1;
    }
    return HeaderResult::kRead;
}

// Checks in order the size, the header, the versions and then each record, and stops at the first
// complaint. The demo must come in with no records, since their count numbers the complaints and
// is compared with the end record. It is filled along the way, so after false it may be half
// filled; load throws it away then.
bool readDemo(const std::string& filePath, const std::string& gameVersion, KROWBDemo& demo, std::string& complaint) {
    // Every complaint quotes the path, and some the file's own text: shown
    // as it is, either could command the terminal.
    const std::string path = KROWBTerminalText::escape(filePath);
    std::vector<unsigned char> bytes;
    std::string reason;
    switch (KROWBFile::readFileBytes(filePath, KROWBDemo::kMaxBytes, bytes, reason)) {
        case KROWBFile::kNotReadable:
            complaint = "cannot read the demo " + path + ": " + reason;
            return false;
        case KROWBFile::kTooLarge:
            complaint = "the demo " + path + " is larger than " + std::to_string(KROWBDemo::kMaxBytes >> 20) +
                        " MiB, more than any demo holds";
            return false;
        case KROWBFile::kRead:
            break;
    }
    // Without this test an empty file would pass as the beginning of the magic line and be
    // reported as ending inside its header.
    if (bytes.empty()) {
        complaint = "the demo " + path + " is empty";
        return false;
    }
    size_t offset = 0;
    std::string lines[4];
    switch (readHeader(bytes, offset, lines)) {
        case HeaderResult::kNotADemo:
            complaint = path + " is not a demo";
            return false;
        case HeaderResult::kCutShort:
            complaint = "the demo " + path + " ends inside its header";
            return false;
        case HeaderResult::kRead:
            break;
    }
    std::string format;
    std::string seed;
    uint32_t formatVersion = 0;
    if (!field(lines[1], "format", format) || !parseNumber(format, formatVersion) ||
        !field(lines[2], "game", demo.gameVersion) || !field(lines[3], "seed", seed) || !parseNumber(seed, demo.seed)) {
        complaint = "the demo " + path + " has a damaged header";
        return false;
    }
    // The format text is quoted without escaping because parseNumber has let only digits through.
    // The game version further down is free text from the file and has to be escaped.
    if (formatVersion != KROWBDemo::kFormatVersion) {
        complaint = "the demo " + path + " has format " + format + "; this game reads format " +
                    std::to_string(KROWBDemo::kFormatVersion);
        return false;
    }
    // Another version may build another world from the same seed and input.
    if (demo.gameVersion != gameVersion) {
        complaint = "the demo " + path + " was recorded by version " + KROWBTerminalText::escape(demo.gameVersion) +
                    "; version " + gameVersion + " cannot replay it";
        return false;
    }
    bool ended = false;
    // Each pass takes one record of fixed size. The loop ends only when the bytes run out exactly
    // at the end of a record; anything else returns from inside it.
    while (offset < bytes.size()) {
        uint32_t number = static_cast<uint32_t>(demo.records.size()) + 1;
        // Tested before the size of what is left, so that even a single byte behind the end record
        // is reported as going on after the end, not as a broken record.
        if (ended) {
            complaint = "the demo " + path + " goes on after its end";
            return false;
        }
        // The subtraction cannot wrap, since the loop runs only while offset is below the size.
        // decode gets a bare pointer without a length, so a whole record must be there first.
        if (bytes.size() - offset < KROWBInputRecord::kEncodedSize) {
            complaint = "the demo " + path + " ends inside record " + std::to_string(number);
            return false;
        }
        KROWBInputRecord record = KROWBInputRecord::decode(bytes.data() + offset);
        offset += KROWBInputRecord::kEncodedSize;
        // The end record is told by its keys alone, and before isValid, so that it is never judged
        // or kept as a frame.
        if (record.keys == KROWBDemo::kEndKeys) {
            // The end record carries the number of frames in its motion field: after three frames
            // it must hold 3. The cast undoes the one the writer makes when it stores the count.
            if (static_cast<uint32_t>(record.mouseMotionX) != demo.records.size()) {
                complaint = "the end of the demo " + path + " counts " +
                            std::to_string(static_cast<uint32_t>(record.mouseMotionX)) + " records, but it holds " +
                            std::to_string(demo.records.size());
                return false;
            }
            ended = true;
            continue;
        }
        if (!record.isValid()) {
            complaint =
                "record " + std::to_string(number) + " of the demo " + path + " holds keys no input controller gives";
            return false;
        }
        demo.records.push_back(record);
    }
    // Reached by a file that is only a header, and by one whose end record follows at once and
    // counts 0.
    if (demo.records.empty()) {
        complaint = "the demo " + path + " holds no frame";
        return false;
    }
    // Whole records without an end record are accepted: that is what the writer leaves behind when
    // a write fails or the game is killed.
    demo.cutShort = !ended;
    return true;
}

}  // namespace

// Reads into a demo of its own, so the caller's is either complete or empty, and nothing it held
// before survives a failure. On success complaint is left as it was.
bool KROWBDemoReader::load(const std::string& path, const std::string& gameVersion, KROWBDemo& demo,
                           std::string& complaint) {
    KROWBDemo read;
    if (!readDemo(path, gameVersion, read, complaint)) {
        demo = KROWBDemo();
        return false;
    }
    demo = std::move(read);
    return true;
}

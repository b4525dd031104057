// The link of a demo: its records as run-length tokens, and the bounded decoder.
#include "KROWBDemoLink.h"

#include <utility>
#include <vector>

#include "KROWBBase64Url.h"

namespace {

// Packs a recorded run into the text of a link and reads such text back, refusing what does not
// fit the format. Encoding checks the demo, writes a header, then turns the records into tokens
// and the bytes into base64url. Decoding undoes this in decodeText, which reads the header through
// a ByteReader and leaves the tokens to readRecords. Writer and reader both start from a
// default-constructed previous record and must agree on the token ranges.
const char kMagic[] = {'H', 'V'};
const char kFragment[] = "#run=";
const char kRunField[] = "run=";
const size_t kMaxVersionLength = 32;

const uint8_t kMotionToken = 0x80;
const uint8_t kRepeatToken = 0xA0;
const uint8_t kReservedTokens = 0xC0;
const uint32_t kShortMotions = 128;
const uint32_t kShortRepeats = 32;

// Interleaves the signs so that small motions either way give small codes: 0, -1, 1, -2 become 0,
// 1, 2, 3. Motions from -64 to 63 fill 0 to 127, the codes a single byte can hold as a token.
uint32_t zigzag(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    return (bits << 1) ^ (value < 0 ? 0xFFFFFFFFu : 0u);
}

// An odd code has all bits of its half flipped: 127 gives 63, which flips to -64.
int32_t unzigzag(uint32_t code) { return static_cast<int32_t>((code >> 1) ^ (0u - (code & 1u))); }

// Writes seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes
// 0xAC 0x02.
void putVarint(std::vector<unsigned char>& bytes, uint32_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<unsigned char>(value));
}

void putRepeats(std::vector<unsigned char>& bytes, uint32_t count) {
    // Zero must write nothing, because 0xA0 with no low bits announces a varint. A count of 31
    // gives 0xBF, and 32 gives 0xA0 0x20.
    if (count == 0) {
        return;
    }
    if (count < kShortRepeats) {
        bytes.push_back(static_cast<unsigned char>(kRepeatToken | count));
    } else {
        bytes.push_back(kRepeatToken);
        putVarint(bytes, count);
    }
}

bool isVariantCharacter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// Searching backwards from position 0 can match only at the very start.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Reads the bytes in order, each read checked against the end.
class ByteReader {
public:
    // Keeps a reference, so the vector must outlive the reader.
    explicit ByteReader(const std::vector<unsigned char>& bytes) : bytes(bytes) {}

    bool atEnd() const { return offset == bytes.size(); }

    bool byte(uint8_t& value) {
        if (atEnd()) {
            return false;
        }
        value = bytes[offset++];
        return true;
    }

    // At most five bytes, the fifth within the four bits a 32-bit value has
    // left, and no byte more than the value needs: each value has one form.
    bool varint(uint32_t& value) {
        value = 0;
        for (int index = 0; index < 5; ++index) {
            uint8_t part = 0;
            if (!byte(part) || (index == 4 && part > 0x0F) || (index > 0 && part == 0)) {
                return false;
            }
            value |= static_cast<uint32_t>(part & 0x7F) << (7 * index);
            if ((part & 0x80) == 0) {
                return true;
            }
        }
        return false;
    }

private:
    const std::vector<unsigned char>& bytes;
    size_t offset = 0;
};

const char kNotARun[] = "this is not a link to a run of the game";
const char kDamaged[] = "the run in this link is damaged or cut short";

bool readRecords(ByteReader& reader, uint32_t count, std::vector<KROWBInputRecord>& records) {
    records.reserve(count);
    KROWBInputRecord previous;
    while (!reader.atEnd()) {
        uint8_t token = 0;
        reader.byte(token);
        // The ranges are tested from the highest down, and each test relies on the ones before it
        // having returned or continued.
        if (token >= kReservedTokens) {
            return false;
        }
        if (token >= kRepeatToken) {
            uint32_t repeats = token & 0x1F;
            // Empty low bits mean that the count follows as a varint. A count below 32 is refused
            // there, since the short token already covers it.
            if (repeats == 0 && (!reader.varint(repeats) || repeats < kShortRepeats)) {
                return false;
            }
            // records.size() never exceeds count here, so the unsigned subtraction cannot wrap.
            if (repeats > count - records.size()) {
                return false;
            }
            records.insert(records.end(), repeats, previous);
            continue;
        }
        if (records.size() == count) {
            return false;
        }
        KROWBInputRecord record;
        if (token >= kMotionToken) {
            uint32_t code = 0;
            if (!reader.varint(code)) {
                return false;
            }
            record.keys = token & KROWBInputRecord::kAllKeys;
            record.mouseMotionX = unzigzag(code);
        } else {
            record.keys = previous.keys;
            record.mouseMotionX = unzigzag(token);
        }
        records.push_back(record);
        previous = record;
    }
    // Too few records fail here. Too many have failed above, and so have bytes left over after the
    // last record.
    return records.size() == count;
}

bool decodeText(const std::string& text, const std::string& gameVersion, KROWBDemo& demo, std::string& complaint) {
    std::string payload;
    size_t fragment = text.find(kFragment);
    if (fragment != std::string::npos) {
        // sizeof counts the terminating zero, so one less skips the five characters of the prefix.
        payload = text.substr(fragment + sizeof kFragment - 1);
    } else if (startsWith(text, kRunField)) {
        payload = text.substr(sizeof kRunField - 1);
    } else {
        complaint = std::string(kNotARun) + ": it has no " + kFragment + " part";
        return false;
    }
    if (payload.size() > KROWBDemoLink::kMaxTextLength) {
        complaint = "this link is " + std::to_string(payload.size()) + " characters long, longer than any run's (" +
                    std::to_string(KROWBDemoLink::kMaxTextLength) + ")";
        return false;
    }
    std::vector<unsigned char> bytes;
    // Four characters give three bytes, so a payload within the length limit cannot exceed this
    // byte limit. Only malformed text fails here.
    if (!KROWBBase64Url::decode(payload, KROWBDemoLink::kMaxTextLength, bytes)) {
        complaint = kDamaged;
        return false;
    }
    ByteReader reader(bytes);
    uint8_t magic[2] = {0, 0};
    if (!reader.byte(magic[0]) || !reader.byte(magic[1]) || magic[0] != kMagic[0] || magic[1] != kMagic[1]) {
        complaint = kNotARun;
        return false;
    }
    uint8_t format = 0;
    if (!reader.byte(format)) {
        complaint = kDamaged;
        return false;
    }
    // Compared before anything further is read, since the layout of the following bytes depends on
    // the format.
    if (format != KROWBDemoLink::kFormatVersion) {
        complaint = "this run is from another version of the game: its link has format " + std::to_string(format) +
                    ", and this version reads format " + std::to_string(KROWBDemoLink::kFormatVersion);
        return false;
    }
    uint8_t versionLength = 0;
    if (!reader.byte(versionLength) || versionLength == 0 || versionLength > kMaxVersionLength) {
        complaint = kDamaged;
        return false;
    }
    for (uint8_t index = 0; index < versionLength; ++index) {
        uint8_t c = 0;
        // Spaces and control characters are refused, so the complaint below can quote the version
        // and stay on one line.
        if (!reader.byte(c) || c < 0x21 || c > 0x7E) {
            complaint = kDamaged;
            return false;
        }
        demo.gameVersion.push_back(static_cast<char>(c));
    }
    // Another version may build another world from the same seed and input.
    if (demo.gameVersion != gameVersion) {
        complaint = "this run is from another version of the game: version " + demo.gameVersion + " recorded it, and " +
                    "this is version " + gameVersion;
        return false;
    }
    uint8_t variantLength = 0;
    // Unlike the version, the variant may have length zero, which stands for the plain game.
    if (!reader.byte(variantLength) || variantLength > KROWBDemoLink::kMaxVariantLength) {
        complaint = kDamaged;
        return false;
    }
    for (uint8_t index = 0; index < variantLength; ++index) {
        uint8_t c = 0;
        if (!reader.byte(c) || !isVariantCharacter(c)) {
            complaint = kDamaged;
            return false;
        }
        demo.variant.push_back(static_cast<char>(c));
    }
    uint32_t count = 0;
    if (!reader.varint(demo.seed) || !reader.varint(count) || count == 0) {
        complaint = kDamaged;
        return false;
    }
    // This must come before readRecords, which reserves memory for count records at once.
    if (count > KROWBDemoLink::kMaxRecords) {
        complaint = "the run in this link is " + std::to_string(count) + " frames long, longer than any link holds (" +
                    std::to_string(KROWBDemoLink::kMaxRecords) + ")";
        return false;
    }
    if (!readRecords(reader, count, demo.records)) {
        complaint = kDamaged;
        return false;
    }
    return true;
}

}  // namespace

bool KROWBDemoLink::encode(const KROWBDemo& demo, const std::string& page, std::string& link, std::string& complaint) {
    if (demo.records.empty()) {
        complaint = "a run without a frame makes no link";
        return false;
    }
    if (demo.records.size() > kMaxRecords) {
        complaint = "the run is " + std::to_string(demo.records.size()) + " frames long, longer than a link holds (" +
                    std::to_string(kMaxRecords) + ")";
        return false;
    }
    bool printable = true;
    for (char c : demo.gameVersion) {
        // Bytes from 0x80 up fail either way: as negative values where char is signed, as values
        // above 0x7E where it is not.
        printable = printable && c >= 0x21 && c <= 0x7E;
    }
    if (demo.gameVersion.empty() || demo.gameVersion.size() > kMaxVersionLength || !printable) {
        complaint = "a run of version '" + demo.gameVersion + "' makes no link";
        return false;
    }
    bool named = demo.variant.size() <= kMaxVariantLength;
    for (char c : demo.variant) {
        named = named && isVariantCharacter(static_cast<uint8_t>(c));
    }
    if (!named) {
        complaint = "a run of the variant '" + demo.variant + "' makes no link";
        return false;
    }
    // kMagic is a list of characters without a terminating zero, so exactly its two bytes are
    // copied.
    std::vector<unsigned char> bytes(kMagic, kMagic + sizeof kMagic);
    bytes.push_back(kFormatVersion);
    // The length checks above keep this size and the variant's at 32 or less, so each fits its one
    // length byte.
    bytes.push_back(static_cast<unsigned char>(demo.gameVersion.size()));
    bytes.insert(bytes.end(), demo.gameVersion.begin(), demo.gameVersion.end());
    bytes.push_back(static_cast<unsigned char>(demo.variant.size()));
    bytes.insert(bytes.end(), demo.variant.begin(), demo.variant.end());
    putVarint(bytes, demo.seed);
    putVarint(bytes, static_cast<uint32_t>(demo.records.size()));
    KROWBInputRecord previous;
    uint32_t repeats = 0;
    for (const KROWBInputRecord& record : demo.records) {
        // Equal records are only counted here. Three idle frames followed by a motion of 1 with no
        // key become 0xA3 0x02.
        if (record == previous) {
            repeats += 1;
            continue;
        }
        // The pending repeats refer to the previous record, so they must be written before the
        // token that replaces it.
        putRepeats(bytes, repeats);
        repeats = 0;
        uint32_t code = zigzag(record.mouseMotionX);
        if (record.keys == previous.keys && code < kShortMotions) {
            bytes.push_back(static_cast<unsigned char>(code));
        } else {
            bytes.push_back(static_cast<unsigned char>(kMotionToken | (record.keys & KROWBInputRecord::kAllKeys)));
            putVarint(bytes, code);
        }
        previous = record;
    }
    // A run ending in equal records still has them pending. Without this call the reader would
    // find fewer records than the header promises and refuse the link.
    putRepeats(bytes, repeats);
    link = page + kFragment + KROWBBase64Url::encode(bytes);
    return true;
}

// Any web address counts as a link, even one without a run, and decodeText then answers it with
// the kNotARun complaint.
bool KROWBDemoLink::isLink(const std::string& text) {
    return startsWith(text, "https://") || startsWith(text, "http://") || startsWith(text, kRunField) ||
           text.find(kFragment) != std::string::npos;
}

bool KROWBDemoLink::decode(const std::string& text, const std::string& gameVersion, KROWBDemo& demo,
                           std::string& complaint) {
    // decodeText appends to the version and variant as it reads, so it needs a fresh demo. A
    // failure halfway leaves its partial result here and the caller gets an empty one.
    KROWBDemo read;
    if (!decodeText(text, gameVersion, read, complaint)) {
        demo = KROWBDemo();
        return false;
    }
    demo = std::move(read);
    return true;
}

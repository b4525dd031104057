// Tests of demo links: every record back, the cost of a frame, every refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KROWBBase64Url.h"
#include "KROWBDemoLink.h"

namespace {

const std::string kVersion = "1.2.3";
const std::string kPage = "https://play.example/hulvane/";

KROWBInputRecord record(uint8_t keys, int32_t motion) {
    KROWBInputRecord value;
    value.keys = keys;
    value.mouseMotionX = motion;
    return value;
}

KROWBDemo demoOf(std::vector<KROWBInputRecord> records, uint32_t seed = 1767225600) {
    KROWBDemo demo;
    demo.gameVersion = kVersion;
    demo.seed = seed;
    demo.records = std::move(records);
    return demo;
}

std::string linkOf(const KROWBDemo& demo) {
    std::string link, complaint;
    EXPECT_TRUE(KROWBDemoLink::encode(demo, kPage, link, complaint)) << complaint;
    return link;
}

// The link text of hand-made bytes: the header of version kVersion, then these.
std::string textOf(const std::vector<unsigned char>& body) {
    std::string header = "HV\x01\x05" + kVersion + std::string(1, '\0');
    std::vector<unsigned char> bytes(header.begin(), header.end());
    for (unsigned char byte : body) {
        bytes.push_back(byte);
    }
    return "run=" + KROWBBase64Url::encode(bytes);
}

void expectSameDemo(const KROWBDemo& decoded, const KROWBDemo& demo) {
    EXPECT_EQ(decoded.gameVersion, demo.gameVersion);
    EXPECT_EQ(decoded.seed, demo.seed);
    EXPECT_EQ(decoded.variant, demo.variant);
    EXPECT_FALSE(decoded.cutShort);
    ASSERT_EQ(decoded.records.size(), demo.records.size());
    for (size_t index = 0; index < demo.records.size(); ++index) {
        EXPECT_EQ(decoded.records[index], demo.records[index]) << "record " << index;
    }
}

}  // namespace

// Every kind of token: repeats before the first change, short and long runs,
// motions at both ends of the short form and past them, the extremes of 32
// bits, keys changing with and without motion, and a last run.
TEST(KROWBDemoLink, GivesBackEveryRecordOfADemoWhateverItsRuns) {
    std::vector<KROWBInputRecord> records(40, record(0, 0));
    for (int32_t motion : {1, -1, 63, -64, 64, -65, 127, INT32_MAX, INT32_MIN, 0}) {
        records.push_back(record(KROWBInputRecord::kUpKey, motion));
        records.push_back(record(KROWBInputRecord::kUpKey, motion));
    }
    records.insert(records.end(), 31, record(KROWBInputRecord::kShootKey | KROWBInputRecord::kDownKey, -3));
    records.insert(records.end(), 32, record(KROWBInputRecord::kAllKeys, 5));
    records.push_back(record(0, 0));
    records.insert(records.end(), 1000, record(KROWBInputRecord::kLeftKey, 0));
    for (uint32_t seed : {0u, 42u, UINT32_MAX}) {
        KROWBDemo demo = demoOf(records, seed);
        demo.variant = seed == 42u ? "daily" : "";
        std::string link = linkOf(demo);
        ASSERT_EQ(link.rfind(kPage + "#run=", 0), 0u) << link;
        for (const std::string& text : {link, link.substr(kPage.size()), link.substr(kPage.size() + 1)}) {
            KROWBDemo decoded;
            std::string complaint;
            ASSERT_TRUE(KROWBDemoLink::decode(text, kVersion, decoded, complaint)) << complaint;
            expectSameDemo(decoded, demo);
        }
    }
}

// What makes a link short: a repeated frame costs nothing, a frame of a
// small turn one byte, so that a minute of walking and turning fits in a few
// hundred characters and a minute of turning in every frame in well under
// 5,000.
TEST(KROWBDemoLink, CostsNothingForARepeatedFrameAndAByteForASmallTurn) {
    std::vector<KROWBInputRecord> still(3600, record(KROWBInputRecord::kUpKey, 0));
    // The header (17 bytes), one change of keys and one long repeat.
    EXPECT_LE(linkOf(demoOf(still)).size(), kPage.size() + 5 + 30);
    std::vector<KROWBInputRecord> turning;
    for (int32_t frame = 0; frame < 3600; ++frame) {
        turning.push_back(record(KROWBInputRecord::kUpKey, frame % 2 == 0 ? 60 : -60));
    }
    size_t text = linkOf(demoOf(turning)).size() - kPage.size() - 5;
    EXPECT_LE(text, (3600 + 20) * 4 / 3 + 1);
}

TEST(KROWBDemoLink, TellsALinkFromAFilePath) {
    for (const char* text : {"https://a.example/#run=AAA", "http://a.example/x", "run=AAA", "#run=AAA", "x#run=y"}) {
        EXPECT_TRUE(KROWBDemoLink::isLink(text)) << text;
    }
    for (const char* text : {"run.demo", "demos/run=1.demo", "", "https", "./https://x"}) {
        EXPECT_FALSE(KROWBDemoLink::isLink(text)) << text;
    }
}

// A run of another version says so, and only that; everything else that is
// not a run says so too, in one line each.
TEST(KROWBDemoLink, RefusesEveryTextThatIsNotARunOfThisVersionWithOneLine) {
    const std::string notARun = "this is not a link to a run of the game";
    const std::string damaged = "the run in this link is damaged or cut short";
    const std::string good = linkOf(demoOf({record(0, 3), record(0, 3)}));
    std::vector<unsigned char> other = {'H', 'V', 1, 5, '1', '.', '2', '.', '4', 0, 1, 1, 0};
    std::vector<unsigned char> newer = {'H', 'V', 2, 5, '1', '.', '2', '.', '3', 0, 1, 1, 0};
    struct Case {
        std::string text;
        std::string complaint;
    };
    const std::vector<Case> cases = {
        {"https://play.example/hulvane/", notARun + ": it has no #run= part"},
        {"https://play.example/hulvane/#run=", notARun},
        {"run=Zm9v+A", damaged},
        {good + "&x=1", damaged},
        {"run=" + KROWBBase64Url::encode({'H', 'X', 1}), notARun},
        {"run=" + KROWBBase64Url::encode(newer),
         "this run is from another version of the game: its link has format 2, and this version reads format 1"},
        {"run=" + KROWBBase64Url::encode(other),
         "this run is from another version of the game: version 1.2.4 recorded it, and this is version 1.2.3"},
        {"run=" + KROWBBase64Url::encode({'H', 'V'}), damaged},
        {"run=" + KROWBBase64Url::encode({'H', 'V', 1, 0}), damaged},
        {"run=" + KROWBBase64Url::encode({'H', 'V', 1, 33}), damaged},
        {"run=" + KROWBBase64Url::encode({'H', 'V', 1, 3, '1', ' ', '2'}), damaged},
        {"run=" + KROWBBase64Url::encode({'H', 'V', 1, 3, '1', '\n', '2'}), damaged},
        // A variant too long, or with a character no name has.
        {"run=" + KROWBBase64Url::encode({'H', 'V', 1, 5, '1', '.', '2', '.', '3', 33}), damaged},
        {"run=" + KROWBBase64Url::encode({'H', 'V', 1, 5, '1', '.', '2', '.', '3', 1, 'A', 1, 1, 0}), damaged},
        {good.substr(0, good.size() - 3), damaged},
        // No frame, a count past an hour, a varint too long or too wide.
        {textOf({1, 0}), damaged},
        {textOf({1, 0xC1, 0x97, 0x0D}),
         "the run in this link is 216001 frames long, longer than any link holds (216000)"},
        {textOf({0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 1, 0}), damaged},
        {textOf({0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 1, 0}), damaged},
        // Overlong varints: each value has one form.
        {textOf({0x81, 0x00, 1, 0}), damaged},
        // Fewer records than counted, more, repeats past the count, a
        // reserved token, a motion cut off, a long repeat that a short one
        // would give.
        {textOf({1, 2, 0}), damaged},
        {textOf({1, 1, 0, 0}), damaged},
        {textOf({1, 3, 0xA5}), damaged},
        // Four billion repeats: refused before any is made.
        {textOf({1, 3, 0xA0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), damaged},
        {textOf({1, 1, 0xC0}), damaged},
        {textOf({1, 1, 0x88}), damaged},
        {textOf({1, 5, 0xA0, 5}), damaged},
        {textOf({1, 100, 0xA0, 0xE4, 0x00}), damaged},
    };
    for (const Case& c : cases) {
        KROWBDemo demo = demoOf({record(1, 1)});
        std::string complaint;
        EXPECT_FALSE(KROWBDemoLink::decode(c.text, kVersion, demo, complaint)) << c.text;
        EXPECT_EQ(complaint, c.complaint) << c.text;
        EXPECT_TRUE(demo.records.empty() && demo.gameVersion.empty()) << c.text;
    }
}

// The hand-made forms the refusals above are measured against do decode when
// whole: the header of textOf, a short motion, short and long repeats.
TEST(KROWBDemoLink, ReadsHandMadeTokensAsTheFormatSays) {
    KROWBDemo demo;
    std::string complaint;
    ASSERT_TRUE(KROWBDemoLink::decode(textOf({7, 40, 0xA2, 0x88, 0x03, 0x05, 0xA0, 0x24}), kVersion, demo, complaint))
        << complaint;
    EXPECT_EQ(demo.seed, 7u);
    ASSERT_EQ(demo.records.size(), 40u);
    EXPECT_EQ(demo.records[0], record(0, 0));
    EXPECT_EQ(demo.records[1], record(0, 0));
    EXPECT_EQ(demo.records[2], record(KROWBInputRecord::kUpKey, -2));
    EXPECT_EQ(demo.records[3], record(KROWBInputRecord::kUpKey, -3));
    for (size_t index = 4; index < 40; ++index) {
        EXPECT_EQ(demo.records[index], record(KROWBInputRecord::kUpKey, -3)) << index;
    }
}

TEST(KROWBDemoLink, RefusesToEncodeWhatNoLinkHolds) {
    std::string link = "unchanged", complaint;
    EXPECT_FALSE(KROWBDemoLink::encode(demoOf({}), kPage, link, complaint));
    EXPECT_EQ(complaint, "a run without a frame makes no link");
    std::vector<KROWBInputRecord> long_(KROWBDemoLink::kMaxRecords + 1);
    EXPECT_FALSE(KROWBDemoLink::encode(demoOf(long_), kPage, link, complaint));
    EXPECT_EQ(complaint, "the run is 216001 frames long, longer than a link holds (216000)");
    KROWBDemo named = demoOf({record(0, 0)});
    named.variant = "Daily";
    EXPECT_FALSE(KROWBDemoLink::encode(named, kPage, link, complaint));
    EXPECT_EQ(complaint, "a run of the variant 'Daily' makes no link");
    named.variant = "";
    named.gameVersion = "1.0 beta";
    EXPECT_FALSE(KROWBDemoLink::encode(named, kPage, link, complaint));
    EXPECT_EQ(complaint, "a run of version '1.0 beta' makes no link");
    EXPECT_EQ(link, "unchanged");
}

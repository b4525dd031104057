// A demo as a link to the game's page, and the link read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "KROWBDemo.h"

// A demo as a link to the game's page, PAGE#run=TEXT, so that a run goes to
// a friend as text and nothing of it reaches a server: the fragment stays in
// the browser. TEXT is the demo's bytes in a form made for its records (most
// frames repeat the one before, and a turn's motion is small), in base64url:
//
//   "HV", the link format (one byte), the game version (a length byte, then
//   that many printable ASCII characters), the variant (a length byte, then
//   that many lower-case letters, digits or '-'), the seed and the number of
//   records (unsigned LEB128 varints, at most five bytes), then one token
//   after another until every record is given:
//     0x00-0x7F  a record with the keys of the one before and this motion,
//                zigzag-coded (-64 to 63)
//     0x80-0x9F  a record with the keys in the low five bits and its motion,
//                zigzag-coded, as a varint after the token
//     0xA1-0xBF  the record before, again as often as the low five bits say
//     0xA0       the record before, again as often as the varint after says
//   Before the first record, "the record before" is no key and no motion.
//
// The link decoder reads outside input: the text is bounded before it is
// decoded, the record count before anything is allocated for it, and every
// refusal is one line, which says either that the run is from another
// version of the game or that the text is not a run.
class KROWBDemoLink {
public:
    static constexpr uint8_t kFormatVersion = 1;
    // An hour of frames at 60 a second: far more than any game lasts.
    static constexpr uint32_t kMaxRecords = 60u * 60u * 60u;
    // More than an hour's link can take, one byte a frame and a third more.
    static constexpr size_t kMaxTextLength = 320u * 1024u;

    static constexpr size_t kMaxVariantLength = 32;

    // The link, page followed by "#run=" and the text. False with the reason
    // in complaint (without a line end) for a demo no link can hold: one
    // longer than kMaxRecords, without a frame, or with a version or variant
    // the format cannot carry.
    static bool encode(const KROWBDemo& demo, const std::string& page, std::string& link, std::string& complaint);

    // Whether text is meant as a link rather than a file's path: it has a
    // run fragment ("#run=") or is one without the "#" ("run=...").
    static bool isLink(const std::string& text);

    // Reads the demo of a whole link, of its fragment (with or without the
    // "#"), or of the text after "run=". True with the demo filled in;
    // otherwise false with the demo empty and the reason in complaint.
    static bool decode(const std::string& text, const std::string& gameVersion, KROWBDemo& demo,
                       std::string& complaint);
};

// Tests of the hit mark: the striker's side and how long the mark shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KRHLHitMark.h"
#include "KROObject.h"
#include "KROWBUTils.h"
#include "RecordingRenderer.h"

namespace {

// Sets a position and a yaw and nothing else, which is enough for the side rule. The object comes
// first in the position calls and last in the rotation call.
std::shared_ptr<KROObject> standingAt(double x, double y, double yaw) {
    auto object = std::make_shared<KROObject>();
    KROWBUTils::setObjectPositionX(object, x);
    KROWBUTils::setObjectPositionY(object, y);
    KROWBUTils::setObjectRotation(yaw, object);
    return object;
}

}  // namespace

// Yaw 0 faces +x and a positive yaw turns toward -y, the left: the side is
// the striker's bearing from the heading, whatever the heading; within 33.4
// degrees of it the striker is in the view.
TEST(KRHLHitMark, SideOfTheStrikerFromTheHeading) {
    using Side = KRHLHitMark::Side;
    struct Case {
        double yaw;
        double dx, dy;
        Side side;
    } cases[] = {
        {0, 60, 0, Side::kInView},  {0, 0, -60, Side::kLeft},     {0, 0, 60, Side::kRight},
        {0, -60, 0, Side::kBehind}, {90, 0, -60, Side::kInView},  {90, 60, 0, Side::kRight},
        {90, -60, 0, Side::kLeft},  {90, 0, 60, Side::kBehind},   {-135, -40, 40, Side::kInView},
        {720, 0, -60, Side::kLeft}, {0, 60, -39, Side::kInView},  {0, 60, -41, Side::kLeft},
        {0, -60, -62, Side::kLeft}, {0, -60, -58, Side::kBehind}, {0, -60, 1, Side::kBehind},
        {0, 60, 41, Side::kRight},
    };
    // Two pairs of cases straddle the borders. 39 to the left over 60 ahead is 33.0 degrees, in
    // view, and 41 is 34.3, left; 62 to the left over 60 back is 134.1 degrees, left, and 58 is
    // 136.0, behind. Yaw 720 must count as 0.
    for (const Case& c : cases) {
        auto hero = standingAt(256, 256, c.yaw);
        auto zombie = standingAt(256 + c.dx, 256 + c.dy, 0);
        EXPECT_EQ(KRHLHitMark::sideOf(hero, zombie), c.side) << "yaw " << c.yaw << " at " << c.dx << "," << c.dy;
    }
}

TEST(KRHLHitMark, ShowsTheLastStrikeForItsFramesThenNothing) {
    KRHLHitMark mark;
    RecordingRenderer renderer;
    mark.draw(renderer);
    EXPECT_TRUE(renderer.journal.empty()) << "no strike, no mark";
    mark.strike(KRHLHitMark::Side::kLeft);
    // Stops five frames short of the first mark's end, so a second strike that kept the old count
    // would run out early below.
    for (int frame = 0; frame < KRHLHitMark::kShownFrames - 5; ++frame) mark.frameDidPass();
    mark.strike(KRHLHitMark::Side::kRight);
    for (int frame = 0; frame < KRHLHitMark::kShownFrames; ++frame) {
        // Drawing comes before the count, so the frame of the strike is itself the first of the
        // shown frames.
        mark.draw(renderer);
        mark.frameDidPass();
    }
    // The bar touches the right edge of an 800 by 600 screen, 788 + 12 = 800, and is centred in
    // height, from 200 to 400.
    EXPECT_EQ(renderer.journal,
              std::vector<std::string>(size_t(KRHLHitMark::kShownFrames), "fillRectangle 788 200 12 200 220 30 30"))
        << "a new strike takes the place of the last, for all its frames";
    renderer.journal.clear();
    mark.draw(renderer);
    EXPECT_TRUE(renderer.journal.empty());
    mark.strike(KRHLHitMark::Side::kBehind);
    mark.clear();
    mark.draw(renderer);
    EXPECT_TRUE(renderer.journal.empty()) << "a new spell of play shows none";
    mark.strike(KRHLHitMark::Side::kLeft);
    mark.strike(KRHLHitMark::Side::kInView);
    mark.draw(renderer);
    EXPECT_TRUE(renderer.journal.empty()) << "a striker in view is seen, and the mark of an earlier one goes";
}

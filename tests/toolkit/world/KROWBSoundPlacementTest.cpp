// Tests of where a sound is heard from: loudness by distance, side by bearing.
#include <gtest/gtest.h>

#include "KROComponentKeys.h"
#include "KROObject.h"
#include "KROWBSoundPlacement.h"
#include "KROWBUTils.h"

namespace {

// Positions are in world units and yaw is in degrees. Volume runs from 0 to 1, and pan from -1 on
// the left to 1 on the right.
struct PlacementCase {
    const char* name;
    double listenerX, listenerY, yaw, sourceX, sourceY;
    double volume, pan;
};

}  // namespace

// Yaw 0 faces +x and a positive yaw turns toward -y, the left of the view.
TEST(KROWBSoundPlacement, LoudnessFallsWithDistanceAndTheSideFollowsTheBearing) {
    // The expected volume is 1 up to a distance of 64 and then falls in a straight line to 0 at
    // 512: 1 - (distance - 64) / 448. At 288 that is 1 - 224 / 448 = 0.5. The pan is the sideways
    // share of the direction to the source, so a source at 45 degrees to the right gives 0.707107,
    // and one straight ahead or straight behind gives 0.
    const PlacementCase cases[] = {
        {"exactly at the listener", 256, 256, 0, 256, 256, 1.0, 0.0},
        {"straight ahead, close by", 256, 256, 0, 300, 256, 1.0, 0.0},
        {"straight ahead at one cell", 256, 256, 0, 320, 256, 1.0, 0.0},
        {"straight ahead, halfway to silence", 256, 256, 0, 256 + 288, 256, 0.5, 0.0},
        {"square to the left", 256, 256, 0, 256, 56, 1.0 - 136.0 / 448.0, -1.0},
        {"square to the right", 256, 256, 0, 256, 456, 1.0 - 136.0 / 448.0, 1.0},
        {"straight behind", 256, 256, 0, 100, 256, 1.0 - 92.0 / 448.0, 0.0},
        {"behind and to the left", 256, 256, 0, 200, 200, 1.0 - (79.195959 - 64.0) / 448.0, -0.707107},
        {"ahead and to the right", 256, 256, 0, 300, 300, 1.0, 0.707107},
        {"turned left by 90, what was ahead is on the right", 256, 256, 90, 400, 256, 1.0 - 80.0 / 448.0, 1.0},
        {"turned right by 45 toward it", 256, 256, -45, 300, 300, 1.0, 0.0},
        {"a turn of a whole circle changes nothing", 256, 256, 360, 256, 56, 1.0 - 136.0 / 448.0, -1.0},
        {"just inside the range", 0, 0, 0, 511, 0, 1.0 / 448.0, 0.0},
        {"exactly at the range", 0, 0, 0, 512, 0, 0.0, 0.0},
        {"beyond the range", 0, 0, 0, 0, 2000, 0.0, 1.0},
    };
    for (const PlacementCase& c : cases) {
        KROWBSoundPlace place = KROWBSoundPlacement::place(c.listenerX, c.listenerY, c.yaw, c.sourceX, c.sourceY);
        // The table's rounded entries, such as 0.707107, have six decimals, so a tighter tolerance
        // would fail on them.
        EXPECT_NEAR(place.volume, c.volume, 1e-6) << c.name;
        EXPECT_NEAR(place.pan, c.pan, 1e-6) << c.name;
        // The limits are checked without tolerance. At a distance of 2000 the straight line would
        // give about -3.3, so the volume has to be held at 0.
        EXPECT_GE(place.volume, 0.0) << c.name;
        EXPECT_LE(place.volume, 1.0) << c.name;
    }
}

TEST(KROWBSoundPlacement, ObjectsArePlacedByTheirPositionsAndTheListenersYaw) {
    auto listener = std::make_shared<KROObject>();
    auto source = std::make_shared<KROObject>();
    KROWBUTils::setObjectPositionX(listener, 256);
    KROWBUTils::setObjectPositionY(listener, 256);
    // A yaw of 90 turns the listener toward -y, where the source lies 200 units away, hence the
    // 136 / 448 below. Had the yaw been ignored, the pan would be -1.
    KROWBUTils::setObjectRotation(90, listener);
    KROWBUTils::setObjectPositionX(source, 256);
    KROWBUTils::setObjectPositionY(source, 56);
    KROWBSoundPlace place = KROWBSoundPlacement::placeFrom(listener, source);
    EXPECT_NEAR(place.volume, 1.0 - 136.0 / 448.0, 1e-9);
    EXPECT_NEAR(place.pan, 0.0, 1e-9) << "facing -y, a source at -y is straight ahead";
}

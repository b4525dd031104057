// Where a listener hears a sound that starts at a spot of the world.
#pragma once

#include <memory>

#include "KROObject.h"
#include "KROWBSoundPlace.h"

// Where a listener hears a sound that starts at a spot of the world. The
// loudness is full within one cell, falls in a straight line with the
// distance and is gone from eight cells on. The side follows the bearing of
// the spot from the listener's heading: straight ahead or behind is heard
// alike on both speakers, square to the left on the left speaker alone.
class KROWBSoundPlacement {
public:
    KROWBSoundPlacement() = delete;

    static constexpr double kFullVolumeDistance = 64.0;
    static constexpr double kSilentDistance = 512.0;

    // Positions in world units, the listener's yaw in degrees (0 faces +x, a
    // positive yaw turns toward -y, which is to the left). A sound at the
    // listener's own spot is heard in full on both speakers.
    static KROWBSoundPlace place(double listenerX, double listenerY, double listenerYaw, double sourceX,
                                 double sourceY);
    // The same for two objects: the listener's "2D Position" and yaw, the
    // source's "2D Position".
    static KROWBSoundPlace placeFrom(const std::shared_ptr<KROObject>& listener,
                                     const std::shared_ptr<KROObject>& source);
};

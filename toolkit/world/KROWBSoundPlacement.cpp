// Where a listener hears a sound that starts at a spot of the world.
#include "KROWBSoundPlacement.h"

#include <cmath>

#include "KROComponentKeys.h"
#include "KROWBUTils.h"
#include "KROWBVector.h"

// Turns the offset from listener to source into a volume by distance and a pan by bearing.
// placeFrom reads both objects' components and hands the plain numbers to place.
KROWBSoundPlace KROWBSoundPlacement::place(double listenerX, double listenerY, double listenerYaw, double sourceX,
                                           double sourceY) {
    const double dx = sourceX - listenerX;
    const double dy = sourceY - listenerY;
    const double distance = std::sqrt(dx * dx + dy * dy);
    KROWBSoundPlace result;
    if (distance >= kSilentDistance) {
        result.volume = 0.0;
    } else if (distance > kFullVolumeDistance) {
        // Runs from 1 at 64 units down to 0 at 512: at 288 it gives (512 - 288) / 448 = 0.5.
        result.volume = (kSilentDistance - distance) / (kSilentDistance - kFullVolumeDistance);
    }
    if (distance > 0.0) {
        // Bearings count as yaws do: toward -y is positive, to the left.
        const double bearing = std::atan2(-dy, dx) - listenerYaw * KROWBUTils::kPi / 180.0;
        // The sine repeats every turn, so the bearing needs no wrapping. With yaw 0, a source
        // straight toward -y has bearing 90 degrees and pan -1.
        result.pan = -std::sin(bearing);
    }
    return result;
}

KROWBSoundPlace KROWBSoundPlacement::placeFrom(const std::shared_ptr<KROObject>& listener,
                                               const std::shared_ptr<KROObject>& source) {
    // A listener without a rotation vector counts as facing +x.
    auto heading = KROWBUTils::vectorComponent(listener, KROComponentKeyEulerRotation);
    return place(KROWBUTils::objectPositionX(listener), KROWBUTils::objectPositionY(listener),
                 heading ? heading->y : 0.0, KROWBUTils::objectPositionX(source), KROWBUTils::objectPositionY(source));
}

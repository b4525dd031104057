// Where the last strike that cost health came from, marked at the edge of the view.
#include "KRHLHitMark.h"

#include <cmath>

#include "KROComponentKeys.h"
#include "KROWBRenderer.h"
#include "KROWBUTils.h"
#include "KROWBVector.h"

KRHLHitMark::Side KRHLHitMark::sideOf(const std::shared_ptr<KROObject>& mainCharacter,
                                      const std::shared_ptr<KROObject>& striker) {
    double dx = KROWBUTils::objectPositionX(striker) - KROWBUTils::objectPositionX(mainCharacter);
    double dy = KROWBUTils::objectPositionY(striker) - KROWBUTils::objectPositionY(mainCharacter);
    auto heading = KROWBUTils::vectorComponent(mainCharacter, KROComponentKeyEulerRotation);
    double yaw = heading ? heading->y : 0.0;
    // Bearings count as yaws do: toward -y is positive, to the left.
    double degrees = (std::atan2(-dy, dx) - yaw * KROWBUTils::kPi / 180.0) * 180.0 / KROWBUTils::kPi;
    degrees = std::remainder(degrees, 360.0);
    if (std::fabs(degrees) <= kHalfViewDegrees) return Side::kInView;
    if (std::fabs(degrees) >= 135.0) return Side::kBehind;
    return degrees > 0.0 ? Side::kLeft : Side::kRight;
}

void KRHLHitMark::strike(Side newSide) {
    side = newSide;
    framesLeft = newSide == Side::kInView ? 0 : kShownFrames;
}

void KRHLHitMark::draw(KROWBRenderer& renderer) const {
    if (framesLeft <= 0) return;
    // The canvas is 800 by 600; each bar is centred on its edge.
    constexpr int32_t kAcross = (800 - kLength) / 2;
    constexpr int32_t kDown = (600 - kLength) / 2;
    switch (side) {
        case Side::kInView:
            break;
        case Side::kLeft:
            renderer.fillRectangle(0, kDown, kThickness, kLength, kRed, kGreen, kBlue);
            break;
        case Side::kRight:
            renderer.fillRectangle(800 - kThickness, kDown, kThickness, kLength, kRed, kGreen, kBlue);
            break;
        case Side::kBehind:
            renderer.fillRectangle(kAcross, 600 - kThickness, kLength, kThickness, kRed, kGreen, kBlue);
            break;
    }
}

void KRHLHitMark::frameDidPass() {
    if (framesLeft > 0) --framesLeft;
}

void KRHLHitMark::clear() { framesLeft = 0; }

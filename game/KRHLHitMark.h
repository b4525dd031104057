// Where the last strike that cost health came from, marked at the edge of the view.
#pragma once

#include <cstdint>
#include <memory>

class KROObject;
class KROWBRenderer;

// Where the last strike that cost health came from, when the striker is out
// of sight: a short red bar at the edge of the view on the striking zombie's
// side (left, right or bottom for behind), over the 3D view with the rest of
// the HUD, for a fraction of a second. A zombie in the view is seen striking
// and gets none.
class KRHLHitMark {
public:
    // The zombie's bearing from the main character's heading.
    enum class Side { kInView, kLeft, kRight, kBehind };

    // Half the view's width as a bearing: the camera plane is 0.66 of the
    // distance to it, so atan(0.66).
    static constexpr double kHalfViewDegrees = 33.4;

    // Half a second.
    static constexpr int32_t kShownFrames = 30;
    // Thickness and length of the bar, in canvas pixels.
    static constexpr int32_t kThickness = 12;
    static constexpr int32_t kLength = 200;
    static constexpr uint8_t kRed = 220, kGreen = 30, kBlue = 30;

    // The side of the striker's "2D Position" as seen from the main
    // character's position and heading: in view within kHalfViewDegrees of
    // the heading either way, behind within 45 degrees of its back.
    static Side sideOf(const std::shared_ptr<KROObject>& mainCharacter, const std::shared_ptr<KROObject>& striker);

    // Shows the mark on that side from this frame on, in place of any other;
    // a strike in view takes away a mark still shown.
    void strike(Side side);
    // Draws the mark while it shows.
    void draw(KROWBRenderer& renderer) const;
    // One frame of play has passed.
    void frameDidPass();
    // A new spell of play shows none.
    void clear();
    Side getSide() const { return side; }

private:
    Side side = Side::kInView;
    int32_t framesLeft = 0;
};

// An SDL input controller whose pointer never moves.
#pragma once

#include <cstdint>

// The pointer stays at the window's centre, never put back and never shown,
// so that only the pad turns. Controller is an SDL input controller.
template <typename Controller>
class StillPointer : public Controller {
protected:
    void readPointer(int& x, int& y) override {
        x = 400;
        y = 300;
    }
    void warpPointer(uint16_t, uint16_t) override {}
    void showPointer(bool) override {}
};

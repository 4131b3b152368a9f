#pragma once
// One point of a board's surface map: position and two heights (a view's
// flags choose which applies), in nanometres.

#include <cstdint>

class SurfacePoint {
public:
    SurfacePoint() = default;
    SurfacePoint(int32_t x, int32_t y, int32_t zA, int32_t zB) : x_(x), y_(y), zA_(zA), zB_(zB) {}

    int32_t getX() const { return x_; }
    int32_t getY() const { return y_; }
    int32_t getZA() const { return zA_; }
    int32_t getZB() const { return zB_; }
    void setX(int32_t v) { x_ = v; }
    void setY(int32_t v) { y_ = v; }
    void setZA(int32_t v) { zA_ = v; }
    void setZB(int32_t v) { zB_ = v; }

private:
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t zA_ = 0;
    int32_t zB_ = 0;
};

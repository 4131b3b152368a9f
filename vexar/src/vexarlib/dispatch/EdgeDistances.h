#pragma once
// The room a region needs between its centre and the right, left, bottom and
// top image edges, in pixels.

#include <cstdint>

class EdgeDistances {
public:
    EdgeDistances() = default;
    EdgeDistances(int32_t right, int32_t left, int32_t bottom, int32_t top)
        : right_(right), left_(left), bottom_(bottom), top_(top) {}

    int32_t getRight() const { return right_; }
    int32_t getLeft() const { return left_; }
    int32_t getBottom() const { return bottom_; }
    int32_t getTop() const { return top_; }
    void setRight(int32_t v) { right_ = v; }
    void setLeft(int32_t v) { left_ = v; }
    void setBottom(int32_t v) { bottom_ = v; }
    void setTop(int32_t v) { top_ = v; }

private:
    int32_t right_ = 0;
    int32_t left_ = 0;
    int32_t bottom_ = 0;
    int32_t top_ = 0;
};

#pragma once
// The events the viewer raises, as callbacks the graphic panel sets. Every
// argument arrives by reference. Mouse coordinates are the drawing point times
// the display scale times the panel's twips per pixel; the point-picked event
// carries page units.

#include <cstdint>
#include <functional>
#include <string>

namespace vxeditor {

struct VxEvents {
    std::function<void(int16_t& button, int16_t& shift, float& x, float& y)> mouseDown;
    std::function<void(int16_t& button, int16_t& shift, float& x, float& y)> mouseMove;
    std::function<void(int16_t& button, int16_t& shift, float& x, float& y)> mouseUp;
    std::function<void(std::string& keyword, std::string& value)> itemSelected;
    std::function<void(double& x, double& y)> pointPicked;
    std::function<void()> reset;
    std::function<void(int16_t& keyCode)> key;
    std::function<void(int16_t& state)> worldViewState;
    std::function<void(double& fraction)> progress;
    std::function<void()> markedSetChanged;
};

}  // namespace vxeditor

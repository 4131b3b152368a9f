#pragma once
// Colours as the forms store and compare them: red + 256 x green + 65536 x blue
// (&HBBGGRR). Values from 0x80000000 up name system colours, which only the Qt
// layer resolves; a control gives back exactly the value written.

#include <cstdint>

namespace ui {

using Colour = uint32_t;

constexpr Colour rgb(int r, int g, int b) {
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr bool isSystemColour(Colour c) { return (c & 0x80000000u) != 0; }

namespace colours {
inline constexpr Colour Black = 0x000000;
inline constexpr Colour White = 0xFFFFFF;
inline constexpr Colour Red = 0x0000FF;
inline constexpr Colour BrightYellow = rgb(255, 255, 153);
inline constexpr Colour WindowBackground = 0x80000005;
inline constexpr Colour WindowText = 0x80000008;
inline constexpr Colour Highlight = 0x8000000D;
inline constexpr Colour HighlightText = 0x8000000E;
inline constexpr Colour ButtonFace = 0x8000000F;
inline constexpr Colour GrayText = 0x80000011;
inline constexpr Colour ButtonText = 0x80000012;
}  // namespace colours

}  // namespace ui

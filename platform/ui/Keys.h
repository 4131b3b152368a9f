#pragma once
// Key codes, shift masks and mouse buttons of the platform, as the forms'
// handlers compare them.

namespace ui {

namespace keys {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
inline constexpr int F2 = 113;
inline constexpr int F4 = 115;
}  // namespace keys

// Shift argument of mouse and key events.
namespace shiftMask {
inline constexpr int None = 0;
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
}  // namespace shiftMask

// How far the first half of a key went, for an editor widget that makes the
// key's edit itself (the screen's boxes): no further (the control takes no
// input now, or a handler closed the editor), swallowed by a handler (only the
// key's release events follow), or on to the widget.
enum class KeyTaken { None, Swallowed, Acts };

namespace mouseButton {
inline constexpr int None = 0;
inline constexpr int Left = 1;
inline constexpr int Right = 2;
}  // namespace mouseButton

}  // namespace ui

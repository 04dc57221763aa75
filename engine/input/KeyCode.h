#pragma once

#include <string_view>

namespace engine {

// The engine's key-code numbers: printable keys are their lower-case ASCII codes, the rest follow the classic
// numbering (F1 282, arrows 273-276, mouse buttons 323-329). Game code asks for keys by these numbers.
namespace KeyCode {
constexpr int None = 0;
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Quote = 39;
constexpr int Comma = 44;
constexpr int Minus = 45;
constexpr int Period = 46;
constexpr int Slash = 47;
constexpr int Alpha0 = 48; // Alpha0 + n is the digit key n of the main keyboard
constexpr int Semicolon = 59;
constexpr int Equals = 61;
constexpr int LeftBracket = 91;
constexpr int Backslash = 92;
constexpr int RightBracket = 93;
constexpr int BackQuote = 96;
constexpr int A = 97; // A + n is the n-th letter
constexpr int Z = 122;
constexpr int Delete = 127;
constexpr int Keypad0 = 256; // Keypad0 + n is the keypad's digit n
constexpr int KeypadPeriod = 266;
constexpr int KeypadDivide = 267;
constexpr int KeypadMultiply = 268;
constexpr int KeypadMinus = 269;
constexpr int KeypadPlus = 270;
constexpr int KeypadEnter = 271;
constexpr int UpArrow = 273;
constexpr int DownArrow = 274;
constexpr int RightArrow = 275;
constexpr int LeftArrow = 276;
constexpr int Insert = 277;
constexpr int Home = 278;
constexpr int End = 279;
constexpr int PageUp = 280;
constexpr int PageDown = 281;
constexpr int F1 = 282; // F1 + n - 1 is Fn, up to F12
constexpr int F12 = 293;
constexpr int RightShift = 303;
constexpr int LeftShift = 304;
constexpr int RightControl = 305;
constexpr int LeftControl = 306;
constexpr int RightAlt = 307;
constexpr int LeftAlt = 308;
constexpr int Mouse0 = 323; // left, right, middle, back, forward: Mouse0 + the mouse button number
constexpr int Mouse1 = 324;
constexpr int Mouse2 = 325;
constexpr int Mouse6 = 329;

constexpr int Count = 330; // every code is below this

// The key's name in control paths ("q", "space", "f1", "leftArrow"); -1 for a name that is no key.
int FromName(std::string_view name);
// "" for a code without a name.
std::string_view Name(int keyCode);
} // namespace KeyCode

} // namespace engine

/*
 * Maps key-code numbers to control-path names and back through one table indexed by code. The
 * table is built on first use from the letter, digit, keypad-digit and function-key ranges plus
 * the explicit list below, and then stays unchanged. Name indexes it directly, while FromName
 * scans it from code 0 upward. Codes without a name, such as the mouse buttons, hold an empty
 * string.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>
#include <utility>

namespace engine::KeyCode {

namespace {

struct NamedKey {
    std::string_view name;
    int code;
};

constexpr NamedKey kNamed[] = {
    {"backspace", Backspace},
    {"tab", Tab},
    {"enter", Return},
    {"escape", Escape},
    {"space", Space},
    {"quote", Quote},
    {"comma", Comma},
    {"minus", Minus},
    {"period", Period},
    {"slash", Slash},
    {"semicolon", Semicolon},
    {"equals", Equals},
    {"leftBracket", LeftBracket},
    {"backslash", Backslash},
    {"rightBracket", RightBracket},
    {"backquote", BackQuote},
    {"delete", Delete},
    {"numpadPeriod", KeypadPeriod},
    {"numpadDivide", KeypadDivide},
    {"numpadMultiply", KeypadMultiply},
    {"numpadMinus", KeypadMinus},
    {"numpadPlus", KeypadPlus},
    {"numpadEnter", KeypadEnter},
    {"upArrow", UpArrow},
    {"downArrow", DownArrow},
    {"rightArrow", RightArrow},
    {"leftArrow", LeftArrow},
    {"insert", Insert},
    {"home", Home},
    {"end", End},
    {"pageUp", PageUp},
    {"pageDown", PageDown},
    {"rightShift", RightShift},
    {"leftShift", LeftShift},
    {"rightCtrl", RightControl},
    {"leftCtrl", LeftControl},
    {"rightAlt", RightAlt},
    {"leftAlt", LeftAlt},
};

// Names of the generated ranges, built once: "a".."z", "0".."9", "numpad0".."numpad9", "f1".."f12".
const std::array<std::string, Count>& GeneratedNames() {
    // A function-local static is initialised once and lives until the program ends, so the views
    // that Name returns stay valid.
    static const std::array<std::string, Count> names = [] {
        std::array<std::string, Count> n;
        for (int i = 0; i < 26; ++i) {
            // For i = 3 this sets entry 100 to "d".
            n[A + i] = std::string(1, static_cast<char>('a' + i));
        }
        for (int i = 0; i < 10; ++i) {
            n[Alpha0 + i] = std::to_string(i);
            n[Keypad0 + i] = "numpad" + std::to_string(i);
        }
        for (int i = 0; i < 12; ++i) {
            // Function keys count from 1: i = 0 gives "f1" at 282 and i = 11 gives "f12" at 293.
            n[F1 + i] = std::string("f") + std::to_string(i + 1);
        }
        for (const auto& key : kNamed) {
            n[key.code] = std::string(key.name);
        }
        return n;
    }();
    return names;
}

} // namespace

int FromName(std::string_view name) {
    // Without this check "" would match the first unnamed entry, code 0, and pass for a key.
    if (name.empty()) {
        return -1;
    }
    const auto& names = GeneratedNames();
    for (int code = 0; code < Count; ++code) {
        if (names[code] == name) {
            return code;
        }
    }
    return -1;
}

std::string_view Name(int keyCode) {
    if (keyCode < 0 || keyCode >= Count) {
        return {};
    }
    return GeneratedNames()[keyCode];
}

} // namespace engine::KeyCode

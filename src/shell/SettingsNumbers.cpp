/*
 * Parses typed numbers in two steps: Core trims the text, then from_chars must consume all that is
 * left. The output is written only on success, so a caller keeps its old value after bad input.
 */
#include "shell/SettingsNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Hollowmark::Game {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text without surrounding blanks and without a leading "+" (which from_chars does not take).
bool Core(std::string_view text, std::string_view& core) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and pass as -5.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            return false;
        }
    }
    core = text;
    return !core.empty();
}

bool StartsLikeANumber(std::string_view core) {
    // from_chars also takes words such as "inf" and "nan", so a digit or point must come first,
    // after an optional minus. The text must not be empty, which Core ensures.
    const size_t i = core.front() == '-' ? 1 : 0;
    return i < core.size() && ((core[i] >= '0' && core[i] <= '9') || core[i] == '.');
}
} // namespace

bool TryParseFloat(std::string_view text, float& value) {
    std::string_view core;
    if (!Core(text, core) || !StartsLikeANumber(core)) {
        return false;
    }
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(core.data(), core.data() + core.size(), parsed);
    // "1,5" stops at the comma, short of the end, and is refused.
    if (error != std::errc() || end != core.data() + core.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool TryParseInt(std::string_view text, int& value) {
    std::string_view core;
    if (!Core(text, core)) {
        return false;
    }
    int parsed = 0;
    const auto [end, error] = std::from_chars(core.data(), core.data() + core.size(), parsed);
    // "12.5" stops at the point and is refused; a number too large for int gives an error.
    if (error != std::errc() || end != core.data() + core.size()) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace Hollowmark::Game

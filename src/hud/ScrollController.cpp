/*
 * Keeps a limited list of text lines and shows it in up to two text widgets. Add wraps and splits
 * its text, stores the pieces with ListAdd, and PrintList joins them with the input field's echo
 * and passes the result to DirectSet. ptr counts the filled lines and is also where the next one
 * goes.
 */
#include "hud/ScrollController.h"

#include "hud/Dragons.h"
#include "hud/InputHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace Hollowmark {

// A scene value above the capacity is held to the capacity, one below 1 to 1.
int32_t ScrollController::Entries() const {
    const int32_t capacity = static_cast<int32_t>(txtToDisplay.size());
    // The lower bound falls to 0 for an empty list, because std::clamp needs its low bound not
    // above its high one.
    return std::clamp(MaxEntries, capacity > 0 ? 1 : 0, capacity);
}

void ScrollController::Add(const std::string& WhatToSay) {
    for (const auto& line : ParseParagraphs(WhatToSay)) {
        ListAdd(line);
    }
    PrintList();
}

void ScrollController::Add(const std::string& WhatToSay, const std::string& ColourToUse) {
    for (const auto& line : ParseParagraphs(WhatToSay)) {
        // Each line gets its own closing tag, so a line scrolling off cannot leave a colour open.
        ListAdd(ColourToUse + line + "</color>");
    }
    PrintList();
}

void ScrollController::Set(const std::string& text) {
    Clear();
    Add(text);
    PrintList();
}

void ScrollController::Clear() {
    for (auto& line : txtToDisplay) {
        line.clear();
    }
    ptr = 0;
    DirectSet("");
}

// Bypasses the line list, so the next PrintList replaces this text.
void ScrollController::DirectSet(const std::string& text) {
    output_ = text;
    if (NewUIOUt) {
        NewUIOUt->text(text);
    }
    if (TextOutput) {
        TextOutput->text(text);
    }
}

std::vector<std::string> ScrollController::ParseParagraphs(const std::string& text) const {
    std::string wrapped = SplitText(text);
    // Turns a backslash followed by n into a real break. This comes after wrapping, so both
    // characters count towards the width.
    for (size_t at = wrapped.find("\\n"); at != std::string::npos; at = wrapped.find("\\n", at + 1)) {
        wrapped.replace(at, 2, 1, '\n');
    }
    while (!wrapped.empty() && std::isspace(static_cast<unsigned char>(wrapped.back()))) {
        wrapped.pop_back();
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = wrapped.find('\n'); at != std::string::npos; at = wrapped.find('\n', start)) {
        lines.push_back(wrapped.substr(start, at - start));
        start = at + 1;
    }
    lines.push_back(wrapped.substr(start));
    return lines;
}

// Each segment of LineWidth characters breaks at its last blank; one without a blank breaks at LineWidth (a line
// break is inserted there). Later segments count from character LineWidth of the one before.
std::string ScrollController::SplitText(const std::string& text) const {
    const size_t width = LineWidth > 0 ? static_cast<size_t>(LineWidth) : 1;
    std::string result;
    result.reserve(text.size() + text.size() / width + 1);
    size_t at = 0;
    while (text.size() - at > width) {
        const size_t blank = text.rfind(' ', at + width - 1);
        // rfind can run back past this segment; a blank before it does not count.
        if (blank == std::string::npos || blank < at) {
            result.append(text, at, width);
            result += '\n';
            at += width;
            continue;
        }
        const size_t rest = text.size() - at;
        // With at most two widths left, one break finishes the text: at width 10, "the quick brown
        // fox" has 19 characters and breaks at blank 9.
        const size_t take = rest <= 2 * width ? rest : width;
        const size_t begin = result.size();
        result.append(text, at, take);
        result[begin + (blank - at)] = '\n';
        at += take;
        if (at == text.size()) {
            return result;
        }
    }
    result.append(text, at, std::string::npos);
    return result;
}

void ScrollController::ListAdd(const std::string& text) {
    const int32_t entries = Entries();
    if (entries == 0) {
        return;
    }
    if (ptr >= entries) {
        for (size_t i = 0; i + 1 < txtToDisplay.size(); ++i) {
            txtToDisplay[i] = txtToDisplay[i + 1];
        }
        txtToDisplay[static_cast<size_t>(entries - 1)] = text;
        ptr = entries;
    } else {
        txtToDisplay[static_cast<size_t>(ptr)] = text;
        ++ptr;
    }
}

void ScrollController::PrintList() {
    std::string echo;
    if (InputCtrl) {
        echo = InputCtrl->text();
        const auto* handler = InputCtrl->GetComponent<InputHandler>();
        if (handler && handler->currentInputMode == InputHandler::InputAnvil) {
            const std::string& typed = InputCtrl->text();
            // Only the last character typed counts: y or Y means yes, anything else or nothing
            // means no. It is worked out before the field is overwritten, as typed may refer to
            // that text.
            const bool yes = !typed.empty() && std::toupper(static_cast<unsigned char>(typed.back())) == 'Y';
            InputCtrl->text(yes ? "Y" : "N");
            echo = yes ? "Yes" : "No";
        }
    }
    std::string output;
    for (int32_t i = 0; i < ptr; ++i) {
        output += txtToDisplay[static_cast<size_t>(i)];
        // The echo follows the last line only; an empty list shows none.
        if (i == ptr - 1) {
            output += " " + echo;
        }
        output += "\n";
    }
    DirectSet(output);
    if (useDragon) {
        Dragons::MoveScroll();
    }
}

} // namespace Hollowmark

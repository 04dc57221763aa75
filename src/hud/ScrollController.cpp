#include "hud/ScrollController.h"

#include "hud/InputHandler.h"

#include <algorithm>
#include <cctype>

namespace Hollowmark {

// A scene value above the capacity is held to the capacity, one below 1 to 1.
int32_t ScrollController::Entries() const {
    const int32_t capacity = static_cast<int32_t>(txtToDisplay.size());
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
        ListAdd(ColourToUse + line + "</color>");
    }
    PrintList();
}

void ScrollController::Set(const std::string& text) {
    Clear();
    Add(text);
}

void ScrollController::Clear() {
    for (auto& line : txtToDisplay) {
        line.clear();
    }
    ptr = 0;
    DirectSet("");
}

void ScrollController::DirectSet(const std::string& text) {
    NewUIOUt = text;
}

std::vector<std::string> ScrollController::ParseParagraphs(const std::string& text) const {
    std::string wrapped = SplitText(text);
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

// A first segment of LineWidth characters without a blank is broken at LineWidth.
std::string ScrollController::SplitText(const std::string& text) const {
    const size_t width = LineWidth > 0 ? static_cast<size_t>(LineWidth) : 1;
    if (text.size() <= width) {
        return text;
    }
    std::string result = text;
    const size_t blank = result.rfind(' ', width - 1);
    if (blank != std::string::npos) {
        result[blank] = '\n';
    } else {
        result.insert(width, 1, '\n');
        return result.substr(0, width + 1) + SplitText(result.substr(width + 1));
    }
    if (result.size() <= 2 * width) {
        return result;
    }
    return result.substr(0, width) + SplitText(result.substr(width));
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
        echo = InputCtrl->text;
        if (InputCtrl->currentInputMode == InputHandler::InputAnvil) {
            const bool yes =
                !InputCtrl->text.empty() && std::toupper(static_cast<unsigned char>(InputCtrl->text.back())) == 'Y';
            InputCtrl->text.assign(1, yes ? 'Y' : 'N');
            echo = yes ? "Yes" : "No";
        }
    }
    std::string output;
    for (int32_t i = 0; i < ptr; ++i) {
        output += txtToDisplay[static_cast<size_t>(i)];
        if (i == ptr - 1) {
            output += " " + echo;
        }
        output += "\n";
    }
    DirectSet(output);
    // The dragons do not look at the scroll here (useDragon) yet.
}

} // namespace Hollowmark

#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Hollowmark {

class InputHandler;

// The message scroll: a short list of lines, newest at the bottom, wrapped at LineWidth characters, with the
// typed input echoed after the last line.
class ScrollController : public GuiBase {
public:
    int32_t LineWidth = 65;
    std::vector<std::string> txtToDisplay = std::vector<std::string>(5); // its length is the capacity
    // What the output labels show (the labels themselves are not drawn yet).
    std::string NewUIOUt;
    int32_t ptr = 0;
    int32_t MaxEntries = 5; // kept between 1 and the capacity
    engine::Ref<InputHandler> InputCtrl;
    bool useDragon = false;

    void Add(const std::string& WhatToSay);
    void Add(const std::string& WhatToSay, const std::string& ColourToUse);
    void Set(const std::string& text);
    void Clear();
    void DirectSet(const std::string& text);
    void InputCtrlChange() { PrintList(); }

    std::vector<std::string> ParseParagraphs(const std::string& text) const;
    std::string SplitText(const std::string& text) const;
    void ListAdd(const std::string& text);
    void PrintList();

private:
    int32_t Entries() const;
};

} // namespace Hollowmark

#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {
class InputField;
class Text;
} // namespace engine::ui

namespace Hollowmark {

// The message scroll: a short list of lines, newest at the bottom, wrapped at LineWidth characters, with the
// typed input echoed after the last line.
class ScrollController : public GuiBase {
public:
    int32_t LineWidth = 65;
    std::vector<std::string> txtToDisplay = std::vector<std::string>(5); // its length is the capacity
    engine::Ref<engine::ui::Text> NewUIOUt;                              // plain output label (may be absent)
    engine::Ref<engine::ui::Text> TextOutput;                            // rich-text output label (may be absent)
    int32_t ptr = 0;
    int32_t MaxEntries = 5;                        // a scene value outside 1..capacity is held to that range
    engine::Ref<engine::ui::InputField> InputCtrl; // echoed after the last line (may be absent)
    bool useDragon = false;

    void Add(const std::string& WhatToSay);
    void Add(const std::string& WhatToSay, const std::string& ColourToUse);
    void Set(const std::string& text);
    void Clear();
    void DirectSet(const std::string& text);
    // Bound to the input field's text changes, so the echo follows the typing.
    void InputCtrlChange() { PrintList(); }

    std::vector<std::string> ParseParagraphs(const std::string& text) const;
    std::string SplitText(const std::string& text) const;
    void ListAdd(const std::string& text);
    void PrintList();

    // What the output shows now (the last DirectSet).
    const std::string& output() const { return output_; }

private:
    int32_t Entries() const;
    std::string output_;
};

} // namespace Hollowmark

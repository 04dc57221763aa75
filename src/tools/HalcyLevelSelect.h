#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace engine::ui {
class Dropdown;
}

namespace Hollowmark {

// The list of the Halcy map files (the files of the Halcy data folder's "Maps" folder) from which the Halcy map
// mode takes its map: MapSelected is the chosen file's full path, empty until a choice is made.
class HalcyLevelSelect : public GuiBase {
public:
    static std::string MapSelected;

    engine::Ref<engine::ui::Dropdown> Select;
    std::vector<std::string> pFiles;

    void Start() override;
    // The dropdown's change.
    void SelectOption();
    // The files of the folder, full paths in name order, and the list's options made of their names.
    void ListMaps(const std::string& folder);
};

} // namespace Hollowmark

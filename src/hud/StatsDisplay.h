#pragma once

#include "hud/GuiBase_Draggable.h"

#include "engine/scene/Ref.h"

#include <array>
#include <string>

namespace engine::ui {
class Text;
}

namespace Hollowmark {

// The statistics side panel: name, class, level, attributes, vitality, mana, experience and six of the twenty
// skills from Offset on. It redraws only when UpdateNow is set, and never at the title menu.
class StatsDisplay : public GuiBase_Draggable {
public:
    engine::Ref<engine::ui::Text> CharName, CharClass, CharClassLevel, CharStr, CharDex, CharInt, CharVIT, CharMana,
        CharEXP, CharSkills, CharSkillLevels;
    static int32_t Offset;
    std::array<std::string, 20> Skillnames{"ATTACK", "DEFENSE", "UNARMED",  "SWORD",   "AXE",      "MACE",    "MISSILE",
                                           "MANA",   "LORE",    "CASTING",  "TRAPS",   "SEARCH",   "TRACK",   "SNEAK",
                                           "REPAIR", "CHARM",   "PICKLOCK", "ACROBAT", "APPRAISE", "SWIMMING"};
    static bool UpdateNow;
    std::string tmpSkillNames;
    std::string tmpSkillValues;

    void Start() override;
    void Update() override;

private:
    void Fill();
};

} // namespace Hollowmark

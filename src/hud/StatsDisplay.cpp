/*
 * Writes the player's figures into the labels of the statistics panel when a redraw has been
 * requested. Other code sets the static UpdateNow; the next Update outside the title menu clears
 * it, and Fill rewrites the labels in one go. The static Offset picks the first of the six skill
 * rows and is set from outside by the scroll arrows. Absent labels are skipped.
 */
#include "hud/StatsDisplay.h"

#include "core/StringController.h"
#include "creatures/Magic.h"
#include "player/GKCharacter.h"
#include "player/Skills.h"
#include "world/GameWorldController.h"

#include "engine/core/Statics.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Hollowmark {

int32_t StatsDisplay::Offset = 0;
bool StatsDisplay::UpdateNow = true;

namespace {
const bool registered = engine::Statics::Register([] {
    StatsDisplay::Offset = 0;
    StatsDisplay::UpdateNow = true;
});

void Put(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (label) {
        label->text(std::move(text));
    }
}
} // namespace

void StatsDisplay::Start() {
    if (_RES != GAME_GK2) {
        return;
    }
    for (const auto& label : {CharName, CharClass, CharClassLevel, CharStr, CharDex, CharInt, CharVIT, CharMana,
                              CharEXP, CharSkills, CharSkillLevels}) {
        if (label) {
            label->color(engine::Color::White());
        }
    }
}

void StatsDisplay::Update() {
    GuiBase::Update();
    const bool atMainMenu = GameWorldController::instance && GameWorldController::instance->AtMainMenu;
    // A request made at the title menu is not used up: the flag stays set and is served by the
    // first update after leaving it.
    if (atMainMenu || !UpdateNow) {
        return;
    }
    UpdateNow = false;
    Fill();
}

void StatsDisplay::Fill() {
    const GKCharacter* player = GKCharacter::Instance;
    if (!player) {
        return;
    }
    const Skills* skills = player->PlayerSkills.get();
    const Magic* magic = player->PlayerMagic.get();
    Put(CharName, player->CharName);
    Put(CharClass, StringController::instance ? StringController::instance->GetString(2, player->CharClass + 23) : "");
    Put(CharClassLevel, std::to_string(player->CharLevel));
    Put(CharStr, std::to_string(skills ? skills->STR : 0));
    Put(CharDex, std::to_string(skills ? skills->DEX : 0));
    Put(CharInt, std::to_string(skills ? skills->INT : 0));
    Put(CharVIT, std::to_string(player->CurVIT()) + "/" + std::to_string(player->MaxVIT()));
    Put(CharMana, magic ? std::to_string(magic->CurMana()) + "/" + std::to_string(magic->MaxMana()) : "0/0");
    Put(CharEXP, std::to_string(player->EXP));

    // Six rows starting at 14 end exactly at the last of the 20 names, so the index below stays
    // inside the array.
    Offset = std::clamp(Offset, 0, 14);
    tmpSkillNames.clear();
    tmpSkillValues.clear();
    for (int i = 1; i <= 6; ++i) {
        // Names count from 0 and skill numbers from 1: with Offset 14 and i = 6 the name is
        // Skillnames[19] and the value GetSkill(20).
        tmpSkillNames += Skillnames[static_cast<size_t>(Offset + i - 1)];
        tmpSkillValues += std::to_string(skills ? skills->GetSkill(Offset + i) : 0);
        if (i < 6) {
            tmpSkillNames += "\n";
            tmpSkillValues += "\n";
        }
    }
    Put(CharSkills, tmpSkillNames);
    Put(CharSkillLevels, tmpSkillValues);
}

} // namespace Hollowmark

#pragma once

#include "objects/Props.h"

#include <vector>

namespace Hollowmark {

// The fixed tables of character creation: the wizard's stages, the choices offered at each, and each class's
// base attributes, random seed and skill rows. Entries are block 2 string numbers, except the portrait numbers.
class Chargen : public Props {
public:
    static constexpr int STAGE_GENDER = 0;
    static constexpr int STAGE_HANDENESS = 1;
    static constexpr int STAGE_CLASS = 2;
    static constexpr int STAGE_SKILLS_1 = 3;
    static constexpr int STAGE_SKILLS_2 = 4;
    static constexpr int STAGE_SKILLS_3 = 5;
    static constexpr int STAGE_SKILLS_4 = 6;
    static constexpr int STAGE_SKILLS_5 = 7;
    static constexpr int STAGE_PORTRAIT = 8;
    static constexpr int STAGE_DIFFICULTY = 9;
    static constexpr int STAGE_NAME = 10;
    static constexpr int STAGE_CONFIRM = 11;

    static const std::vector<int> GenderChoice;
    static const std::vector<int> HandednessChoice;
    static const std::vector<int> ClassesChoice;
    static const std::vector<int> PortraitsChoice;
    static const std::vector<int> DifficultyChoice;
    static const std::vector<int> YesNoChoice;

    // The choices of a stage (shared lists: read them, never change them); a stage without a list gives {1}.
    static const std::vector<int>& GetChoices(int stage, int charclass);
    // Row stage - 3 of the class's skill table; a class outside 0 to 7 (or a stage outside 3 to 7) gives {1}.
    static const std::vector<int>& GetClassChoices(int stage, int charclass);
    // The class's values; 0 for a class outside 0 to 7.
    static int getSeed(int charClass);
    static int getBaseSTR(int charClass);
    static int getBaseINT(int charClass);
    static int getBaseDEX(int charClass);
};

} // namespace Hollowmark

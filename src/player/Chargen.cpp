/*
 * Looks up the fixed data of character creation by stage and class. GetChoices sends the five
 * skill stages to GetClassChoices, which reads the class's row, and answers the other stages from
 * lists that do not depend on the class. The attribute and seed getters read the same rows through
 * RowOf, so the order of the rows defines the class numbers.
 */
#include "player/Chargen.h"

#include <array>

namespace Hollowmark {

const std::vector<int> Chargen::GenderChoice{9, 10};
const std::vector<int> Chargen::HandednessChoice{11, 12};
const std::vector<int> Chargen::ClassesChoice{23, 24, 25, 26, 27, 28, 29, 30};
const std::vector<int> Chargen::PortraitsChoice{0, 1, 2, 3, 4};
const std::vector<int> Chargen::DifficultyChoice{14, 13};
const std::vector<int> Chargen::YesNoChoice{15, 16};

namespace {

struct ClassRow {
    int str;
    int dex;
    int intelligence;
    int seed;
    std::array<std::vector<int>, 5> skills; // stages 3 to 7, in button order
};

// Fighter, Mage, Bard, Tinker, Druid, Paladin, Ranger, Shepherd.
const std::array<ClassRow, 8>& Classes() {
    // Being local and static, the table is built on the first call, so it does not depend on the
    // order in which other files' static objects are set up.
    static const std::array<ClassRow, 8> rows{{
        {20, 16, 12, 12, {{{31}, {32}, {31, 32}, {33, 34, 35, 36, 37}, {50, 41, 42, 46, 48, 49}}}},
        {12, 16, 20, 12, {{{31}, {32}, {38}, {40}, {38, 40}}}},
        {14, 20, 14, 12, {{{31}, {32}, {39, 46}, {49, 48, 44, 47, 42, 50}, {38, 40, 34, 35, 36, 33, 37}}}},
        {18, 18, 12, 12, {{{31}, {32}, {45}, {33, 34, 35, 36, 37}, {47, 41, 42, 49, 45}}}},
        {18, 12, 18, 12, {{{31}, {32}, {40}, {38}, {43, 39, 42}}}},
        {12, 18, 18, 12, {{{31}, {32}, {46}, {49, 46, 48, 45}, {33, 34, 35, 36, 37}}}},
        {16, 16, 16, 12, {{{31}, {32}, {43}, {41, 48, 44, 42, 50, 45}, {33, 34, 35, 36, 37, 31, 32, 43}}}},
        {12,
         12,
         12,
         20,
         {{{31},
           {32},
           {33, 34, 35, 36, 37, 32},
           {41, 42, 44, 48, 49, 50, 43, 40, 39, 38},
           {41, 42, 44, 48, 49, 50, 43, 40, 39, 38}}}},
    }};
    return rows;
}

// The lookups return references, so this fallback needs a lifetime as long as the program's.
const std::vector<int> kNoChoice{1};

// Checks the class number for every getter here; null tells the caller to use its fallback value.
const ClassRow* RowOf(int charClass) {
    return charClass >= 0 && charClass < 8 ? &Classes()[static_cast<size_t>(charClass)] : nullptr;
}

} // namespace

// charclass matters only for the skill stages; the other stages ignore it.
const std::vector<int>& Chargen::GetChoices(int stage, int charclass) {
    switch (stage) {
    case STAGE_GENDER:
        return GenderChoice;
    case STAGE_HANDENESS:
        return HandednessChoice;
    case STAGE_CLASS:
        return ClassesChoice;
    case STAGE_SKILLS_1:
    case STAGE_SKILLS_2:
    case STAGE_SKILLS_3:
    case STAGE_SKILLS_4:
    case STAGE_SKILLS_5:
        return GetClassChoices(stage, charclass);
    case STAGE_PORTRAIT:
        return PortraitsChoice;
    case STAGE_DIFFICULTY:
        return DifficultyChoice;
    case STAGE_NAME:
    case STAGE_CONFIRM:
        return YesNoChoice;
    default:
        return kNoChoice;
    }
}

const std::vector<int>& Chargen::GetClassChoices(int stage, int charclass) {
    const ClassRow* row = RowOf(charclass);
    if (!row || stage < STAGE_SKILLS_1 || stage > STAGE_SKILLS_5) {
        return kNoChoice;
    }
    // The stage was checked above, so the index lies between 0 and 4. Class 0 at stage 6 reads
    // skills[3], which is 33 to 37.
    return row->skills[static_cast<size_t>(stage - STAGE_SKILLS_1)];
}

int Chargen::getSeed(int charClass) {
    const ClassRow* row = RowOf(charClass);
    return row ? row->seed : 0;
}

int Chargen::getBaseSTR(int charClass) {
    const ClassRow* row = RowOf(charClass);
    return row ? row->str : 0;
}

int Chargen::getBaseINT(int charClass) {
    const ClassRow* row = RowOf(charClass);
    return row ? row->intelligence : 0;
}

int Chargen::getBaseDEX(int charClass) {
    const ClassRow* row = RowOf(charClass);
    return row ? row->dex : 0;
}

} // namespace Hollowmark

#pragma once

#include "objects/object_base.h"

#include <string>

namespace Hollowmark {

// Food of every kind: eaten from the inventory or by dropping it on the paper doll, with a taste by quality, a
// nutrition value from the object data table and, in GK2, leftovers.
class Food : public object_base {
public:
    void Start() override;
    bool ApplyAttack(int16_t damage) override;
    bool LookAt() override;
    bool use() override;
    bool Eat() override;
    std::string UseVerb() override;

    // The nutrition of items 176 to 191 (the table's sixteen rows); other items 16, logged.
    int Nutrition();
    // The row's value without the log line (16 outside the table).
    int NutritionValue() const;
    void TasteGK1();
    void TasteGK2();
    std::string foodFlavourText();
    std::string foodSmellText();
    static void EatSoundEffects();
    static void DrinkSoundEffects();
    void LeftOvers();

protected:
    // The quality band: 0, 1 to 14, 15 to 31, 32 to 39, 40 to 47, and anything else.
    int QualityBand() const;
    void LogQualityClass() const;
};

} // namespace Hollowmark

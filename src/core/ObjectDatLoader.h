#pragma once

#include "core/Loader.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Hollowmark {

// "OBJECTS.DAT": the rule tables of weapons, missiles and launchers, armour, creature classes, containers, light
// sources and food. A missing file leaves every record zero; a short one keeps what it holds whole.
class ObjectDatLoader : public Loader {
public:
    struct MeleeData {
        int Slash = 0;
        int Bash = 0;
        int Stab = 0;
        int MinCharge = 0;
        int WeaponSpeed = 0;
        int MaxCharge = 0;
        int Skill = 0;
        int16_t Durability = 0;
    };
    struct RangedData {
        int ammo = 0;
        int damage = 0;
    };
    struct ArmourData {
        int16_t protection = 0;
        int16_t durability = 0;
        int16_t category = 0;
    };
    struct CritterData {
        int Level = 0;
        int16_t AvgHit = 0;
        int Strength = 0;
        int Dexterity = 0;
        int Intelligence = 0;
        int Remains = 0;
        int Blood = 0;
        int Race = 0;
        int Passive = 0;
        int Defence = 0;
        int Speed = 0;
        int Poison = 0;
        int Category = 0;
        int EquipDamage = 0;
        // Empty in a record the file did not fill.
        std::vector<int> AttackChanceToHit;
        std::vector<int> AttackDamage;
        std::vector<int> AttackProbability;
        std::vector<int> Loot;
        int Exp = 0;
    };
    struct ContainerData {
        int capacity = 0;
        int objectsMask = 0;
        int slots = 0;
    };
    struct LightSourceData {
        int brightness = 0;
        int duration = 0;
    };
    struct NutritionData {
        int FoodValue = 0;
    };

    static constexpr int kFileSize = 3474;

    std::array<MeleeData, 16> weaponStats{};           // item id
    std::array<RangedData, 8> rangedStats{};           // launchers: item id - 24
    std::array<int, 8> missileDamage{};                // missiles: item id - 16, the missile table's own damage
    std::array<ArmourData, 32> armourStats{};          // item id - 32
    std::array<CritterData, 64> critterStats{};        // item id - 64
    std::array<ContainerData, 16> containerStats{};    // item id - 128
    std::array<LightSourceData, 8> lightSourceStats{}; // item id - 144
    std::array<NutritionData, 16> nutritionStats{};    // item id - 176

    // Reads "DATA/OBJECTS.DAT" below the game data folder.
    ObjectDatLoader();
    explicit ObjectDatLoader(std::span<const uint8_t> data) { Read(data); }

    void Read(std::span<const uint8_t> data);
};

} // namespace Hollowmark

/*
 * Decodes a file of fixed-layout rule tables into arrays indexed by record number. The constructor
 * reads the file and hands its bytes to Read, which resets the tables and fills them in file
 * order, asking a WholeRecords check before each record. The first record that does not fit ends
 * the read: records filled so far stay, later ones keep their defaults, and DataLoaded stays
 * false. It turns true only after the last food record.
 */
#include "core/ObjectDatLoader.h"

#include "core/GameModel.h"

#include "engine/core/Log.h"

namespace Hollowmark {

ObjectDatLoader::ObjectDatLoader() {
    Path = GameModel::CurrentModel().BasePath + "DATA" + sep + "OBJECTS.DAT";
    std::vector<uint8_t> bytes;
    if (ReadStreamFile(Path, bytes)) {
        Read(bytes);
    }
}

void ObjectDatLoader::Read(std::span<const uint8_t> data) {
    WholeRecords whole{data, "OBJECTS.DAT"};
    weaponStats = {};
    rangedStats = {};
    missileDamage = {};
    armourStats = {};
    critterStats = {};
    containerStats = {};
    lightSourceStats = {};
    nutritionStats = {};
    DataLoaded = false;
    auto b = [&](int64_t at) { return ReadByte(data, at); };
    auto w = [&](int64_t at) { return ReadWord(data, at); };

    // Up to the light sources each table starts where the one before it ends: 2 + 16 * 8 = 130,
    // 130 + 8 * 3 = 154. The 16 bytes from 3442 are not read; food starts at 3458.
    for (int r = 0; r < 16; ++r) {
        const int64_t at = 2 + 8 * r;
        if (!whole.Has(at, 8, "melee", r)) {
            return;
        }
        auto& m = weaponStats[static_cast<size_t>(r)];
        m.Slash = b(at);
        m.Bash = b(at + 1);
        m.Stab = b(at + 2);
        m.MinCharge = b(at + 3);
        m.WeaponSpeed = b(at + 4);
        m.MaxCharge = b(at + 5);
        m.Skill = b(at + 6);
        m.Durability = static_cast<int16_t>(b(at + 7));
    }
    for (int r = 0; r < 8; ++r) {
        const int64_t at = 130 + 3 * r;
        if (!whole.Has(at, 3, "missile", r)) {
            return;
        }
        // The damage is in the top seven bits of the word: 0x0A00 >> 9 = 5.
        missileDamage[static_cast<size_t>(r)] = w(at) >> 9;
        rangedStats[static_cast<size_t>(r)].damage = missileDamage[static_cast<size_t>(r)];
    }
    for (int r = 0; r < 8; ++r) {
        const int64_t at = 154 + 3 * r;
        if (!whole.Has(at, 3, "launcher", r)) {
            return;
        }
        // Replaces the missile damage that the loop above put in the same slot, so this loop has
        // to come second.
        rangedStats[static_cast<size_t>(r)].damage = b(at);
        rangedStats[static_cast<size_t>(r)].ammo = b(at + 2) + 16;
    }
    for (int r = 0; r < 32; ++r) {
        const int64_t at = 178 + 4 * r;
        if (!whole.Has(at, 4, "armour", r)) {
            return;
        }
        auto& a = armourStats[static_cast<size_t>(r)];
        a.protection = static_cast<int16_t>(b(at));
        a.durability = static_cast<int16_t>(b(at + 1));
        a.category = static_cast<int16_t>(b(at + 3));
    }
    for (int r = 0; r < 64; ++r) {
        const int64_t at = 306 + 48 * r;
        if (!whole.Has(at, 48, "critter", r)) {
            return;
        }
        auto& c = critterStats[static_cast<size_t>(r)];
        c.Level = b(at);
        c.AvgHit = static_cast<int16_t>(b(at + 4));
        c.Strength = b(at + 5);
        c.Dexterity = b(at + 6);
        c.Intelligence = b(at + 7);
        // One byte holds both: 0x52 gives Remains 5 and Blood 2.
        c.Remains = b(at + 8) >> 4;
        c.Blood = b(at + 8) & 0x0F;
        c.Race = b(at + 9);
        c.Passive = b(at + 10);
        c.Defence = b(at + 11);
        c.Speed = b(at + 12);
        c.Poison = b(at + 15);
        c.Category = b(at + 16);
        c.EquipDamage = b(at + 17);
        c.AttackChanceToHit.assign(3, 0);
        c.AttackDamage.assign(3, 0);
        c.AttackProbability.assign(3, 0);
        for (int k = 0; k < 3; ++k) {
            // Three triples from byte 19 on: the last, k = 2, takes bytes 25 to 27.
            c.AttackChanceToHit[static_cast<size_t>(k)] = b(at + 19 + 3 * k);
            c.AttackDamage[static_cast<size_t>(k)] = b(at + 20 + 3 * k);
            c.AttackProbability[static_cast<size_t>(k)] = b(at + 21 + 3 * k);
        }
        c.Loot.assign(4, -1);
        for (int k = 0; k < 2; ++k) {
            const int v = b(at + 32 + k);
            // Bit 0 tells whether the slot is used, the other seven bits hold the value: 33 stores
            // 16, 32 leaves -1.
            if (v & 1) {
                c.Loot[static_cast<size_t>(k)] = v >> 1;
            }
        }
        for (int k = 0; k < 2; ++k) {
            const int v = w(at + 34 + 2 * k);
            // Here a zero word means none, and the low four bits are dropped: 0x0405 stores 64.
            if (v != 0) {
                c.Loot[static_cast<size_t>(2 + k)] = v >> 4;
            }
        }
        c.Exp = w(at + 40);
    }
    for (int r = 0; r < 16; ++r) {
        const int64_t at = 3378 + 3 * r;
        if (!whole.Has(at, 3, "container", r)) {
            return;
        }
        containerStats[static_cast<size_t>(r)] = {b(at), b(at + 1), b(at + 2)};
    }
    for (int r = 0; r < 8; ++r) {
        const int64_t at = 3426 + 2 * r;
        if (!whole.Has(at, 2, "light source", r)) {
            return;
        }
        lightSourceStats[static_cast<size_t>(r)].duration = b(at);
        lightSourceStats[static_cast<size_t>(r)].brightness = b(at + 1);
    }
    for (int r = 0; r < 16; ++r) {
        const int64_t at = 3458 + r;
        if (!whole.Has(at, 1, "food", r)) {
            return;
        }
        // The byte is signed: 246 becomes -10.
        nutritionStats[static_cast<size_t>(r)].FoodValue = static_cast<int8_t>(b(at));
    }
    DataLoaded = true;
}

} // namespace Hollowmark

#pragma once

#include "core/Loader.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Hollowmark {

class ObjectInteraction;

// The player file "PLAYER.DAT" of a save folder in the games' own layouts (GK1 for every game id but "GK2"), with
// GK1's side file "player.json". Every operation takes the folder number n (the menu slot plus 1). Stateless.
class SaveGame : public Loader {
public:
    static constexpr int64_t GK1FixedSize = 312;
    static constexpr int64_t GK2FixedSize = 995;
    static constexpr int NoOfEncryptedBytes = 210;    // GK1: bytes 1 to 210
    static constexpr int GK2NoOfEncryptedBytes = 892; // GK2: bytes 1 to 892
    static constexpr int RecordSize = 8;
    static constexpr int SlotWordCount = 19;
    static constexpr float Ratio = 213.0f;
    static constexpr float VertAdjust = 0.3543672f;
    static constexpr int EmptyRuneSlot = 24;
    static constexpr const char* SaveName = "player.json";
    static constexpr const char* PlayerFile = "PLAYER.DAT";
    static constexpr const char* PlayerTmpFile = "playertmp.dat";

    // The scramblers' constants. The games' own values are not known here: saves written with these are not
    // checked against files written by the games.
    struct Scrambling {
        // GK1: byte i is combined with the key plus an 8-bit addend that starts at GK1AddendStart, grows by
        // GK1AddendStep after each byte and restarts every GK1Run bytes.
        static constexpr int GK1AddendStart = 3;
        static constexpr int GK1AddendStep = 3;
        static constexpr int GK1Run = 80;
        // GK2: an 80-entry table from the key: a running value from key + GK2TableOffset, a first pass over all
        // entries with GK2FirstStep, then three passes that overwrite every stride-th entry of a range.
        static constexpr int GK2TableSize = 80;
        static constexpr int GK2TableOffset = 0x35;
        static constexpr int GK2FirstStep = 7;
        struct Pass {
            int step, stride, from, to;
        };
        static constexpr std::array<Pass, 3> GK2Passes{{{11, 3, 1, 80}, {5, 7, 2, 80}, {13, 4, 0, 64}}};
    };

    // Slot words: offset of each slot's 16-bit word, in file order.
    enum InventorySlotsOffsets : int {
        GK1Helm = 248,
        GK1Chest = 250,
        GK1Gloves = 252,
        GK1Leggings = 254,
        GK1Boots = 256,
        GK1RightShoulder = 258,
        GK1LeftShoulder = 260,
        GK1RightHand = 262,
        GK1LeftHand = 264,
        GK1RightRing = 266,
        GK1LeftRing = 268,
        GK1Backpack0 = 270,
        GK1Backpack7 = 284,
        GK2Helm = 931,
        GK2Chest = 933,
        GK2Gloves = 935,
        GK2Leggings = 937,
        GK2Boots = 939,
        GK2RightShoulder = 941,
        GK2LeftShoulder = 943,
        GK2RightHand = 945,
        GK2LeftHand = 947,
        GK2RightRing = 949,
        GK2LeftRing = 951,
        GK2Backpack0 = 953,
        GK2Backpack7 = 967,
    };
    // The inventory slot of each slot word, in file order (11 to 18 are the backpack cells 0 to 7).
    static constexpr std::array<int, SlotWordCount> SlotOfWord{0,  1,  4,  2,  3,  5,  6,  7,  8, 9,
                                                               10, 11, 12, 13, 14, 15, 16, 17, 18};

    // The GK1 side file: three values the player file has no room for.
    struct SaveModel {
        glm::vec3 ResurrectionPosition{0.0f};
        int Intoxication = 0;
        bool isVirudarBuried = false;
        bool Save(const std::string& path) const;
        // False (values untouched) when the file is missing or not this JSON.
        bool Load(const std::string& path);
        std::string ToString() const;
    };

    // "<BasePath>SAVE<n>/".
    static std::string FolderPath(int n);
    // "Level " + n and the date for GK2, else the level's name (or "Level " + n past the names) and the date.
    static std::string SaveGameName(int slotNo);

    // Reading into the running game. False when the file is missing, shorter than the fixed part or names a
    // level the game does not have; the game is then as before, apart from the steps before the read.
    static bool LoadPlayerDatGK1(int n);
    static bool LoadPlayerDatGK2(int n);
    // The same from an image already read (scrambled, as stored); `folder` takes the developer dumps.
    static bool ApplyPlayerDatGK1(std::vector<uint8_t> buffer, const std::string& folder, int n);
    static bool ApplyPlayerDatGK2(std::vector<uint8_t> buffer, const std::string& folder, int n);
    // True when a stored image could be applied: at least the fixed part, and a level number the game has.
    static bool IsReadable(std::span<const uint8_t> stored, bool gk2);
    // The level a stored image starts play on; -1 (logged) when it is not readable.
    static int StartLevelOf(std::span<const uint8_t> stored, bool gk2);

    // Writing from the running game: "playertmp.dat", ("player.json"), "PLAYER.DAT" of folder n, each through
    // a temporary file. False when one cannot be written.
    static bool WritePlayerDatGK1(int n);
    static bool WritePlayerDatGK2(int n);
    static bool WritePlayerDatTo(const std::string& folder, bool gk2);

    // The plain images of the running game (the GK1 one also fills `side`).
    static std::vector<uint8_t> PlayerDatBytesGK1(SaveModel& side);
    static std::vector<uint8_t> PlayerDatBytesGK2();

    // Scrambling: the same call scrambles and unscrambles. The key is byte 0.
    static void ScrambleGK1(std::span<uint8_t> image);
    static std::vector<uint8_t> DecodeEncodeGK2PlayerDat(std::span<const uint8_t> pDat, uint8_t MS);
    static std::array<uint8_t, Scrambling::GK2TableSize> GK2Table(uint8_t key);

    // Effect ids between the program's and the file's.
    static int EffectIdToFile(int id);
    static int EffectIdFromFile(int value);

    // Shared steps of both layouts.
    static void ResetUI();
    static void LoadName(std::span<const uint8_t> buffer);
    static void LoadStats(std::span<const uint8_t> buffer);
    static int LoadSpellEffects(std::span<const uint8_t> buffer, std::array<int, 3>& ids, std::array<int, 3>& stab);
    static void LoadRunes(std::span<const uint8_t> buffer);
    static void SetActiveRuneSlots(int slot, int rune);
    static void LoadPlayerClass(std::span<const uint8_t> buffer, int64_t offset);
    static void LoadGameOptions(std::span<const uint8_t> buffer, int64_t offset);
    static void LoadPosition(std::span<const uint8_t> buffer);
    static void InitPlayerPosition(float x, float y, float z);
    static void ApplySpellEffects(const std::array<int, 3>& ids, const std::array<int, 3>& stab, int count);
    static void ResetInventory();
    static void LoadInventory(std::span<const uint8_t> buffer, int64_t StartOffset, int64_t lBoundSlots,
                              int64_t uBoundSlots);

    static void WriteName(std::span<uint8_t> image);
    static void WriteSkills(std::span<uint8_t> image);
    static int WriteSpellEffects(std::span<uint8_t> image);
    static void WriteRunes(std::span<uint8_t> image);
    static void WritePosition(std::span<uint8_t> image);
    static void WritePlayerClass(std::span<uint8_t> image, int64_t offset);
    static void WriteGameOptions(std::span<uint8_t> image, int64_t offset);
    static void WriteInventoryIndex(std::span<uint8_t> image, const std::vector<ObjectInteraction*>& list, int slotWord,
                                    int64_t wordOffset);
    static void WriteInventory(std::vector<uint8_t>& image, const std::vector<ObjectInteraction*>& list);
    static void WriteGK1QuestFlags(std::span<uint8_t> image);
};

} // namespace Hollowmark

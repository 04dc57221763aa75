/*
 * Turns the running game into the bytes of a player file and back, in one layout for GK1 and
 * another for GK2. Writing starts from a zeroed image of fixed size, fills it at numbered offsets
 * from the player, skills, magic, quest, clock and world singletons, appends the carried objects
 * as records and then scrambles the result. Reading checks size and level first, unscrambles, and
 * hands the values back to the same singletons. Steps common to both games are shared, and take an
 * offset where the layouts differ. On reading, old spell effects and inventory have to go before
 * the stored inventory is built. What the GK1 layout has no room for travels in a small JSON side
 * file.
 */
#include "player/SaveGame.h"

#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/ObjectDatLoader.h"
#include "creatures/Magic.h"
#include "creatures/SpellEffect.h"
#include "cutscenes/MusicController.h"
#include "hud/GKHUD.h"
#include "objects/ObjectInteraction.h"
#include "objects/Potion.h"
#include "objects/Wand.h"
#include "player/Container.h"
#include "player/ContainerOpened.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "world/GameClock.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/core/Files.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace Hollowmark {

namespace {

// Gives 0 for an offset outside the buffer, so the readers built on it need no bounds checks of
// their own. A field beyond the end of a short file therefore reads as zero instead of failing.
int Byte(std::span<const uint8_t> b, int64_t at) {
    return at >= 0 && at < static_cast<int64_t>(b.size()) ? b[static_cast<size_t>(at)] : 0;
}
// Low byte first: the bytes 0x34, 0x12 read as 0x1234.
int U16(std::span<const uint8_t> b, int64_t at) {
    return Byte(b, at) | (Byte(b, at + 1) << 8);
}
// The halves are joined as unsigned values, because shifting a large upper half as a signed int
// could overflow. The last cast brings back the sign: four bytes of 0xFF read as -1.
int32_t I32(std::span<const uint8_t> b, int64_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(U16(b, at)) | (static_cast<uint32_t>(U16(b, at + 2)) << 16));
}
// Keeps the low eight bits, so 300 is stored as 44 and -1 as 255. An offset outside the image is
// dropped without any report, which means a wrong offset shows up as a value that fails to come
// back, not as a crash.
void Put8(std::span<uint8_t> b, int64_t at, int64_t v) {
    if (at >= 0 && at < static_cast<int64_t>(b.size())) {
        b[static_cast<size_t>(at)] = static_cast<uint8_t>(v & 0xFF);
    }
}
// The right shift keeps the sign, so negative values come out in two's complement: -2 is stored as
// 0xFE, 0xFF.
void Put16(std::span<uint8_t> b, int64_t at, int64_t v) {
    Put8(b, at, v);
    Put8(b, at + 1, v >> 8);
}
void Put32(std::span<uint8_t> b, int64_t at, int64_t v) {
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

GKCharacter* Player() {
    return GKCharacter::Instance;
}
// Null when there is no player. The steps below test for that and skip their part, so a file can
// be written or read with some of the game objects absent.
Skills* PlayerSkills() {
    return Player() ? Player()->PlayerSkills.get() : nullptr;
}
Magic* PlayerMagic() {
    return Player() ? Player()->PlayerMagic.get() : nullptr;
}
PlayerInventory* Inventory() {
    return Player() ? Player()->playerInventory.get() : nullptr;
}
GameWorldController* World() {
    return GameWorldController::instance;
}

// The attributes and skills of bytes 31 to 53, in file order.
constexpr std::array<int32_t Skills::*, 23> SkillFields{
    &Skills::STR,     &Skills::DEX,      &Skills::INT,     &Skills::Attack,   &Skills::Defense,   &Skills::Unarmed,
    &Skills::Sword,   &Skills::Axe,      &Skills::Mace,    &Skills::Missile,  &Skills::ManaSkill, &Skills::Lore,
    &Skills::Casting, &Skills::Traps,    &Skills::Search,  &Skills::Track,    &Skills::Sneak,     &Skills::Repair,
    &Skills::Charm,   &Skills::PickLock, &Skills::Acrobat, &Skills::Appraise, &Skills::Swimming};

// Spell effect ids are stored with their two hex digits exchanged: 0xB2 becomes 0x2B. Applying it
// twice gives the first value back, so reading and writing use the same function.
int SwapNibbles(int v) {
    return ((v & 0x0F) << 4) | ((v >> 4) & 0x0F);
}

// With sound effects and music both on this is 48 + 1 + 4 = 53. LoadGameOptions looks at bits 0
// and 2 alone; the constant 48 is not read back.
int OptionsByte() {
    return 48 | (ObjectInteraction::PlaySoundEffects ? 1 : 0) | (MusicController::PlayMusic ? 4 : 0);
}

// Any resource setting other than GK2 is counted as GK1.
int LevelCount() {
    return GameWorldController::NoOfLevels(GKClass::_RES == GKClass::GAME_GK2 ? GKClass::GAME_GK2 : GKClass::GAME_GK1);
}

// The paper-doll slot's own setter: it stores and redraws, and fires no equip event.
void SetEquipment(PlayerInventory& inv, int slot, ObjectInteraction* obj) {
    // Numbers from 11 up are backpack positions and fall through to the default, so callers must
    // send those to the container instead. ResetInventory passes null for each paper-doll slot to
    // empty it.
    switch (slot) {
    case PlayerInventory::SlotHelm: inv.sHelm(obj); break;
    case PlayerInventory::SlotChest: inv.sChest(obj); break;
    case PlayerInventory::SlotLegs: inv.sLegs(obj); break;
    case PlayerInventory::SlotBoots: inv.sBoots(obj); break;
    case PlayerInventory::SlotGloves: inv.sGloves(obj); break;
    case PlayerInventory::SlotRightShoulder: inv.sRightShoulder(obj); break;
    case PlayerInventory::SlotLeftShoulder: inv.sLeftShoulder(obj); break;
    case PlayerInventory::SlotRightHand: inv.sRightHand(obj); break;
    case PlayerInventory::SlotLeftHand: inv.sLeftHand(obj); break;
    case PlayerInventory::SlotRightRing: inv.sRightRing(obj); break;
    case PlayerInventory::SlotLeftRing: inv.sLeftRing(obj); break;
    default: break;
    }
}

// A dump is a by-product of loading, so a failed write is logged and does not make the load fail.
void WriteDump(const std::string& path, std::span<const uint8_t> bytes) {
    if (!engine::files::WriteAllBytesAtomic(path, bytes)) {
        engine::LogErrorf("SaveGame : {} could not be written", path);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Names and folders

std::string SaveGame::FolderPath(int n) {
    // Ends in the separator, so callers append a file name directly. n is the folder number, which
    // starts at 1, not the menu slot.
    return GameModel::CurrentModel().BasePath + "SAVE" + std::to_string(n) + sep;
}

// The default description: place, then local date and time. GK1 takes the place from its table of
// level names; GK2, and a level number outside that table, give "Level 3" and the like. Without a
// world the level counts as 0.
std::string SaveGame::SaveGameName(int /*slotNo*/) {
    const int level = World() ? World()->LevelNo : 0;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string when = fmt::format("{:%x %X}", local);
    if (_RES == GAME_GK2 || level < 0 || level >= static_cast<int>(GameWorldController::GK1_LevelNames.size())) {
        return "Level " + std::to_string(level) + " " + when;
    }
    return GameWorldController::GK1_LevelNames[static_cast<size_t>(level)] + " " + when;
}

// ---------------------------------------------------------------------------------------------------------------
// Side file

std::string SaveGame::SaveModel::ToString() const {
    // ordered_json keeps the keys in the order they are added here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json j;
    j["ResurrectionPosition"] = {
        {"x", ResurrectionPosition.x}, {"y", ResurrectionPosition.y}, {"z", ResurrectionPosition.z}};
    j["Intoxication"] = Intoxication;
    j["isVirudarBuried"] = isVirudarBuried;
    return j.dump();
}

// Reports failure to WritePlayerDatTo, which then stops before it writes the player file itself.
bool SaveGame::SaveModel::Save(const std::string& path) const {
    return engine::files::WriteAllTextAtomic(path, ToString());
}

// A file that is absent returns false quietly, while one that is not a JSON object is also logged.
// In both cases this object keeps the values it had, because reading goes into a separate model
// that is copied over at the end.
bool SaveGame::SaveModel::Load(const std::string& path) {
    const auto text = engine::files::ReadAllText(path);
    if (!text) {
        return false;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and so ends in the branch below.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        engine::LogErrorf("SaveGame : {} is not a JSON object; it is not used", path);
        return false;
    }
    SaveModel read;
    // The type of the fallback picks the type that is read: 0.0f reads a float and 0 an int. A key
    // that is absent or holds something other than a number gives the fallback, so "Intoxication":
    // "5" with a quoted 5 reads as 0.
    const auto number = [](const nlohmann::json& o, const char* key, auto fallback) {
        const auto it = o.find(key);
        return it != o.end() && it->is_number() ? it->get<decltype(fallback)>() : fallback;
    };
    if (const auto p = j.find("ResurrectionPosition"); p != j.end() && p->is_object()) {
        read.ResurrectionPosition = {number(*p, "x", 0.0f), number(*p, "y", 0.0f), number(*p, "z", 0.0f)};
    }
    read.Intoxication = number(j, "Intoxication", 0);
    if (const auto b = j.find("isVirudarBuried"); b != j.end() && b->is_boolean()) {
        read.isVirudarBuried = b->get<bool>();
    }
    *this = read;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Scrambling

void SaveGame::ScrambleGK1(std::span<uint8_t> image) {
    // Works in place and is its own inverse: each byte is XORed with a value that depends on the
    // key and the position alone, so a second run restores the first state. Byte 0 is the key and
    // stays as it is, which is what lets a reader start at all.
    if (image.empty()) {
        return;
    }
    const int key = image[0];
    int addend = Scrambling::GK1AddendStart;
    // Bytes 1 to NoOfEncryptedBytes are changed, hence the + 1. A shorter image stops at its own
    // end, and StartLevelOf relies on that when it passes 100 bytes.
    const size_t end = std::min<size_t>(image.size(), NoOfEncryptedBytes + 1);
    for (size_t i = 1; i < end; ++i) {
        // The addend starts over after each run of GK1Run bytes, counted from byte 1.
        if ((i - 1) % Scrambling::GK1Run == 0) {
            addend = Scrambling::GK1AddendStart;
        }
        image[i] = static_cast<uint8_t>(image[i] ^ ((key + addend) & 0xFF));
        addend = (addend + Scrambling::GK1AddendStep) & 0xFF;
    }
}

std::array<uint8_t, SaveGame::Scrambling::GK2TableSize> SaveGame::GK2Table(uint8_t key) {
    std::array<uint8_t, Scrambling::GK2TableSize> table{};
    // One running sum goes through the first fill and then on through the passes without being
    // reset. The passes overwrite entries of the first fill and may overwrite one another's, so
    // their order is part of the format. The table depends on nothing but the key.
    int running = (key + Scrambling::GK2TableOffset) & 0xFF;
    for (uint8_t& entry : table) {
        running = (running + Scrambling::GK2FirstStep) & 0xFF;
        entry = static_cast<uint8_t>(running);
    }
    for (const Scrambling::Pass& pass : Scrambling::GK2Passes) {
        for (int i = pass.from; i < pass.to; i += pass.stride) {
            running = (running + pass.step) & 0xFF;
            table[static_cast<size_t>(i)] = static_cast<uint8_t>(running);
        }
    }
    return table;
}

// Scrambles and unscrambles alike. From the second byte of a block on, the mask is the table entry
// plus the previous input byte plus the previous output byte; since the two are merely added, it
// is the same sum in both directions and the XOR cancels. Byte 0, the key, is copied unchanged.
std::vector<uint8_t> SaveGame::DecodeEncodeGK2PlayerDat(std::span<const uint8_t> pDat, uint8_t MS) {
    // The result needs its own buffer: each step reads the previous byte in its input form and in
    // its output form, and working in place would lose the first.
    std::vector<uint8_t> out(pDat.begin(), pDat.end());
    const auto table = GK2Table(MS);
    const size_t end = std::min<size_t>(pDat.size(), GK2NoOfEncryptedBytes + 1);
    for (size_t i = 1; i < end; ++i) {
        // At the start of each table-sized block the chain is broken and table[0] alone is the
        // mask, so earlier bytes have no influence past that point.
        const size_t m = (i - 1) % Scrambling::GK2TableSize;
        if (m == 0) {
            out[i] = static_cast<uint8_t>(pDat[i] ^ table[0]);
        } else {
            const int mix = (table[m] + pDat[i - 1] + out[i - 1]) & 0xFF;
            out[i] = static_cast<uint8_t>(mix ^ pDat[i]);
        }
    }
    return out;
}

// Three ids have a different number in the file. Id 176 is written as 178 (0xB2), which
// SwapNibbles then turns into 0x2B. EffectIdFromFile has to undo the same three pairs, so change
// both together.
int SaveGame::EffectIdToFile(int id) {
    switch (id) {
    case 176:
        return 178;
    case 184:
        return 179;
    case 187:
        return 176;
    default:
        return id;
    }
}

int SaveGame::EffectIdFromFile(int value) {
    switch (value) {
    case 176:
        return 187;
    case 178:
        return 176;
    case 179:
        return 184;
    default:
        return value;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Shared reading steps

void SaveGame::ResetUI() {
    // Brings the inventory panel back to the backpack's first row. Without this the panel could
    // stay on an opened bag whose object ResetInventory destroys later in the load.
    PlayerInventory* inv = Inventory();
    if (!inv) {
        return;
    }
    inv->currentContainer = inv->playerContainer.get();
    inv->ContainerOffset = 0;
    // The opened-container panel shows the blank picture, without its row background and arrows.
    if (GKHUD* hud = GKHUD::instance; hud && hud->ContainerOpened) {
        if (auto* picture = hud->ContainerOpened->GetComponent<engine::ui::Image>()) {
            picture->texture(inv->Blank);
        }
        if (auto* panel = hud->ContainerOpened->GetComponent<ContainerOpened>()) {
            for (const auto& part : {panel->BackpackBg, panel->InvUp, panel->InvDown}) {
                if (part) {
                    part->SetActive(false);
                }
            }
        }
    }
}

void SaveGame::LoadName(std::span<const uint8_t> buffer) {
    if (!Player()) {
        return;
    }
    // Takes bytes 1 to 13 and skips zeros instead of stopping at the first one, so the padding
    // drops out whatever the length of the name.
    std::string name;
    for (int i = 1; i <= 13; ++i) {
        if (const int c = Byte(buffer, i); c != 0) {
            name.push_back(static_cast<char>(c));
        }
    }
    Player()->CharName = name;
}

void SaveGame::LoadStats(std::span<const uint8_t> buffer) {
    // The 23 attributes and skills lie one byte each from 31 to 53 in the order of SkillFields.
    // WriteSkills uses the same table, so reordering it changes the file format.
    if (Skills* skills = PlayerSkills()) {
        for (size_t i = 0; i < SkillFields.size(); ++i) {
            skills->*SkillFields[i] = Byte(buffer, 31 + static_cast<int64_t>(i));
        }
        // Entry 63 of the critter table carries a copy of the player's strength, which would
        // otherwise keep the value from before the load.
        if (World() && World()->objDat) {
            World()->objDat->critterStats[63].Strength = skills->STR;
        }
    }
    if (GKCharacter* p = Player()) {
        p->MaxVIT(Byte(buffer, 55));
        p->CurVIT(Byte(buffer, 54));
        p->FoodLevel = Byte(buffer, 58);
        p->CharLevel = Byte(buffer, 62);
    }
    if (Magic* magic = PlayerMagic()) {
        magic->MaxMana(Byte(buffer, 57));
        magic->CurMana(Byte(buffer, 56));
    }
}

// Reads three pairs at 63/64, 65/66 and 67/68: the swapped id, then the counter. Nothing is cast
// yet. The result is 3 whatever the file holds; the number of effects in use comes from a status
// byte that the callers read themselves and give to ApplySpellEffects.
int SaveGame::LoadSpellEffects(std::span<const uint8_t> buffer, std::array<int, 3>& ids, std::array<int, 3>& stab) {
    for (int s = 0; s < 3; ++s) {
        ids[s] = EffectIdFromFile(SwapNibbles(Byte(buffer, 63 + 2 * s)));
        stab[s] = Byte(buffer, 64 + 2 * s);
    }
    return 3;
}

void SaveGame::LoadRunes(std::span<const uint8_t> buffer) {
    Magic* magic = PlayerMagic();
    if (!magic) {
        return;
    }
    // Eight runes to a byte, highest bit first. Rune 10 is in byte 69 + 10 / 8 = 70, at bit 7 - 10
    // % 8 = 5.
    for (int k = 0; k < 24; ++k) {
        magic->PlayerRunes[k] = ((Byte(buffer, 69 + k / 8) >> (7 - k % 8)) & 1) != 0;
    }
    for (int slot = 0; slot < 3; ++slot) {
        SetActiveRuneSlots(slot, Byte(buffer, 72 + slot));
    }
}

// Slots outside 0 to 2 are ignored. Stored values from EmptyRuneSlot up mean no rune, which is -1
// in memory; WriteRunes maps -1 back to EmptyRuneSlot.
void SaveGame::SetActiveRuneSlots(int slot, int rune) {
    if (Magic* magic = PlayerMagic(); magic && slot >= 0 && slot < 3) {
        magic->ActiveRunes[static_cast<size_t>(slot)] = rune >= EmptyRuneSlot ? -1 : rune;
    }
}

void SaveGame::LoadPlayerClass(std::span<const uint8_t> buffer, int64_t offset) {
    GKCharacter* p = Player();
    if (!p) {
        return;
    }
    // Bit 0 is set for a right-handed character, bit 1 for a female one, bits 2 to 4 hold the body
    // and bits 5 to 7 the class. The value 107 gives right-handed, female, body 2, class 3.
    // WritePlayerClass packs the same bits.
    const int v = Byte(buffer, offset);
    p->isLefty = (v & 1) == 0;
    p->isFemale = (v & 2) != 0;
    p->Body = (v >> 2) & 7;
    p->CharClass = (v >> 5) & 7;
    GKHUD* hud = GKHUD::instance;
    if (hud && hud->playerBody && !GameModel::CurrentModel().BasePath.empty()) {
        GRLoader bodies(GRLoader::BODIES_GR);
        // The female pictures follow the five male ones, so female body 2 takes picture 7.
        hud->playerBody->texture(bodies.LoadImageAt(p->isFemale ? p->Body + 5 : p->Body));
    }
}

// Difficulty sits in the byte just before the options in both layouts, 181 before 182 in GK1 and
// 770 before 771 in GK2, so one offset serves for both values.
void SaveGame::LoadGameOptions(std::span<const uint8_t> buffer, int64_t offset) {
    const int options = Byte(buffer, offset);
    ObjectInteraction::PlaySoundEffects = (options & 1) != 0;
    MusicController::PlayMusic = (options & 4) != 0;
    if (World()) {
        World()->difficulty = Byte(buffer, offset - 1) & 1;
    }
}

void SaveGame::LoadPosition(std::span<const uint8_t> buffer) {
    const int east = U16(buffer, 85);
    const int north = U16(buffer, 87);
    const int height = U16(buffer, 89);
    // The heading byte spreads a full turn over 0 to 255, so 255 comes out as 360 degrees and 51
    // as 72.
    const float yaw = static_cast<float>(Byte(buffer, 92)) * 360.0f / 255.0f;
    if (GKCharacter* p = Player()) {
        p->transform().eulerAngles(glm::vec3(0.0f, yaw, 0.0f));
        if (p->playerCam) {
            // The identity rotation (glm takes w first) removes any looking up or down left from
            // before the load. The heading belongs to the player's own transform.
            p->playerCam->transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
    if (World()) {
        // The file counts levels from 1, the game from 0: a stored 1 is level 0.
        World()->startLevel = static_cast<int16_t>(U16(buffer, 93) - 1);
    }
    InitPlayerPosition(static_cast<float>(east), static_cast<float>(north), static_cast<float>(height));
}

// The file keeps height as its third value, the scene as its second, so z goes to y and y to z.
// VertAdjust is added here and taken off again in WritePosition. This sets the world's start
// position and does not move the player itself.
void SaveGame::InitPlayerPosition(float x, float y, float z) {
    if (World()) {
        World()->StartPos = glm::vec3(x / Ratio, z / Ratio + VertAdjust, y / Ratio);
    }
}

// Call this before LoadInventory, as both loaders do: it clears the passive effects too, so a
// passive effect started by an Equip call there would be cancelled if the order were turned round.
void SaveGame::ApplySpellEffects(const std::array<int, 3>& ids, const std::array<int, 3>& stab, int count) {
    GKCharacter* p = Player();
    if (!p) {
        return;
    }
    const auto cancel = [](engine::Ref<SpellEffect>& effect) {
        if (SpellEffect* e = effect.get()) {
            e->CancelEffect();
        }
        effect.reset();
    };
    for (auto& effect : p->ActiveSpell) {
        cancel(effect);
    }
    for (auto& effect : p->PassiveSpell) {
        cancel(effect);
    }
    Magic* magic = p->PlayerMagic.get();
    // count comes from two bits of a status byte, so it is 0 to 3; the limit guards the
    // three-entry arrays against other callers.
    for (int j = 0; j < std::min(count, 3); ++j) {
        SpellEffect* effect =
            magic ? magic->CastEnchantment(p->sceneObject(), nullptr, ids[static_cast<size_t>(j)], 1, 2) : nullptr;
        p->ActiveSpell[static_cast<size_t>(j)] = effect;
        if (effect) {
            // The stored counter has to be set after the cast, on the effect that the cast
            // returned.
            effect->counter = static_cast<int16_t>(stab[static_cast<size_t>(j)]);
        }
    }
}

void SaveGame::ResetInventory() {
    PlayerInventory* inv = Inventory();
    if (inv) {
        // Slots are emptied through SetEquipment, which fires no equip event.
        for (int slot = 0; slot <= PlayerInventory::SlotLeftRing; ++slot) {
            SetEquipment(*inv, slot, nullptr);
        }
        if (Container* backpack = inv->playerContainer.get()) {
            for (int i = 0; i < static_cast<int>(backpack->items.size()); ++i) {
                backpack->RemoveItemFromContainer(i);
            }
        }
    }
    if (World() && World()->InventoryMarker) {
        // The children are put into a local list first, because SetParent(nullptr) takes them away
        // from the marker while the loop runs. Once detached they no longer count towards the
        // marker's child count, which PlayerDatBytesGK1 reads.
        const engine::Transform::ChildList children = World()->InventoryMarker->transform().children();
        for (engine::Transform* child : children) {
            child->SetParent(nullptr, true);
            engine::Destroy(child->sceneObject());
        }
    }
}

void SaveGame::LoadInventory(std::span<const uint8_t> buffer, int64_t StartOffset, int64_t lBoundSlots,
                             int64_t uBoundSlots) {
    GameWorldController* world = World();
    if (!world) {
        return;
    }
    // The number of records follows from the length of the file, not from the object counts stored
    // in the fixed part. Bytes left over after the last whole record are ignored.
    const auto length = static_cast<int64_t>(buffer.size());
    const int64_t records = length > StartOffset ? (length - StartOffset) / RecordSize : 0; // whole records only
    world->inventoryLoader = std::make_unique<ObjectLoader>();
    ObjectLoader& list = *world->inventoryLoader;
    // Records are numbered from 1, because 0 in next, link or a slot word means none. That is why
    // the list has one entry more than the file has records and entry 0 stays blank.
    list.objInfo.resize(static_cast<size_t>(records + 1));
    for (int64_t k = 1; k <= records; ++k) {
        const int64_t at = StartOffset + RecordSize * (k - 1);
        ObjectLoaderInfo& rec = list.objInfo[static_cast<size_t>(k)];
        rec.index = static_cast<int32_t>(k);
        rec.guid = engine::NewGuid();
        rec.parentList = &list;
        rec.ObjectTileX = TileMap::ObjectStorageTile;
        rec.ObjectTileY = TileMap::ObjectStorageTile;
        rec.InUseFlag = 1;
        // Four little-endian words make a record, and several fields share each word. A w2 of
        // 0x0068, for example, is quality 40 (low six bits) and next 1 (upper ten). WriteInventory
        // packs the same layout, so the two have to change together.
        const int w0 = U16(buffer, at), w1 = U16(buffer, at + 2), w2 = U16(buffer, at + 4), w3 = U16(buffer, at + 6);
        rec.item_id = w0 & 0x1FF;
        rec.flags = static_cast<int16_t>((w0 >> 9) & 7);
        rec.enchantment = static_cast<int16_t>((w0 >> 12) & 1);
        rec.doordir = static_cast<int16_t>((w0 >> 13) & 1);
        rec.invis = static_cast<int16_t>((w0 >> 14) & 1);
        rec.is_quant = static_cast<int16_t>((w0 >> 15) & 1);
        rec.zpos = static_cast<int16_t>(w1 & 0x7F);
        rec.heading = static_cast<int16_t>((w1 >> 7) & 7);
        rec.ypos = static_cast<int16_t>((w1 >> 10) & 7);
        rec.xpos = static_cast<int16_t>((w1 >> 13) & 7);
        rec.quality = static_cast<int16_t>(w2 & 0x3F);
        rec.next = (w2 >> 6) & 0x3FF;
        rec.owner = static_cast<int16_t>(w3 & 0x3F);
        rec.link = (w3 >> 6) & 0x3FF;
        // Links to records the file does not hold, and a record naming itself, are empty. An enchanted object's
        // link holds its enchantment, and a quantity's its count, not a record.
        if (rec.next > records || rec.next == k) {
            rec.next = 0;
        }
        // With ten records, a quantity object with link 40 keeps it as a count of 40. A link of
        // 512 or more is not taken as a count, so 600 is tested as a record number and becomes 0
        // unless the object is enchanted.
        const bool quantity = rec.is_quant == 1 && rec.link < 512;
        if (!quantity && rec.enchantment != 1 && (rec.link > records || rec.link == k)) {
            rec.link = 0;
        }
    }
    if (records == 0) {
        return;
    }
    // Creates the scene objects. It has to come before the slot words are read, since they are
    // resolved through the instance of each record.
    ObjectLoader::RenderObjectList(list, CurrentTileMap(), world->InventoryMarker.get());

    PlayerInventory* inv = Inventory();
    // uBoundSlots is exclusive, so callers pass the offset of the last slot word plus 2. The
    // second limit keeps w inside SlotOfWord.
    for (int64_t word = lBoundSlots, w = 0; word < uBoundSlots && w < SlotWordCount; word += 2, ++w) {
        // A slot word holds the record number in its upper ten bits: 128 >> 6 is record 2. Zero or
        // a number beyond the records leaves the slot empty.
        const int record = U16(buffer, word) >> 6;
        ObjectInteraction* obj =
            record > 0 && record <= records ? list.objInfo[static_cast<size_t>(record)].instance.get() : nullptr;
        if (!inv || !obj) {
            continue;
        }
        const int slot = SlotOfWord[static_cast<size_t>(w)];
        // Slots 0 to 10 are worn or held, and from 11 on they are places in the backpack, so slot
        // 13 is backpack position 2. The file's order of words differs from the slot numbers,
        // which SlotOfWord bridges.
        if (slot <= PlayerInventory::SlotLeftRing) {
            SetEquipment(*inv, slot, obj);
        } else if (Container* backpack = inv->playerContainer.get()) {
            backpack->AddItemToContainer(obj, slot - 11);
        }
    }
    if (inv) {
        inv->Refresh();
        // SetEquipment stored the objects without an equip event, so Equip is called here, once
        // per filled slot and after the whole inventory is in place.
        for (int16_t slot = 0; slot <= 10; ++slot) {
            if (ObjectInteraction* obj = inv->GetObjectAtSlot(slot)) {
                obj->Equip(slot);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Shared writing steps

void SaveGame::WriteName(std::span<uint8_t> image) {
    const std::string name = Player() ? Player()->CharName : std::string();
    for (int i = 0; i < 13; ++i) {
        // Names longer than 13 bytes are cut, shorter ones padded with zeros: "Ann" fills bytes 1
        // to 3 and clears 4 to 13.
        Put8(image, 1 + i, i < static_cast<int>(name.size()) ? static_cast<uint8_t>(name[static_cast<size_t>(i)]) : 0);
    }
}

void SaveGame::WriteSkills(std::span<uint8_t> image) {
    if (Skills* skills = PlayerSkills()) {
        for (size_t i = 0; i < SkillFields.size(); ++i) {
            Put8(image, 31 + static_cast<int64_t>(i), skills->*SkillFields[i]);
        }
    }
    if (GKCharacter* p = Player()) {
        Put8(image, 54, p->CurVIT());
        Put8(image, 55, p->MaxVIT());
        Put8(image, 58, p->FoodLevel);
        Put8(image, 62, p->CharLevel);
    }
    if (Magic* magic = PlayerMagic()) {
        Put8(image, 56, magic->CurMana());
        Put8(image, 57, magic->MaxMana());
    }
    // Two fixed values that LoadStats does not read.
    Put8(image, 59, 64);
    Put8(image, 60, 64);
}

// The count returned goes into the top two bits of the status byte, byte 96 in GK1 and byte 97 in
// GK2. Three slots give at most 3, which just fits.
int SaveGame::WriteSpellEffects(std::span<uint8_t> image) {
    int count = 0;
    GKCharacter* p = Player();
    for (int s = 0; s < 3; ++s) {
        const SpellEffect* effect = p ? p->ActiveSpell[static_cast<size_t>(s)].get() : nullptr;
        if (!effect) {
            Put8(image, 63 + 2 * s, 0);
            Put8(image, 64 + 2 * s, 0);
            continue;
        }
        // The exact reverse of LoadSpellEffects: first map the id, then swap the digits. Id 176
        // becomes 178 and is stored as 43.
        Put8(image, 63 + 2 * s, SwapNibbles(EffectIdToFile(effect->EffectID) & 0xFF));
        Put8(image, 64 + 2 * s, effect->counter & 0xFF);
        ++count;
    }
    return count;
}

void SaveGame::WriteRunes(std::span<uint8_t> image) {
    Magic* magic = PlayerMagic();
    for (int b = 0; b < 3; ++b) {
        int v = 0;
        for (int k = 8 * b; k < 8 * b + 8; ++k) {
            if (magic && magic->PlayerRunes[static_cast<size_t>(k)]) {
                v |= 1 << (7 - k % 8);
            }
        }
        Put8(image, 69 + b, v);
    }
    for (int slot = 0; slot < 3; ++slot) {
        const int rune = magic ? magic->ActiveRunes[static_cast<size_t>(slot)] : -1;
        Put8(image, 72 + slot, rune < 0 || rune >= EmptyRuneSlot ? EmptyRuneSlot : rune);
    }
}

void SaveGame::WritePosition(std::span<uint8_t> image) {
    if (GKCharacter* p = Player()) {
        const glm::vec3 pos = p->transform().position();
        // The casts drop the fraction, so a position comes back rounded towards zero to a step of
        // 1 / Ratio.
        Put16(image, 85, static_cast<int>(pos.x * Ratio));
        Put16(image, 87, static_cast<int>(pos.z * Ratio));
        Put16(image, 89, static_cast<int>((pos.y - VertAdjust) * Ratio));
        Put8(image, 92, p->HeadingFull());
    }
    Put8(image, 91, 0);
    // With the zero in byte 94 this forms the level word, counted from 1, that LoadPosition and
    // StartLevelOf read at 93. A file with 0 here would be refused as level -1.
    Put8(image, 93, (World() ? World()->LevelNo : 0) + 1);
    Put8(image, 94, 0);
}

void SaveGame::WritePlayerClass(std::span<uint8_t> image, int64_t offset) {
    GKCharacter* p = Player();
    if (!p) {
        return;
    }
    Put8(image, offset,
         (p->isLefty ? 0 : 1) | (p->isFemale ? 2 : 0) | ((p->Body & 7) << 2) | ((p->CharClass & 7) << 5));
}

void SaveGame::WriteGameOptions(std::span<uint8_t> image, int64_t offset) {
    Put8(image, offset, OptionsByte());
}

void SaveGame::WriteInventoryIndex(std::span<uint8_t> image, const std::vector<ObjectInteraction*>& list, int slotWord,
                                   int64_t wordOffset) {
    // Stores the object's place in list, counted from 1, in the upper ten bits: the third object
    // gives 3 << 6 = 192. An empty slot, or an object that is not in list, gives 0. list has to be
    // the one later given to WriteInventory, because the places are its record numbers.
    PlayerInventory* inv = Inventory();
    const int slot = SlotOfWord[static_cast<size_t>(slotWord)];
    ObjectInteraction* obj = nullptr;
    if (inv && slot <= 10) {
        obj = inv->GetObjectAtSlot(slot);
    } else if (inv && inv->playerContainer) {
        obj = inv->playerContainer->GetItemAt(slot - 11);
    }
    const auto it = obj ? std::find(list.begin(), list.end(), obj) : list.end();
    Put16(image, wordOffset, it == list.end() ? 0 : (static_cast<int>(it - list.begin()) + 1) << 6);
}

void SaveGame::WriteInventory(std::vector<uint8_t>& image, const std::vector<ObjectInteraction*>& list) {
    // The record number target will have in the file, or 0 for null or an object that is not being
    // saved.
    const auto positionOf = [&list](const ObjectInteraction* target) {
        const auto it = target ? std::find(list.begin(), list.end(), target) : list.end();
        return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
    };
    for (ObjectInteraction* obj : list) {
        if (obj->GetItemType() == ObjectInteraction::WAND) {
            // A wand's spell and a potion's linked object are held as pointers in memory, so their
            // record numbers are worked out now. The number is stored in the live object's link
            // too, not just in the file. If the target is not in list, the existing link is kept.
            if (auto* wand = obj->sceneObject().GetComponent<Wand>(); wand && wand->linkedspell) {
                const int at = positionOf(wand->linkedspell->sceneObject().GetComponent<ObjectInteraction>());
                if (at != 0) {
                    obj->link = at;
                }
            }
        }
        if (auto* potion = obj->sceneObject().GetComponent<Potion>(); potion && potion->linked) {
            if (const int at = positionOf(potion->linked.get()); at != 0) {
                obj->link = at;
            }
        }
        // The masks cut each field to its width, so an oversized value loses its upper bits
        // instead of spilling into its neighbour. An object with link 5 and owner 0 gets w3 = 5 <<
        // 6 = 320.
        const int w0 = (obj->item_id & 0x1FF) | ((obj->flags & 7) << 9) | ((obj->enchantment & 1) << 12) |
                       ((obj->doordir & 1) << 13) | ((obj->invis & 1) << 14) | ((obj->isquant & 1) << 15);
        const int w1 =
            (obj->zpos & 0x7F) | ((obj->heading & 7) << 7) | ((obj->ypos & 7) << 10) | ((obj->xpos & 7) << 13);
        const int w2 = (obj->quality & 0x3F) | ((obj->next & 0x3FF) << 6);
        const int w3 = (obj->owner & 0x3F) | ((obj->link & 0x3FF) << 6);
        for (int w : {w0, w1, w2, w3}) {
            image.push_back(static_cast<uint8_t>(w & 0xFF));
            image.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
        }
    }
}

void SaveGame::WriteGK1QuestFlags(std::span<uint8_t> image) {
    Quest* quest = Quest::instance;
    // The lowest bit of the first 32 quest variables, one bit each over bytes 102 to 105. If just
    // variables 0 and 9 are set, bits is 0x201, so byte 102 is 1 and byte 103 is 2. Without a
    // quest the four bytes are 0.
    uint32_t bits = 0;
    for (int i = 0; quest && i < 32 && i < static_cast<int>(quest->QuestVariables.size()); ++i) {
        if ((quest->QuestVariables[static_cast<size_t>(i)] & 1) != 0) {
            bits |= 1u << i;
        }
    }
    Put32(image, 102, bits);
}

// ---------------------------------------------------------------------------------------------------------------
// GK1

std::vector<uint8_t> SaveGame::PlayerDatBytesGK1(SaveModel& side) {
    int c = 0;
    std::vector<ObjectInteraction*> list;
    ObjectLoader::UpdateInventoryObjectList(c, &list);
    // The count is taken from the list itself, so the counts stored below agree with the records
    // that WriteInventory appends.
    c = static_cast<int>(list.size());

    // The image starts as zeros, so bytes that no step sets are 0 in the file. It must have its
    // full fixed size before WriteInventory runs, because records are added at its end.
    std::vector<uint8_t> image(static_cast<size_t>(GK1FixedSize), 0);
    image.reserve(static_cast<size_t>(GK1FixedSize) + RecordSize * list.size());
    GKCharacter* p = Player();
    Skills* skills = PlayerSkills();
    Magic* magic = PlayerMagic();
    Quest* quest = Quest::instance;
    GameClock* clock = GameClock::instance;
    GameWorldController* world = World();

    // The key for the scrambling, which stays readable in the finished file.
    Put8(image, 0, p ? p->XorKey : 0);
    WriteName(image);
    WriteSkills(image);
    const int effects = WriteSpellEffects(image);
    WriteRunes(image);

    Put8(image, 75, 4 * c);
    Put16(image, 77, (skills ? skills->STR : 0) * 20);
    Put32(image, 79, p ? p->EXP : 0);
    Put8(image, 83, p ? p->TrainingPoints : 0);
    WritePosition(image);
    // Two levels share the byte: resurrect level 3 and moon gate level 5 give 0x35. The matching
    // position does not fit here and goes to the side file.
    Put8(image, 95, p ? ((p->ResurrectLevel & 0xF) << 4) | (p->MoonGateLevel & 0xF) : 0);
    side.ResurrectionPosition = p && p->CanBeResurrected() ? p->ResurrectPosition : glm::vec3(0.0f);
    // Bits 0 and 1 hold the dream, 2 to 5 the poison and 6 and 7 the number of spell effects.
    // Dream 1, poison 3 and two effects give 1 + 12 + 128 = 141.
    Put8(image, 96, (quest ? quest->IncenseDream & 3 : 0) | ((p ? p->play_poison() & 0xF : 0) << 2) | (effects << 6));
    Put8(image, 97, quest ? (quest->isOrbDestroyed ? 32 : 0) | (quest->isCupFound ? 64 : 0) : 0);
    // The loader does not read this byte back; it takes isVirudarBuried from the side file.
    Put8(image, 99, quest && quest->isVirudarBuried ? 28 : 16);
    WritePlayerClass(image, 101);
    WriteGK1QuestFlags(image);
    // Variables 32 to 35 are stored as whole bytes, unlike the first 32, which keep a single bit.
    for (int i = 0; quest && i < 4; ++i) {
        Put8(image, 106 + i, quest->QuestVariables[static_cast<size_t>(32 + i)]);
    }
    if (quest) {
        Put8(image, 110, quest->TalismansRemaining);
        Put8(image, 111, quest->VirudarDream);
        for (int i = 0; i < 64; ++i) {
            Put8(image, 113 + i, quest->variables[static_cast<size_t>(i)]);
        }
    }
    Put8(image, 177, magic ? magic->TrueMaxMana : 0);
    Put8(image, 181, world ? world->difficulty & 1 : 0);
    WriteGameOptions(image, 182);
    Put8(image, 183, 8);
    Put8(image, 188, 255);
    // The zero is the lowest byte of the 32-bit game_time that the loader reads at 207, and the
    // three clock values are the bytes above it. Clock values 1, 2, 0 read back as 256 + 131072 =
    // 131328.
    Put8(image, 207, 0);
    for (int d = 0; clock && d < 3; ++d) {
        Put8(image, 208 + d, clock->gametimevals[static_cast<size_t>(d)]);
    }
    Put16(image, 211, c + 1);
    Put8(image, 213, 127);
    Put8(image, 214, 32);
    Put8(image, 219, world && world->InventoryMarker && world->InventoryMarker->transform().childCount() > 0 ? 64 : 0);
    // A second copy of the vitality in byte 54. The loader applies this one last, so it is the one
    // that counts.
    Put8(image, 221, p ? p->CurVIT() : 0);
    for (int w = 0; w < SlotWordCount; ++w) {
        WriteInventoryIndex(image, list, w, GK1Helm + 2 * w);
    }
    WriteInventory(image, list);

    side.Intoxication = p ? p->Intoxication : 0;
    side.isVirudarBuried = quest && quest->isVirudarBuried;
    return image;
}

// Gives the level to start on, counted from 0, or -1 for a file that must not be loaded. It works
// on copies and changes nothing in the game, which lets a save be checked before the running game
// is touched.
int SaveGame::StartLevelOf(std::span<const uint8_t> stored, bool gk2) {
    const int64_t fixed = gk2 ? GK2FixedSize : GK1FixedSize;
    // This has to come before the code below, which takes the first 100 bytes and byte 0 without
    // checks of its own.
    if (static_cast<int64_t>(stored.size()) < fixed) {
        engine::LogErrorf("SaveGame : the player file has {} bytes, fewer than its fixed part of {}", stored.size(),
                          fixed);
        return -1;
    }
    // The level word (93) lies in the scrambled part of both layouts.
    int level = 0;
    if (gk2) {
        // Unscrambling a prefix is enough, as no byte depends on a later one.
        const std::vector<uint8_t> plain = DecodeEncodeGK2PlayerDat(stored.first(100), stored[0]);
        level = U16(plain, 93) - 1;
    } else {
        std::vector<uint8_t> plain(stored.begin(), stored.begin() + 100);
        ScrambleGK1(plain);
        level = U16(plain, 93) - 1;
    }
    if (level < 0 || level >= LevelCount()) {
        engine::LogErrorf("SaveGame : the player file names level {}, which the game does not have", level);
        return -1;
    }
    return level;
}

bool SaveGame::IsReadable(std::span<const uint8_t> stored, bool gk2) {
    return StartLevelOf(stored, gk2) >= 0;
}

// When the file cannot be read, the inventory panel has already been reset but no player data has
// changed.
bool SaveGame::LoadPlayerDatGK1(int n) {
    ResetUI();
    std::vector<uint8_t> buffer;
    if (!ReadStreamFile(FolderPath(n) + PlayerFile, buffer)) {
        return false;
    }
    return ApplyPlayerDatGK1(std::move(buffer), FolderPath(n), n);
}

bool SaveGame::ApplyPlayerDatGK1(std::vector<uint8_t> buffer, const std::string& folder, int n) {
    ResetUI();
    // Past this check nothing fails any more: what follows writes straight into the running game
    // and has no way back.
    if (!IsReadable(buffer, false)) {
        return false;
    }
    GKCharacter* p = Player();
    Quest* quest = Quest::instance;
    if (p) {
        p->XorKey = buffer[0];
    }
    // The buffer is still in its stored form here, because the check above unscrambled its own
    // copy. From this line on the offsets hold plain values.
    ScrambleGK1(buffer);

    LoadName(buffer);
    LoadStats(buffer);
    std::array<int, 3> ids{}, stab{};
    LoadSpellEffects(buffer, ids, stab);
    LoadRunes(buffer);
    LoadPlayerClass(buffer, 101);
    LoadGameOptions(buffer, 182);

    SaveModel side;
    // The result is left unused on purpose of the flow: without a usable side file the values of a
    // new SaveModel apply and the load goes on.
    side.Load(folder + SaveName);
    if (p) {
        p->Intoxication = side.Intoxication;
    }
    if (quest) {
        quest->isVirudarBuried = side.isVirudarBuried;
    }

    if (p) {
        p->EXP = I32(buffer, 79);
        p->TrainingPoints = Byte(buffer, 83);
    }
    LoadPosition(buffer);
    if (p) {
        p->ResurrectLevel = static_cast<int16_t>((Byte(buffer, 95) >> 4) & 0xF);
        p->MoonGateLevel = static_cast<int16_t>(Byte(buffer, 95) & 0xF);
        if (p->CanBeResurrected()) {
            p->ResurrectPosition = side.ResurrectionPosition;
        }
        p->play_poison(static_cast<int16_t>((Byte(buffer, 96) >> 2) & 0xF));
    }
    // Number of effects to cast, from the top two bits; the ids and counters were read earlier.
    const int effectCount = (Byte(buffer, 96) >> 6) & 3;
    if (quest) {
        quest->IncenseDream = Byte(buffer, 96) & 3;
        quest->isOrbDestroyed = (Byte(buffer, 97) & 32) != 0;
        quest->isCupFound = (Byte(buffer, 97) & 64) != 0;
        const uint32_t bits = static_cast<uint32_t>(I32(buffer, 102));
        for (int i = 0; i < 32 && i < static_cast<int>(quest->QuestVariables.size()); ++i) {
            quest->QuestVariables[static_cast<size_t>(i)] = (bits >> i) & 1;
        }
        for (int i = 0; i < 4 && 32 + i < static_cast<int>(quest->QuestVariables.size()); ++i) {
            quest->QuestVariables[static_cast<size_t>(32 + i)] = Byte(buffer, 106 + i);
        }
        quest->TalismansRemaining = Byte(buffer, 110);
        quest->VirudarDream = Byte(buffer, 111);
        for (int i = 0; i < 64; ++i) {
            quest->variables[static_cast<size_t>(i)] = Byte(buffer, 113 + i);
        }
    }
    if (Magic* magic = PlayerMagic()) {
        magic->TrueMaxMana = Byte(buffer, 177);
    }
    if (GameClock* clock = GameClock::instance) {
        clock->game_time = I32(buffer, 207);
        for (int d = 0; d < 3; ++d) {
            clock->gametimevals[static_cast<size_t>(d)] = Byte(buffer, 208 + d);
        }
    }
    if (p) {
        p->CurVIT(Byte(buffer, 221));
    }

    // The order matters from here on: old effects are cancelled, the old inventory is emptied, and
    // then the stored one is built and equipped. Clearing after LoadInventory would remove the new
    // objects.
    ApplySpellEffects(ids, stab, effectCount);
    GameClock::setGKTime(Byte(buffer, 208) + 255LL * Byte(buffer, 209) + 65025LL * Byte(buffer, 210));
    ResetInventory();
    LoadInventory(buffer, GK1FixedSize, GK1Helm, GK1Backpack7 + 2);
    if (p && p->decode) {
        WriteDump(folder + "decode_" + std::to_string(n) + ".dat", buffer);
    }
    return true;
}

bool SaveGame::WritePlayerDatGK1(int n) {
    return WritePlayerDatTo(FolderPath(n), false);
}

bool SaveGame::WritePlayerDatGK2(int n) {
    return WritePlayerDatTo(FolderPath(n), true);
}

// The plain image goes to the temporary file first, then the GK1 side file, and the scrambled
// player file last. Any failed write returns at once, so the player file is not written after an
// earlier failure. The folder has to end in a separator.
bool SaveGame::WritePlayerDatTo(const std::string& folder, bool gk2) {
    SaveModel side;
    std::vector<uint8_t> image = gk2 ? PlayerDatBytesGK2() : PlayerDatBytesGK1(side);
    if (!engine::files::WriteAllBytesAtomic(folder + PlayerTmpFile, image)) {
        return false;
    }
    if (!gk2 && !side.Save(folder + SaveName)) {
        return false;
    }
    if (gk2) {
        // The function returns a new vector, so image can be both its input and the target of the
        // result.
        image = DecodeEncodeGK2PlayerDat(image, image[0]);
    } else {
        ScrambleGK1(image);
    }
    return engine::files::WriteAllBytesAtomic(folder + PlayerFile, image);
}

// ---------------------------------------------------------------------------------------------------------------
// GK2

std::vector<uint8_t> SaveGame::PlayerDatBytesGK2() {
    int c = 0;
    std::vector<ObjectInteraction*> list;
    ObjectLoader::UpdateInventoryObjectList(c, &list);
    c = static_cast<int>(list.size());

    std::vector<uint8_t> image(static_cast<size_t>(GK2FixedSize), 0);
    image.reserve(static_cast<size_t>(GK2FixedSize) + RecordSize * list.size());
    GKCharacter* p = Player();
    Skills* skills = PlayerSkills();
    Quest* quest = Quest::instance;
    GameClock* clock = GameClock::instance;
    GameWorldController* world = World();

    Put8(image, 0, p ? p->XorKey : 0);
    WriteName(image);
    WriteSkills(image);
    const int effects = WriteSpellEffects(image);
    WriteRunes(image);

    // Three objects give 4 * 3 + 8 = 20, and an empty inventory gives 0, not 8.
    Put8(image, 75, c > 0 ? 4 * c + 8 : 0);
    Put16(image, 77, (skills ? skills->STR : 0) * 20);
    // GK2 keeps experience in tenths: 123 is stored as 1230, and the loader multiplies by 0.1.
    Put32(image, 79, (p ? p->EXP : 0) * 10);
    Put8(image, 83, p ? p->TrainingPoints : 0);
    WritePosition(image);
    Put8(image, 95, p ? p->MoonGateLevel & 0xF : 0);
    // Poison is one bit lower than in GK1 and in the next byte: bits 1 to 4, with the effect count
    // in 6 and 7. Poison 3 and two effects give 6 + 128 = 134.
    Put8(image, 97, ((p ? p->play_poison() & 0xF : 0) << 1) | (effects << 6));
    if (quest) {
        Put8(image, 100,
             (quest->DreamPlantEaten ? 1 : 0) | (quest->InDreamWorld ? 2 : 0) | (quest->FightingInArena ? 4 : 0));
    }
    WritePlayerClass(image, 102);
    if (quest) {
        // Variables past the end of the array are written as 0, so a shorter array still fills the
        // whole area.
        const auto qv = [quest](int i) {
            return i < static_cast<int>(quest->QuestVariables.size()) ? quest->QuestVariables[static_cast<size_t>(i)]
                                                                      : 0;
        };
        // The first 128 variables keep one bit each, four to a byte, and the bytes lie four apart
        // from 103 to 227. Variable 10 is bit 2 of byte 103 + 4 * 2 = 111.
        for (int i = 0; i < 32; ++i) {
            int v = 0;
            for (int b = 0; b < 4; ++b) {
                v |= (qv(4 * i + b) & 1) << b;
            }
            Put8(image, 103 + 4 * i, v);
        }
        for (int i = 0; i < 19; ++i) {
            Put8(image, 231 + i, qv(128 + i));
        }
        for (int i = 0; i < 128; ++i) {
            const int v = quest->variables[static_cast<size_t>(i)];
            // Each variable has two bytes, but the upper one is used for number 108 alone, at 466
            // and 467. The loader makes the same exception, so the two must stay in step.
            Put16(image, 250 + 2 * i, i == 108 ? v & 0xFFFF : v & 0xFF);
            Put16(image, 506 + 2 * i, quest->BitVariables[static_cast<size_t>(i)]);
        }
        for (int i = 0; i < 5; ++i) {
            Put8(image, 865 + i, quest->ArenaOpponents[static_cast<size_t>(i)]);
        }
        // Entries 1 to 14 go to bytes 879 to 892; entry 0 is not stored.
        for (int i = 1; i <= 14; ++i) {
            Put8(image, 878 + i, quest->x_clocks[static_cast<size_t>(i)]);
        }
    }
    if (p) {
        const TileMap* map = CurrentTileMap();
        // The return tile is stored as a position in the world. Without a map the tile's middle is
        // worked out from a tile width of 1.2: tile 10 gives 12.6, and the loader's 12.6 / 1.2 =
        // 10.5 is cut back to 10. The half tile absorbs what rounding takes away.
        const glm::vec3 dream =
            map ? map->getTileVector(static_cast<int>(p->DreamReturnTileX), static_cast<int>(p->DreamReturnTileY))
                : glm::vec3(p->DreamReturnTileX * 1.2f + 0.6f, 0.0f, p->DreamReturnTileY * 1.2f + 0.6f);
        Put16(image, 763, static_cast<int>(dream.x * Ratio));
        Put16(image, 765, static_cast<int>(dream.z * Ratio));
        Put8(image, 769, p->DreamReturnLevel + 1);
        Put8(image, 774, static_cast<int>(p->ParalyzeTimer));
        Put8(image, 904, p->CurVIT());
    }
    Put8(image, 770, world ? world->difficulty & 1 : 0);
    WriteGameOptions(image, 771);
    // The lowest byte of the game_time read at 874, with the clock values above it, as at 207 in
    // GK1.
    Put8(image, 874, 0);
    for (int d = 0; clock && d < 3; ++d) {
        Put8(image, 875 + d, clock->gametimevals[static_cast<size_t>(d)]);
    }
    Put8(image, 893, 243);
    Put8(image, 894, c + 1);
    Put8(image, 896, 127);
    Put8(image, 897, 32);
    Put8(image, 898, 96);
    Put8(image, 899, 243);
    Put8(image, 902, 64);
    for (int w = 0; w < SlotWordCount; ++w) {
        WriteInventoryIndex(image, list, w, GK2Helm + 2 * w);
    }
    WriteInventory(image, list);
    return image;
}

bool SaveGame::LoadPlayerDatGK2(int n) {
    std::vector<uint8_t> buffer;
    if (GKCharacter* p = Player()) {
        p->CharName.clear();
    }
    ResetUI();
    if (GKCharacter* p = Player()) {
        p->JustTeleported = true;
        p->teleportedTimer = 0.0f;
    }
    if (!ReadStreamFile(FolderPath(n) + PlayerFile, buffer)) {
        return false;
    }
    return ApplyPlayerDatGK2(std::move(buffer), FolderPath(n), n);
}

bool SaveGame::ApplyPlayerDatGK2(std::vector<uint8_t> stored, const std::string& folder, int n) {
    GKCharacter* p = Player();
    if (p) {
        p->CharName.clear();
        p->JustTeleported = true;
        p->teleportedTimer = 0.0f;
    }
    ResetUI();
    // The level and size are checked on the stored bytes before any stat, quest or inventory value
    // changes.
    if (!IsReadable(stored, true)) {
        return false;
    }
    const uint8_t key = stored[0];
    if (p) {
        p->XorKey = key;
    }
    std::vector<uint8_t> buffer = DecodeEncodeGK2PlayerDat(stored, key);
    if (p && p->decode) {
        WriteDump(folder + "decode_" + std::to_string(n) + ".dat", buffer);
    }
    if (p && p->recode) {
        // Either clears the 23 attribute and skill bytes 31 to 53 (the end is exclusive) or
        // changes one byte, if its index lies in the buffer. The edited buffer is not just dumped
        // in scrambled form: the rest of this load reads it as well.
        if (p->recode_cheat) {
            std::fill(buffer.begin() + 31, buffer.begin() + 54, uint8_t{0});
        } else if (p->IndexToRecode >= 0 && p->IndexToRecode < static_cast<int>(buffer.size())) {
            buffer[static_cast<size_t>(p->IndexToRecode)] = static_cast<uint8_t>(p->ValueToRecode);
        }
        WriteDump(folder + "playerrecoded.dat", DecodeEncodeGK2PlayerDat(buffer, key));
    }

    LoadName(buffer);
    LoadStats(buffer);
    std::array<int, 3> ids{}, stab{};
    LoadSpellEffects(buffer, ids, stab);
    LoadRunes(buffer);
    LoadPlayerClass(buffer, 102);
    LoadGameOptions(buffer, 771);

    Quest* quest = Quest::instance;
    engine::Logf("Weight value is {} str = {}", U16(buffer, 77), PlayerSkills() ? PlayerSkills()->STR : 0);
    if (p) {
        p->EXP = static_cast<int>(static_cast<float>(I32(buffer, 79)) * 0.1f);
        p->TrainingPoints = Byte(buffer, 83);
    }
    LoadPosition(buffer);
    if (p) {
        p->MoonGateLevel = static_cast<int16_t>(Byte(buffer, 95) & 0xF);
        p->ResurrectLevel = static_cast<int16_t>((Byte(buffer, 95) >> 4) & 0xF);
        p->play_poison(static_cast<int16_t>((Byte(buffer, 97) >> 1) & 0xF));
    }
    const int effectCount = (Byte(buffer, 97) >> 6) & 3;
    if (quest) {
        quest->DreamPlantEaten = (Byte(buffer, 100) & 1) != 0;
        quest->InDreamWorld = (Byte(buffer, 100) & 2) != 0;
        quest->FightingInArena = (Byte(buffer, 100) & 4) != 0;
        const int qvCount = static_cast<int>(quest->QuestVariables.size());
        for (int i = 0; i < 32; ++i) {
            const int v = Byte(buffer, 103 + 4 * i);
            // The limit on the variable count stops the loop for a shorter array, and the surplus
            // bits are ignored.
            for (int b = 0; b < 4 && 4 * i + b < qvCount; ++b) {
                quest->QuestVariables[static_cast<size_t>(4 * i + b)] = (v >> b) & 1;
            }
        }
        for (int i = 0; i < 19 && 128 + i < qvCount; ++i) {
            quest->QuestVariables[static_cast<size_t>(128 + i)] = Byte(buffer, 231 + i);
        }
        for (int i = 0; i < 128; ++i) {
            quest->variables[static_cast<size_t>(i)] = i == 108 ? U16(buffer, 250 + 2 * i) : Byte(buffer, 250 + 2 * i);
            quest->BitVariables[static_cast<size_t>(i)] = U16(buffer, 506 + 2 * i);
        }
        for (int i = 0; i < 5; ++i) {
            quest->ArenaOpponents[static_cast<size_t>(i)] = Byte(buffer, 865 + i);
        }
        for (int i = 1; i <= 14; ++i) {
            quest->x_clocks[static_cast<size_t>(i)] = Byte(buffer, 878 + i);
        }
    }
    if (p) {
        // This timer is not in the file, so a load starts it at 30 again.
        p->DreamWorldTimer = 30.0f;
        p->DreamReturnLevel = static_cast<int16_t>(Byte(buffer, 769) - 1);
        p->ParalyzeTimer = static_cast<float>(Byte(buffer, 774));
    }
    if (GameClock* clock = GameClock::instance) {
        clock->game_time = I32(buffer, 874);
        for (int d = 0; d < 3; ++d) {
            clock->gametimevals[static_cast<size_t>(d)] = Byte(buffer, 875 + d);
        }
    }

    ApplySpellEffects(ids, stab, effectCount);
    GameClock::setGKTime(Byte(buffer, 875) + 255LL * Byte(buffer, 876) + 65025LL * Byte(buffer, 877));
    ResetInventory();
    LoadInventory(buffer, GK2FixedSize, GK2Helm, GK2Backpack7 + 2);
    if (p) {
        p->DreamReturnTileX = static_cast<int16_t>(static_cast<float>(U16(buffer, 763)) / Ratio / 1.2f);
        p->DreamReturnTileY = static_cast<int16_t>(static_cast<float>(U16(buffer, 765)) / Ratio / 1.2f);
        if (World()) {
            // StartPos is the value that LoadPosition set above, so this has to come after it.
            p->TeleportPosition = World()->StartPos;
        }
    }
    return true;
}

} // namespace Hollowmark

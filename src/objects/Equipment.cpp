// Equipment, armour and the anvil: condition, wear, protection, the repair dialogue and enchantments.

#include "objects/Equipment.h"

#include "core/GRLoader.h"
#include "core/ObjectDatLoader.h"
#include "core/StringController.h"
#include "creatures/Magic.h"
#include "creatures/SpellEffect.h"
#include "cutscenes/CutsAnimator.h"
#include "hud/GKHUD.h"
#include "hud/HudAnimation.h"
#include "hud/InputHandler.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetect.h"
#include "objects/Anvil.h"
#include "objects/Armour.h"
#include "objects/Boots.h"
#include "objects/Helm.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "objects/WeaponMelee.h"
#include "player/GKCombat.h"
#include "player/Skills.h"
#include "world/GameWorldController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"

#include <cctype>

namespace Hollowmark {

namespace {

// Null when there is no HUD or it has no message scroll, so callers test the result before
// writing.
ScrollController* Scroll() {
    return GKHUD::instance ? GKHUD::instance->MessageScroll.get() : nullptr;
}

bool IsGK1() {
    return GKEBase::_RES == GKEBase::GAME_GK1;
}

} // namespace

// ---- Equipment

std::string Equipment::Str(int block, int number) {
    StringController* sc = StringController::instance;
    return sc ? sc->GetString(block, number) : std::string();
}

void Equipment::AddMessage(const std::string& text) {
    if (ScrollController* scroll = Scroll()) {
        scroll->Add(text);
    }
}

// These items take no wear in SelfDamage and report the best condition whatever their quality. The
// list holds for GK1 only.
bool Equipment::IsUnwearing(int item_id) {
    if (!IsGK1()) {
        return false;
    }
    switch (item_id) {
    case 10:
    case 47:
    case 48:
    case 49:
    case 50:
    case 55:
        return true;
    default:
        return false;
    }
}

// Bands are 15 points wide: 1 to 15 gives 0, 16 to 30 gives 1, 31 to 45 gives 2. Anything outside
// 1 to 45 gives 3. The band picks both the condition string and the armour icon.
int Equipment::QualityBand(int quality) {
    if (quality >= 1 && quality <= 15) {
        return 0;
    }
    if (quality >= 16 && quality <= 30) {
        return 1;
    }
    if (quality >= 31 && quality <= 45) {
        return 2;
    }
    return 3;
}

// Counts as 0 when there is no player or no skills, which makes a repair look hardest.
int Equipment::RepairSkill() {
    const GKCharacter* player = GKCharacter::Instance;
    return player && player->PlayerSkills ? player->PlayerSkills->Repair : 0;
}

// Both calls reach the subclass: the icon comes from its UpdateQuality and the enchantment name
// from its GetActualSpellIndex.
void Equipment::Start() {
    object_base::Start();
    UpdateQuality();
    SetDisplayEnchantment();
}

// The result numbers a string in block 6 and sets the identification difficulty. Subclasses
// override it because their links use other offsets.
int Equipment::GetActualSpellIndex() {
    return link() - 256;
}

// Does nothing here, so a kind that does not override it keeps its icon index, and SelfDamage then
// reports no damage short of destruction.
void Equipment::UpdateQuality() {}

std::string Equipment::GetEquipmentConditionString() {
    const int band = IsUnwearing(item_id()) ? 3 : QualityBand(quality());
    // Bands 0 to 3 map to strings 7 to 10 of block 5.
    return Str(5, 7 + band);
}

void Equipment::SelfDamage(int16_t damage) {
    if (IsUnwearing(item_id())) {
        return;
    }
    // The old icon is kept to tell whether the wear shows. For armour with id 35, going from
    // quality 32 to 31 stays in band 2 and is silent; going to 30 enters band 1, changes the icon
    // and prints the message.
    const int icon = EquipIconIndex;
    quality(static_cast<int16_t>(quality() - damage));
    UpdateQuality();
    StringController* sc = StringController::instance;
    // The name must be read before ChangeType, after which the item id is that of the debris.
    const std::string name = sc ? sc->GetSimpleObjectNameGK(item_id()) : std::string();
    if (quality() <= 0) {
        AddMessage("Your " + name + " was destroyed");
        ChangeType(208);
        // The debris is a plain object from now on: this behaviour gives way, so the verbs reach the new one.
        sceneObject().AddComponent<object_base>();
        // Combat must not go on holding a weapon whose behaviour is about to be destroyed.
        GKCombat* combat = GKCombat::instance;
        if (combat && combat->currWeapon.get() == static_cast<Equipment*>(this)) {
            combat->currWeapon = nullptr;
        }
        engine::Destroy(*this);
    } else if (EquipIconIndex != icon) {
        AddMessage("Your " + name + " was damaged");
    }
}

int16_t Equipment::Protection() {
    return 0;
}

int16_t Equipment::getDurability() {
    return DurabilityBonus();
}

// Caches the name for ContextMenuDesc; it has to be called again when the link changes for the
// menu to follow.
void Equipment::SetDisplayEnchantment() {
    DisplayEnchantment = Str(6, GetActualSpellIndex());
    if (DisplayEnchantment.empty()) {
        DisplayEnchantment = "NONE";
    }
}

// Links 464 to 471 grant 3 to 10 points, so 466 gives 5. Other links grant none.
int16_t Equipment::ProtectionBonus() {
    const int l = link();
    return static_cast<int16_t>(l >= 464 && l <= 471 ? l - 461 : 0);
}

int16_t Equipment::DurabilityBonus() {
    const int l = link();
    return static_cast<int16_t>(l >= 472 && l <= 479 ? l - 472 : 0);
}

std::string Equipment::FullDescription() {
    StringController* sc = StringController::instance;
    ObjectInteraction* o = objInt();
    if (!sc || !o) {
        return "";
    }
    return sc->GetFormattedObjectNameGK(*o, GetEquipmentConditionString()) + " of " + Str(6, GetActualSpellIndex()) +
           OwnershipString();
}

bool Equipment::LookAt() {
    ObjectInteraction* o = objInt();
    StringController* sc = StringController::instance;
    if (!o || !sc) {
        return true;
    }
    // Plain items show their condition only once carried; in the world the base class describes
    // them.
    if (!o->isEnchanted()) {
        if (!o->PickedUp()) {
            return object_base::LookAt();
        }
        AddMessage(sc->GetFormattedObjectNameGK(*o, GetEquipmentConditionString()));
        return true;
    }
    if (o->identity() != ObjectInteraction::IdentificationFlags::Identified) {
        const GKCharacter* player = GKCharacter::Instance;
        const int difficulty = getIdentificationLevels(GetActualSpellIndex());
        // Each look at an item not yet identified makes a new Lore attempt. Success writes 7 to
        // the heading and shows the full description; failure gives name, condition and ownership
        // but does not mention the enchantment.
        if (player && player->PlayerSkills && player->PlayerSkills->TrySkill(Skills::SkillLore, difficulty)) {
            heading(7);
            AddMessage(FullDescription());
        } else {
            AddMessage(sc->GetFormattedObjectNameGK(*o, GetEquipmentConditionString()) + OwnershipString());
        }
        return true;
    }
    AddMessage(FullDescription());
    // Refreshes the cached name after an identified item is shown, so the context menu agrees with
    // it.
    SetDisplayEnchantment();
    return true;
}

std::string Equipment::ContextMenuDesc(int id) {
    ObjectInteraction* o = objInt();
    StringController* sc = StringController::instance;
    if (o && sc && o->isEnchanted() && o->identity() == ObjectInteraction::IdentificationFlags::Identified) {
        return sc->GetFormattedObjectNameGK(*o) + " of " + DisplayEnchantment;
    }
    return object_base::ContextMenuDesc(id);
}

bool Equipment::use() {
    if (ObjectInteraction* inHand = CurrentObjectInHand()) {
        return ActivateByObject(inHand);
    }
    return false;
}

// Only an anvil is accepted. This half asks the question and pauses the game; OnSubmitPickup
// resumes it and does the repair.
bool Equipment::ActivateByObject(ObjectInteraction* ObjectUsed) {
    if (!ObjectUsed || ObjectUsed->GetItemType() != ObjectInteraction::ANVIL) {
        return false;
    }
    // An estimate of -1 marks a kind that cannot be repaired. The anvil use still counts as
    // handled.
    const int e = repairEstimate();
    if (e == -1) {
        AddMessage(Str(1, StringController::str_you_cannot_repair_that_));
        return true;
    }
    const int b = _RES == GAME_GK2 ? 231 : StringController::str_you_think_it_will_be_;
    // Turns the gap between estimate and skill into a difficulty word. Estimate 20 with skill 10
    // gives d = 25 and k = 3, so string b + 6 is used; any d above 29 takes the hardest, b + 7.
    const int d = e - RepairSkill() + 15;
    const int k = d > 29 ? 4 : d / 10 + 1;
    StringController* sc = StringController::instance;
    const std::string noun = sc ? sc->GetObjectNounGK(item_id()) : std::string();
    if (ScrollController* scroll = Scroll()) {
        scroll->Set(Str(1, b) + Str(1, b + k + 3) + Str(1, b + 1) + noun +
                    Str(1, StringController::str__make_an_attempt_));
    }
    if (GKHUD* hud = GKHUD::instance; hud && hud->InputControl) {
        engine::ui::InputField& field = *hud->InputControl;
        field.sceneObject().SetActive(true);
        field.contentType = engine::ui::InputField::ContentType::Standard;
        if (auto* handler = field.GetComponent<InputHandler>()) {
            // The handler is given this object as its target, so the answer concerns this item.
            handler->target = &sceneObject();
            handler->currentInputMode = InputHandler::InputAnvil;
        }
        // With "No" filled in, submitting the field untouched repairs nothing.
        field.text("No");
        field.ActivateInputField();
    }
    WindowDetect::WaitingForInput = true;
    // Game time stands still until OnSubmitPickup sets the scale back to 1.
    engine::Time::timeScale = 0.0f;
    return true;
}

// Time, input field, waiting flag and scroll are restored before the answer is read, so a refusal
// leaves the prompt just as a repair does.
void Equipment::OnSubmitPickup(const std::string& answer) {
    engine::Time::timeScale = 1.0f;
    if (GKHUD* hud = GKHUD::instance; hud && hud->InputControl) {
        hud->InputControl->sceneObject().SetActive(false);
    }
    WindowDetect::WaitingForInput = false;
    if (ScrollController* scroll = Scroll()) {
        scroll->Clear();
    }
    // Only an answer that starts with a yes repairs; an empty one is a no.
    const bool yes = !answer.empty() && std::toupper(static_cast<unsigned char>(answer[0])) == 'Y';
    if (yes) {
        if (_RES != GAME_GK2) {
            GKHUD* hud = GKHUD::instance;
            if (hud && hud->CutScenesSmall && hud->CutScenesSmall->anim) {
                hud->CutScenesSmall->anim->SetAnimation = "cs404.n01";
            }
        }
        StringController* sc = StringController::instance;
        const std::string noun = sc ? sc->GetObjectNounGK(item_id()) : std::string();
        const int repair = RepairSkill();
        const int e = repairEstimate();
        const auto noEffect = [&] {
            AddMessage(Str(1, StringController::str_your_attempt_has_no_effect_on_the_) + noun);
        };
        const auto fully = [&] {
            quality(63);
            AddMessage(Str(1, StringController::str_you_have_fully_repaired_the_) + noun);
        };
        switch (Skills::SkillRoll(repair, e)) {
        case Skills::SkillRollResult::Success: {
            // Skill limits how far an ordinary success can go: skill 20 gives 20 / 5 + 3 = 7, so
            // quality 5 rises to 7, while an item at 7 or better is left as it is. Only a critical
            // success reaches 63 regardless of skill.
            const int r = repair / 5 + 3;
            if (quality() >= r) {
                noEffect();
            } else if (r >= 64) {
                fully();
            } else {
                quality(static_cast<int16_t>(r));
                AddMessage(Str(1, StringController::str_you_have_partially_repaired_the_) + noun);
            }
            break;
        }
        case Skills::SkillRollResult::Failure:
            noEffect();
            break;
        case Skills::SkillRollResult::CriticalSuccess:
            fully();
            break;
        case Skills::SkillRollResult::CriticalFailure:
            // Higher skill makes it likelier that a critical failure does no harm. Otherwise at
            // least 4 points are lost, and if that uses up the quality, the destruction message
            // below replaces this one.
            if (engine::Random::Range(0, 64) >= repair) {
                quality(static_cast<int16_t>(quality() - (4 + engine::Random::Range(0, 7))));
                if (quality() > 0) {
                    AddMessage(Str(1, StringController::str_you_damaged_the_) + noun);
                }
            }
            break;
        }
        if (quality() <= 0) {
            AddMessage(Str(1, StringController::str_you_destroyed_the_) + noun);
            if (ObjectInteraction* o = objInt()) {
                o->consumeObject();
            }
        } else {
            // The icon follows the new quality only through this call.
            UpdateQuality();
        }
    }
    // The hand is emptied after a refusal too, so another attempt starts with taking up the anvil
    // again.
    CurrentObjectInHand(nullptr);
}

// ---- Armour

int Armour::TableProtection() const {
    const GameWorldController* world = GameWorldController::instance;
    // The armour table starts at item id 32. Ids outside it, or a table that is not loaded, count
    // as 0.
    const int row = item_id() - 32;
    if (!world || !world->objDat || row < 0 || row >= static_cast<int>(world->objDat->armourStats.size())) {
        return 0;
    }
    return world->objDat->armourStats[static_cast<size_t>(row)].protection;
}

int Armour::TableDurability() const {
    const GameWorldController* world = GameWorldController::instance;
    const int row = item_id() - 32;
    if (!world || !world->objDat || row < 0 || row >= static_cast<int>(world->objDat->armourStats.size())) {
        return 0;
    }
    return world->objDat->armourStats[static_cast<size_t>(row)].durability;
}

int Armour::GetActualSpellIndex() {
    const int s = link() - 240;
    // In GK2, links 565 and 566 are exceptions that give 394 and 395 in place of 325 and 326.
    if (_RES == GAME_GK2 && (s == 325 || s == 326)) {
        return link() - 171;
    }
    return s;
}

void Armour::UpdateQuality() {
    const int id = item_id();
    // Ids 32 to 46 have 15 icons per quality band: id 35 at quality 20 gives 3 + 15 = 18. Higher
    // ids have one icon each, starting at 60 for id 47, so their wear never changes the icon.
    EquipIconIndex = id <= 46 ? (id - 32) + 15 * QualityBand(quality()) : id + 13;
}

int16_t Armour::Protection() {
    // The table value shrinks with quality in whole numbers, and one point is always added: a
    // value of 8 at quality 32 gives 256 / 64 + 1 = 5 before the bonus.
    return static_cast<int16_t>(ProtectionBonus() + (TableProtection() * quality()) / 64 + 1);
}

int16_t Armour::getDurability() {
    return static_cast<int16_t>(TableDurability() + DurabilityBonus());
}

int Armour::repairEstimate() {
    // The enchantment's durability bonus does not make a repair harder.
    return TableDurability();
}

std::shared_ptr<engine::Sprite> Armour::GetEquipDisplay() {
    const GameWorldController* world = GameWorldController::instance;
    if (!world) {
        return nullptr;
    }
    const GKCharacter* player = GKCharacter::Instance;
    // The male set also serves when there is no player. The icon index must already be up to date
    // from UpdateQuality.
    GRLoader* set = player && player->isFemale ? world->armor_f.get() : world->armor_m.get();
    return set ? set->RequestSprite(EquipIconIndex) : nullptr;
}

bool Armour::EquipEvent(int16_t slotNo) {
    // Slots above 4 apply no enchantment, and UnEquipEvent uses the same limit.
    if (slotNo > 4) {
        return true;
    }
    UpdateQuality();
    ObjectInteraction* o = objInt();
    // These boots are let through by id because Boots::Start clears their link, while their spell
    // index is fixed.
    const bool boots47 = IsGK1() && item_id() == 47;
    if (!o || !(o->isEnchanted() || boots47)) {
        return true;
    }
    const int spell = GetActualSpellIndex();
    if (spell >= 464 && spell <= 479) {
        return true;
    }
    GKCharacter* player = GKCharacter::Instance;
    SpellEffect* effect = player && player->PlayerMagic
                              ? player->PlayerMagic->CastEnchantment(player->sceneObject(), nullptr, spell, 1, 1)
                              : nullptr;
    // Kept so that UnEquipEvent and OnDestroy can cancel the effect, which is marked permanent and
    // needs that to end.
    SpellEffectApplied = effect;
    if (effect) {
        effect->Permanent = true;
    } else {
        engine::Log(sceneObject().name() + " was unable to apply effect. " + std::to_string(spell));
    }
    return true;
}

bool Armour::UnEquipEvent(int16_t slotNo) {
    if (slotNo > 4 || !SpellEffectApplied) {
        return false;
    }
    SpellEffectApplied->CancelEffect();
    return true;
}

void Armour::OnDestroy() {
    // Armour can be destroyed while worn, for example by SelfDamage, and its effect must not
    // outlast it.
    if (SpellEffectApplied) {
        SpellEffectApplied->CancelEffect();
        SpellEffectApplied = nullptr;
    }
    Equipment::OnDestroy();
}

// ---- Boots and helms

void Boots::Start() {
    Armour::Start();
    if (IsGK1() && item_id() == 47) {
        link(0);
    }
}

int Boots::GetActualSpellIndex() {
    if (IsGK1() && item_id() == 47) {
        return 278;
    }
    return Armour::GetActualSpellIndex();
}

int Helm::GetActualSpellIndex() {
    // Two link ranges use different offsets: 600 gives 88, and 800 gives 560.
    return link() < 768 ? link() - 512 : link() - 240;
}

// ---- Anvil

bool Anvil::use() {
    // The first use takes the anvil into the hand. Using it on a piece of equipment then leads to
    // Equipment::ActivateByObject, which asks about the repair.
    if (ObjectInteraction* inHand = CurrentObjectInHand()) {
        return ActivateByObject(inHand);
    }
    BecomeObjectInHand(); // and the player goes to use mode
    if (ScrollController* scroll = Scroll()) {
        scroll->Set("Use Anvil on what?");
    }
    return true;
}

bool Anvil::FailMessage() {
    Equipment::AddMessage(Equipment::Str(1, StringController::str_you_cannot_repair_that_));
    return true;
}

std::string Anvil::UseVerb() {
    return "repair";
}

} // namespace Hollowmark

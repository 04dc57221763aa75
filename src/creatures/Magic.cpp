/*
 * Turns rune words and numeric effect ids into spells, and holds the mana they draw on. Words pass
 * a test of level, mana and skill, then go through one table in castSpell; ids go through a long
 * dispatch of their own for GK1 or GK2, because the same number can stand for different spells in
 * the two games. Both ways end in shared Cast_ routines that start a timed effect in a slot,
 * launch a projectile, strike a creature in view or change an object, the map or the player. Aimed
 * spells take two calls: one with ready set stores the words in ReadiedSpell and changes the
 * cursor, a later one without it acts. Timed effects need a free slot looked up first, and their
 * values filled in before Go.
 */
#include "creatures/Magic.h"

#include "conversation/ConversationVM.h"
#include "core/GRLoader.h"
#include "core/StringController.h"
#include "creatures/NPC.h"
#include "creatures/SpellEffect.h"
#include "creatures/SpellEffectAccuracy.h"
#include "creatures/SpellEffectAlly.h"
#include "creatures/SpellEffectBounce.h"
#include "creatures/SpellEffectConfusion.h"
#include "creatures/SpellEffectCurse.h"
#include "creatures/SpellEffectDamage.h"
#include "creatures/SpellEffectFear.h"
#include "creatures/SpellEffectFlameproof.h"
#include "creatures/SpellEffectFreezeTime.h"
#include "creatures/SpellEffectHallucination.h"
#include "creatures/SpellEffectImmunityPoison.h"
#include "creatures/SpellEffectLeap.h"
#include "creatures/SpellEffectLevitate.h"
#include "creatures/SpellEffectLight.h"
#include "creatures/SpellEffectLucky.h"
#include "creatures/SpellEffectMazeNavigation.h"
#include "creatures/SpellEffectNightVision.h"
#include "creatures/SpellEffectParalyze.h"
#include "creatures/SpellEffectPetrified.h"
#include "creatures/SpellEffectPoison.h"
#include "creatures/SpellEffectProtection.h"
#include "creatures/SpellEffectRegenerationHealth.h"
#include "creatures/SpellEffectRegenerationMana.h"
#include "creatures/SpellEffectResistanceAgainstType.h"
#include "creatures/SpellEffectRoamingSight.h"
#include "creatures/SpellEffectSlowFall.h"
#include "creatures/SpellEffectSpeed.h"
#include "creatures/SpellEffectStealth.h"
#include "creatures/SpellEffectTelekinesis.h"
#include "creatures/SpellEffectToughness.h"
#include "creatures/SpellEffectWaterWalk.h"
#include "creatures/SpellProp_Acid.h"
#include "creatures/SpellProp_Bounce.h"
#include "creatures/SpellProp_Curse.h"
#include "creatures/SpellProp_DirectDamage.h"
#include "creatures/SpellProp_ElectricBolt.h"
#include "creatures/SpellProp_Fireball.h"
#include "creatures/SpellProp_FlameWind.h"
#include "creatures/SpellProp_Heal.h"
#include "creatures/SpellProp_Homing.h"
#include "creatures/SpellProp_Light.h"
#include "creatures/SpellProp_Luck.h"
#include "creatures/SpellProp_MagicArrow.h"
#include "creatures/SpellProp_Mana.h"
#include "creatures/SpellProp_Mind.h"
#include "creatures/SpellProp_Movement.h"
#include "creatures/SpellProp_Poison.h"
#include "creatures/SpellProp_Regen.h"
#include "creatures/SpellProp_Resistance.h"
#include "creatures/SpellProp_SheetLightning.h"
#include "creatures/SpellProp_ResistanceAgainstType.h"
#include "creatures/SpellProp_Stealth.h"
#include "cutscenes/CutsceneAnimationFullscreen.h"
#include "cutscenes/Cutscene_AllWhoOppose.h"
#include "cutscenes/Cutscene_Arial.h"
#include "cutscenes/Cutscene_Credits.h"
#include "cutscenes/Cutscene_EndGame.h"
#include "cutscenes/Cutscene_Intro.h"
#include "cutscenes/Cutscene_PeaceSuchAsThis.h"
#include "cutscenes/Cutscene_SeeThyFuture.h"
#include "cutscenes/Cutscene_Splash.h"
#include "cutscenes/Cutscene_ThisWorldIsMine.h"
#include "cutscenes/Cutscene_Tyrvald.h"
#include "geometry/Impact.h"
#include "hud/AutoMap.h"
#include "hud/GKHUD.h"
#include "hud/HealthFlask.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetect.h"
#include "hud/WindowDetectGK.h"
#include "objects/DoorControl.h"
#include "objects/Equipment.h"
#include "objects/LightSource.h"
#include "objects/ObjectInteraction.h"
#include "objects/PortcullisInteraction.h"
#include "player/GKCharacter.h"
#include "player/GKCombat.h"
#include "player/Skills.h"
#include "shell/InputManager.h"
#include "traps/a_look_trigger.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"
#include "world/TileInfo.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMath.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <unordered_map>

namespace Hollowmark {

// While this is set, Update fills the pool up to MaxMana, so costs are still charged and then made
// good. A spell that costs more than MaxMana is refused all the same.
bool Magic::InfiniteMana = false;

namespace {

// The bool exists so that the registration runs while the globals are initialised. The callback
// puts both flags back to false, the value a new session has to begin with, since statics outlive
// the scene objects that set them.
const bool registered = engine::Statics::Register([] {
    Magic::InfiniteMana = false;
    SpellEffectNightVision::inUse = false;
});

// Read from _RES at each call and not stored, so the answer follows the chosen game. Whatever is
// not GK2 takes the GK1 path.
bool IsGK2() {
    return GKEBase::_RES == GKEBase::GAME_GK2;
}

// Without a HUD or its scroll the text is dropped, so the spell rules can run with no display at
// all.
void Say(const std::string& text) {
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Add(text);
    }
}

// Gives an empty string when no string controller exists, which lets callers join the pieces of a
// message without a check of their own.
std::string Str(int block, int number) {
    return StringController::instance ? StringController::instance->GetString(block, number) : "";
}

std::string Noun(const ObjectInteraction& obj) {
    return StringController::instance ? StringController::instance->GetObjectNounGK(obj) : "";
}

// Called by both mana setters, so a change of either value shows at once; code that wrote the
// fields directly would leave the flask stale.
void RedrawMana() {
    if (GKHUD::instance && GKHUD::instance->FlaskMana) {
        GKHUD::instance->FlaskMana->UpdateFlaskDisplay();
    }
}

// Callers pass a null icon when there is no HUD; the check here stops that same case, so the null
// goes no further.
void SetCursor(std::shared_ptr<engine::Texture2D> icon) {
    if (GKHUD::instance) {
        GKHUD::instance->CursorIcon(std::move(icon));
    }
}

void DefaultCursor() {
    if (GKHUD::instance) {
        SetCursor(GKHUD::instance->CursorIconDefault);
    }
}

// The spell table: circle in GK1 and GK2 (0: not a spell of that game, yet it passes), and the cost.
struct SpellRow {
    // The circle sets both the level a caster needs and the difficulty of the roll in
    // TestSpellCast. A 0 differs from the -1 that SpellCircle gives for unknown words: only a
    // negative number is refused as no spell.
    int circleGK1;
    int circleGK2;
    // Three times the circle in each row but "An An An", which is free: circle 5 costs 15, circle
    // 8 costs 24. The cost does not depend on the game.
    int cost;
};

// Built at the first call and kept, so it does not depend on the order in which globals are
// initialised. A key has to match what TranslateSpellRune builds exactly: same rune order, one
// space between words.
const std::unordered_map<std::string, SpellRow>& SpellTable() {
    static const std::unordered_map<std::string, SpellRow> table{
        {"In Mani Ylem", {1, 1, 3}},  {"In Lor", {1, 1, 3}},          {"Bet In Sanct", {1, 1, 3}},
        {"Ort Jux", {1, 1, 3}},       {"Sanct Hur", {1, 1, 3}},       {"An An An", {1, 1, 0}},
        {"Quas Corp", {2, 2, 6}},     {"In Sanct", {2, 2, 6}},        {"Rel Des Por", {2, 2, 6}},
        {"Uus Por", {2, 2, 6}},       {"Wis Mani", {2, 2, 6}},        {"In Bet Mani", {2, 2, 6}},
        {"In Jux", {2, 0, 6}},        {"Quas Mani Ylem", {0, 2, 6}},  {"Bet Sanct Lor", {3, 3, 9}},
        {"Ylem Por", {3, 3, 9}},      {"Sanct Jux", {3, 3, 9}},       {"Quas Lor", {3, 3, 9}},
        {"Rel Tym Por", {3, 3, 9}},   {"Ort Grav", {3, 3, 9}},        {"An Jux", {4, 4, 12}},
        {"Nox Ylem", {4, 4, 12}},     {"Hur Por", {4, 4, 12}},        {"Sanct Flam", {4, 4, 12}},
        {"An Sanct", {4, 4, 12}},     {"In Mani", {4, 4, 12}},        {"An Nox", {5, 5, 15}},
        {"Ex Ylem", {5, 5, 15}},      {"Grav Sanct Por", {5, 5, 15}}, {"Por Flam", {5, 5, 15}},
        {"Ort Wis Ylem", {5, 5, 15}}, {"An Corp Mani", {5, 5, 15}},   {"Vas In Lor", {6, 6, 18}},
        {"An Ex Por", {6, 6, 18}},    {"Ort Por Ylem", {6, 6, 18}},   {"Vas Rel Por", {6, 6, 18}},
        {"Vas In Mani", {6, 6, 18}},  {"Vas Ort Grav", {6, 6, 18}},   {"Wis Ex", {0, 6, 18}},
        {"Vas Hur Por", {7, 7, 21}},  {"Vas Sanct Lor", {7, 7, 21}},  {"Ort An Quas", {7, 7, 21}},
        {"In Mani Rel", {7, 7, 21}},  {"Kal Mani", {7, 7, 21}},       {"Vas An Wis", {7, 7, 21}},
        {"Flam Hur", {8, 8, 24}},     {"Ort Por Wis", {8, 8, 24}},    {"Vas Por Ylem", {8, 8, 24}},
        {"In Vas Sanct", {8, 8, 24}}, {"An Tym", {8, 8, 24}},         {"Vas Kal Corp", {8, 8, 24}},
    };
    return table;
}

bool In(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Both ends belong to the range: Between(id, 0, 4) takes five ids.
bool Between(int id, int low, int high) {
    return id >= low && id <= high;
}

} // namespace

// ---- Mana.

void Magic::MaxMana(int value) {
    // Only stores and redraws. Current mana is not cut down to a lowered maximum here; Cast_Mana
    // does its own clamping after it adds.
    _MaxMana = value;
    RedrawMana();
}

void Magic::CurMana(int value) {
    // No limits are applied at this point: the callers compare with the cost or the maximum
    // themselves.
    _CurMana = value;
    RedrawMana();
}

// ---- Casting from runes.

void Magic::Update() {
    // The refill comes before the cast key is looked at, so a spell cast in the same frame is
    // already tested against a full pool.
    if (InfiniteMana && CurMana() < MaxMana()) {
        CurMana(MaxMana());
    }
    // Stays false without a HUD or window, so the cast key works there too. With a window, a frame
    // in which it reports JustClicked does not cast.
    const bool justClicked = GKHUD::instance && GKHUD::instance->window && GKHUD::instance->window->JustClicked;
    if (!WindowDetect::InMap && !WindowDetect::WaitingForInput && !ConversationVM::InConversation &&
        Game::InputManager::OnKeyDown(kCastKey) && !justClicked) {
        CastSpell();
    }
}

void Magic::CastSpell() {
    // A swing being charged or carried out blocks casting, silently and at no cost.
    if (const GKCombat* combat = GKCombat::instance; combat && (combat->AttackCharging || combat->AttackExecuting)) {
        return;
    }
    // One aimed spell at a time: casting another would overwrite the words that are still waiting
    // for their target.
    if (!ReadiedSpell.empty()) {
        return;
    }
    // The test prints its own refusal and may take vitality on a backfire. Leaving here means that
    // a failed cast costs no mana.
    if (!TestSpellCast(GetComponent<GKCharacter>(), ActiveRunes[0], ActiveRunes[1], ActiveRunes[2])) {
        return;
    }
    // With ready set, an aimed spell only takes its first step in this call, while self effects
    // and world spells do their work at once.
    castSpell(sceneObject(), ActiveRunes[0], ActiveRunes[1], ActiveRunes[2], true);
    // The cost is taken now, even if the spell still waits for a target or found no free slot.
    // With 20 mana, "Por Flam" leaves 5 as soon as it is readied.
    ApplySpellCost();
}

// Gives -1 for words that are in no row, which TestSpellCast reports as no spell; 0 is a valid
// answer.
int Magic::SpellCircle(const std::string& words) {
    const auto& table = SpellTable();
    const auto row = table.find(words);
    if (row == table.end()) {
        return -1;
    }
    return IsGK2() ? row->second.circleGK2 : row->second.circleGK1;
}

// Unknown words cost 0, so the caller must have ruled them out through SpellCircle first, as
// TestSpellCast does.
int Magic::SpellTableCost(const std::string& words) {
    const auto& table = SpellTable();
    const auto row = table.find(words);
    return row == table.end() ? 0 : row->second.cost;
}

// The order of the checks decides which message the player reads: words, level, mana, then the
// roll. Unknown words are reported even without a caster. Mana is only compared here, never taken.
bool Magic::TestSpellCast(GKCharacter* caster, int Rune1, int Rune2, int Rune3) {
    const std::string words = TranslateSpellRune(Rune1, Rune2, Rune3);
    const int circle = SpellCircle(words);
    if (circle < 0) {
        Say("Not a spell.");
        return false;
    }
    // No player to test: nothing is cast.
    if (!caster) {
        return false;
    }
    // GK2 counts each circle one lower. A circle 5 spell needs half the level to reach 5 in GK1,
    // so level 10, but only 4 in GK2, so level 8.
    const int effective = circle - (IsGK2() ? 1 : 0);
    // The halving drops the remainder, so level 9 counts as 4. The lower bound of 1 lets a
    // character of level 0 or 1 cast first-circle spells.
    if (std::max(caster->CharLevel / 2, 1) < effective) {
        Say(Str(1, StringController::str_you_are_not_experienced_enough_to_cast_spells_of_that_circle_));
        return false;
    }
    // Having exactly the cost is enough.
    if (CurMana() < SpellTableCost(words)) {
        Say(Str(1, StringController::str_you_do_not_have_enough_mana_to_cast_the_spell_));
        return false;
    }
    // A character without PlayerSkills is tested as one with skill 0.
    const int casting = caster->PlayerSkills ? caster->PlayerSkills->GetSkill(Skills::SkillCasting) : 0;
    // Three points for each effective circle, less the casting skill, and at least 1, so that a
    // roll of 0 fails however skilled the caster is. A circle 6 spell in GK2 gives 3 * 5 = 15;
    // skill 10 brings that down to 5.
    const int threshold = std::max(3 * effective - casting, 1);
    const int roll = engine::Random::Range(0, 31);
    if (roll >= threshold) {
        Say("Casting " + words);
        return true;
    }
    // Reached only by rolls under the threshold. With a threshold of 5, rolls 0 to 3 backfire for
    // 3 vitality and 4 merely fails; with a threshold of 1 the only failing roll, 0, is a
    // backfire.
    if (roll <= 3) {
        Say(Str(1, StringController::str_the_spell_backfires_));
        caster->CurVIT(caster->CurVIT() - 3);
        return false;
    }
    Say(Str(1, StringController::str_casting_was_not_successful_));
    return false;
}

// Rune numbers run from 0 to 23, and any other number marks an empty slot that adds nothing. Rune2
// and Rune3 bring their own leading space, so the words match a table key only when the first slot
// is filled.
std::string Magic::TranslateSpellRune(int Rune1, int Rune2, int Rune3) const {
    const auto valid = [](int rune) { return rune >= 0 && rune <= 23; };
    std::string words = valid(Rune1) ? Runes[static_cast<size_t>(Rune1)] : "";
    for (const int rune : {Rune2, Rune3}) {
        if (valid(rune)) {
            words += " " + Runes[static_cast<size_t>(rune)];
        }
    }
    return words;
}

// Neither tests the caster nor takes mana; CastSpell does both around this call.
void Magic::castSpell(engine::SceneObject& caster, int Rune1, int Rune2, int Rune3, bool ready) {
    castSpell(caster, TranslateSpellRune(Rune1, Rune2, Rune3), ready);
}

// Zeroing SpellCost after the charge makes a second call free, so one cast cannot be paid for
// twice.
void Magic::ApplySpellCost() {
    CurMana(CurMana() - SpellCost);
    SpellCost = 0;
}

// Only tells the player. It does not clear SpellCost, so a rune spell that ends here is still
// charged by CastSpell.
void Magic::SpellIncantationFailed(engine::SceneObject& /*caster*/) {
    Say(Str(1, StringController::str_the_incantation_failed_));
}

void Magic::castSpell(engine::SceneObject& caster, const std::string& MagicWords, bool ready) {
    using Routine = std::function<void(Magic&, engine::SceneObject&, bool)>;
    const bool gk2 = IsGK2();
    // Makes an entry that does nothing but log. The words are captured as a bare pointer, which
    // holds because string literals live as long as the program, and so does the static table.
    const auto notCast = [](const char* words) {
        return [words](Magic&, engine::SceneObject&, bool) { engine::Logf("{}: this spell is not cast yet", words); };
    };
    // Built once, on the first cast, so an entry must not capture anything of the current call.
    // Entries that differ by game, such as "Wis Mani" with 119 or 177, ask IsGK2() inside the
    // lambda, at each cast. The last bool is ready, and entries without a name for it act at once.
    static const std::unordered_map<std::string, Routine> table{
        {"In Mani Ylem", notCast("In Mani Ylem")},
        {"In Lor", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_LightSpells(c, 3); }},
        {"Bet In Sanct", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_ResistanceSpells(c, 34); }},
        {"Ort Jux", [](Magic& m, engine::SceneObject& c, bool r) { m.Cast_OrtJux(c, r, 81); }},
        {"Sanct Hur", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_StealthSpells(c, 50); }},
        {"Quas Corp", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_QuasCorp(c, 113); }},
        {"In Sanct", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_ResistanceSpells(c, 35); }},
        {"Rel Des Por", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_RelDesPor(c, 18); }},
        {"Uus Por", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_UusPor(c, 17); }},
        {"Wis Mani", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_DetectMonster(c, IsGK2() ? 119 : 177); }},
        {"In Bet Mani", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_Heal(c, 64); }},
        {"In Jux", notCast("In Jux")},
        {"Quas Mani Ylem", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_DispelHunger(c); }},
        {"Bet Sanct Lor", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_StealthSpells(c, 51); }},
        {"Ylem Por", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_YlemPor(c, 20); }},
        {"Sanct Jux", [](Magic& m, engine::SceneObject& c, bool r) { m.Cast_SanctJux(c, r, 0); }},
        {"Quas Lor", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_LightSpells(c, 5); }},
        {"Rel Tym Por", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_RelTymPor(c, 176); }},
        {"Ort Grav", [](Magic& m, engine::SceneObject& c, bool r) { m.Cast_OrtGrav(c, r, 82); }},
        {"An Jux", [](Magic&, engine::SceneObject&, bool) { engine::Log("An Jux Remove Trap Cast"); }},
        {"Nox Ylem", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_NoxYlem(c, 116); }},
        {"Hur Por", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_LevitateSpells(c, 19); }},
        {"Sanct Flam", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_SanctFlam(c, 54); }},
        {"An Sanct", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_Curse(c, 49); }},
        {"In Mani", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_Heal(c, 68); }},
        {"An Nox", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_AnNox(c); }},
        {"Ex Ylem", [](Magic& m, engine::SceneObject& c, bool r) { m.Cast_ExYlem(c, r, 0); }},
        {"Grav Sanct Por", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_GravSanctPor(c, IsGK2() ? 394 : 393); }},
        {"Por Flam", [](Magic& m, engine::SceneObject& c, bool r) { m.Cast_PorFlam(c, r, 83); }},
        {"Ort Wis Ylem", [](Magic& m, engine::SceneObject& c, bool r) { m.Cast_NameEnchantment(c, r, 0); }},
        {"An Corp Mani", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_AnCorpMani(c, 114); }},
        {"Vas In Lor", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_LightSpells(c, 6); }},
        {"An Ex Por", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_AnExPor(c, 117); }},
        {"Ort Por Ylem", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_OrtPorYlem(c, 184); }},
        {"Vas Rel Por", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_VasRelPor(c); }},
        {"Vas In Mani", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_Heal(c, 76); }},
        {"Vas Ort Grav", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_VasOrtGrav(c, 98, false); }},
        {"Wis Ex",
         [](Magic& m, engine::SceneObject& c, bool) {
             // Mapping belongs to GK2, so in GK1 these words reach this entry and change nothing.
             if (IsGK2()) {
                 m.Cast_MapArea(c);
             }
         }},
        {"Vas Hur Por", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_LevitateSpells(c, 21); }},
        {"Vas Sanct Lor", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_StealthSpells(c, 52); }},
        {"Ort An Quas", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_Reveal(c); }},
        {"In Mani Rel", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_InManiRel(c, 115); }},
        {"Kal Mani", notCast("Kal Mani")},
        {"Vas An Wis", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_VasAnWis(c, 99); }},
        {"Flam Hur", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_FlamHur(c, 100); }},
        {"Ort Por Wis", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_OrtPorWis(c, 183); }},
        {"Vas Por Ylem", notCast("Vas Por Ylem")},
        {"In Vas Sanct",
         [](Magic& m, engine::SceneObject& c, bool) {
             m.Cast_ResistanceSpells(c, 37);
             // The quest clock moves with this spell in GK2, just as it does for effect id 37 in
             // CastEnchantmentGK2, and whether or not the resistance found a slot.
             if (IsGK2()) {
                 m.IronFleshXClock();
             }
         }},
        {"An Tym", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_AnTym(c, 187); }},
        {"Vas Kal Corp", [](Magic& m, engine::SceneObject& c, bool) { m.Cast_VasKalCorp(c); }},
    };
    (void)gk2;
    // These words have a row in SpellTable and can pass the test, so they are caught here before
    // the lookup would log them as unknown.
    if (MagicWords == "An An An") {
        return;
    }
    // Not rune words: SpellTable has no such row. Cast_DeadlySeeker stores this name in
    // ReadiedSpell, so a cast by that name is the shot itself, and ready is passed as false
    // whatever the caller gave.
    if (MagicWords == "Deadly Seeker") {
        Cast_DeadlySeeker(caster, false, 85);
        return;
    }
    // The name that Cast_Enchantment leaves in ReadiedSpell. Unlike the seeker, it honours ready,
    // so the same words can both arm and release it.
    if (MagicWords == "Enchantment") {
        Cast_Enchantment(caster, ready, 0);
        return;
    }
    const auto row = table.find(MagicWords);
    if (row == table.end()) {
        engine::Log("Unknown spell cast:" + MagicWords);
        return;
    }
    // Noted before the routine runs and only taken by ApplySpellCost, so a caller that never calls
    // that casts for nothing.
    SpellCost = SpellTableCost(MagicWords);
    row->second(*this, caster, ready);
}

// ---- Timed effect slots.

int Magic::CheckActiveSpellEffect(engine::SceneObject* /*caster*/) const {
    // The caster is ignored: active slots belong to the player alone. The first slot whose effect
    // has ended is the answer, so with 0 and 1 still running and 2 ended the result is 2. A -1
    // means either that all are busy or that there is no player, and callers treat both as
    // failure.
    GKCharacter* player = GKCharacter::Instance;
    if (!player) {
        return -1;
    }
    for (size_t i = 0; i < player->ActiveSpell.size(); ++i) {
        if (SpellEffect::Ended(player->ActiveSpell[i].get())) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Magic::CheckPassiveSpellEffectPC(engine::SceneObject* /*caster*/) const {
    // The same search over PassiveSpell, the array TimedEffect fills for CastType 1. An index from
    // here is not valid for ActiveSpell.
    GKCharacter* player = GKCharacter::Instance;
    if (!player) {
        return -1;
    }
    for (size_t i = 0; i < player->PassiveSpell.size(); ++i) {
        if (SpellEffect::Ended(player->PassiveSpell[i].get())) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Magic::CheckPassiveSpellEffectNPC(engine::SceneObject* caster) const {
    // An object without an NPC component gives -1, the same as a creature with no free slot, so
    // one test covers both for the callers. The index belongs to this creature's own array only.
    const NPC* npc = caster ? caster->GetComponent<NPC>() : nullptr;
    if (!npc) {
        return -1;
    }
    for (size_t i = 0; i < npc->NPCStatusEffects.size(); ++i) {
        if (SpellEffect::Ended(npc->NPCStatusEffects[i].get())) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The id alone picks the component class, whichever Cast_ routine asked for it; that is why those
// routines test the class with dynamic_cast before they fill special fields. The result is never
// null, as the last branch adds a plain effect.
SpellEffect* Magic::AddEffectOfKind(engine::SceneObject& caster, int id) {
    SpellEffect* effect = nullptr;
    // The class has to be known at compile time, so it is a template argument of the lambda, which
    // needs the spelled-out operator call below.
    const auto add = [&]<typename Kind>() { effect = &caster.AddComponent<Kind>(); };
    const bool gk2 = IsGK2();
    // The low ids mostly agree between the games, the high ones do not: 261 is a light in GK2 but
    // a leap in GK1. An id must therefore be changed in the list of its own game, here and in the
    // matching CastEnchantment dispatch.
    if (gk2 ? (Between(id, 0, 4) || In(id, {6, 7, 261, 298, 407, 410}))
            : (Between(id, 0, 4) || In(id, {6, 7, 256, 290, 401, 404}))) {
        add.operator()<SpellEffectLight>();
    } else if (In(id, gk2 ? std::initializer_list<int>{5, 276, 409} : std::initializer_list<int>{5, 270, 403})) {
        add.operator()<SpellEffectNightVision>();
    } else if (In(id, gk2 ? std::initializer_list<int>{17, 270, 384} : std::initializer_list<int>{17, 261, 384})) {
        add.operator()<SpellEffectLeap>();
    } else if (In(id, gk2 ? std::initializer_list<int>{18, 269, 385} : std::initializer_list<int>{18, 263, 385})) {
        add.operator()<SpellEffectSlowFall>();
    } else if (In(id, gk2 ? std::initializer_list<int>{19, 21, 288, 313, 386, 388}
                          : std::initializer_list<int>{19, 21, 276, 292, 386, 388})) {
        add.operator()<SpellEffectLevitate>();
    } else if (In(id, gk2 ? std::initializer_list<int>{20, 279, 387} : std::initializer_list<int>{20, 274, 387})) {
        add.operator()<SpellEffectWaterWalk>();
    } else if (gk2 && In(id, {22, 262, 389})) {
        // For GK2 alone. In GK1 the ids 262 and 389 become SpellEffectLucky and 22 ends as the
        // plain effect.
        add.operator()<SpellEffectBounce>();
    } else if (In(id, gk2 ? std::initializer_list<int>{34, 35, 37, 259, 285, 315, 405, 406, 408}
                          : std::initializer_list<int>{34, 35, 37, 257, 273, 298, 399, 400, 402})) {
        add.operator()<SpellEffectResistance>();
    } else if (In(id, gk2 ? std::initializer_list<int>{49, 257, 390} : std::initializer_list<int>{49, 262, 389})) {
        add.operator()<SpellEffectLucky>();
    } else if (gk2 ? (Between(id, 50, 52) || Between(id, 391, 393) || id == 301)
                   : (Between(id, 50, 52) || Between(id, 390, 392) || In(id, {260, 269, 295}))) {
        add.operator()<SpellEffectStealth>();
    } else if (In(id, gk2 ? std::initializer_list<int>{53, 56, 57, 287, 394}
                          : std::initializer_list<int>{53, 56, 57, 283, 393})) {
        add.operator()<SpellEffectResistanceAgainstType>();
    } else if (In(id, gk2 ? std::initializer_list<int>{54, 284, 395} : std::initializer_list<int>{54, 278, 394})) {
        add.operator()<SpellEffectFlameproof>();
    } else if (id == 55) {
        add.operator()<SpellEffectImmunityPoison>();
    } else if (In(id, gk2 ? std::initializer_list<int>{99, 304} : std::initializer_list<int>{99, 296})) {
        add.operator()<SpellEffectConfusion>();
    } else if (In(id, gk2 ? std::initializer_list<int>{101, 117, 303, 320} : std::initializer_list<int>{117, 289})) {
        add.operator()<SpellEffectParalyze>();
    } else if (In(id, gk2 ? std::initializer_list<int>{113, 264} : std::initializer_list<int>{113, 266})) {
        add.operator()<SpellEffectFear>();
    } else if (In(id, gk2 ? std::initializer_list<int>{115, 296} : std::initializer_list<int>{115, 293})) {
        add.operator()<SpellEffectAlly>();
    } else if (gk2 ? id == 116 : In(id, {116, 277, 491})) {
        add.operator()<SpellEffectPoison>();
    } else if (Between(id, 144, 159)) {
        add.operator()<SpellEffectCurse>();
    } else if (In(id, gk2 ? std::initializer_list<int>{176, 278, 403} : std::initializer_list<int>{176, 268, 397})) {
        add.operator()<SpellEffectSpeed>();
    } else if (In(id, gk2 ? std::initializer_list<int>{183, 317, 402} : std::initializer_list<int>{183, 300, 396})) {
        add.operator()<SpellEffectRoamingSight>();
    } else if (In(id, gk2 ? std::initializer_list<int>{184, 295, 404} : std::initializer_list<int>{184, 291, 398})) {
        add.operator()<SpellEffectTelekinesis>();
    } else if (In(id, gk2 ? std::initializer_list<int>{187, 314, 401} : std::initializer_list<int>{187, 302, 395})) {
        add.operator()<SpellEffectFreezeTime>();
    } else if (gk2 ? In(id, {190, 214}) : id == 190) {
        add.operator()<SpellEffectRegenerationHealth>();
    } else if (id == 191) {
        add.operator()<SpellEffectRegenerationMana>();
    } else if (!gk2 && id == 212) {
        // Id 212 is split by game: this kind in GK1, a hallucination in GK2. This test has to
        // exclude GK2 for the next one to be reached.
        add.operator()<SpellEffectMazeNavigation>();
    } else if (gk2 ? In(id, {212, 213}) : id == 213) {
        add.operator()<SpellEffectHallucination>();
    } else if (Between(id, 448, gk2 ? 451 : 455)) {
        // The two ranges after each other are shorter in GK2: accuracy takes 448 to 451 and damage
        // 452 to 455, against 448 to 455 and 456 to 463 in GK1. So 452 is damage in GK2 and
        // accuracy in GK1.
        add.operator()<SpellEffectAccuracy>();
    } else if (Between(id, gk2 ? 452 : 456, gk2 ? 455 : 463)) {
        add.operator()<SpellEffectDamage>();
    } else if (Between(id, 464, 471)) {
        add.operator()<SpellEffectProtection>();
    } else if (Between(id, 472, 479)) {
        add.operator()<SpellEffectToughness>();
    } else {
        // An id with no class of its own still gets an effect that can carry a counter, and the
        // log names it.
        engine::Logf("effect Id is {}", id);
        add.operator()<SpellEffect>();
    }
    // Several ids share one class, so the id is kept on the effect to tell them apart later.
    effect->EffectID = id;
    return effect;
}

// The common path of the timed spells: work out the properties for the id, put the effect in the
// slot, copy the counter and values, start it. The slot must be a valid index, checked by the
// caller. Effect must be a class that the result surely is; the uses here all name the base
// SpellEffect, since the real class follows from the id.
template <typename Prop, typename Effect, size_t N, typename Fill>
void Magic::CastTimed(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot, Fill fill) {
    Prop prop;
    prop.init(EffectID, &caster);
    auto* effect = static_cast<Effect*>(SetSpellEffect(caster, slots, slot, EffectID));
    effect->counter = prop.counter;
    fill(*effect, prop);
    // Last on purpose: the effect starts with its counter and values already in place.
    effect->Go();
}

namespace {
const auto kNoValues = [](auto&, auto&) {};
// BaseDamage is only the carrier here: for resistances and regeneration it holds the strength of
// the effect, not harm.
const auto kStrength = [](auto& effect, auto& prop) { effect.Value = prop.BaseDamage; };
// Besides the effect's own value this sets the shared MagicBrightness, so the light cast last
// decides the brightness, even while an earlier one is still running.
const auto kLight = [](auto& effect, auto& prop) {
    effect.Value = prop.BaseDamage;
    LightSource::MagicBrightness = prop.BaseDamage;
};
// Compares names, not addresses, so the player's object must have a name no creature shares. With
// no player everything counts as not the player.
bool IsNotPlayer(const engine::SceneObject& caster) {
    const GKCharacter* player = GKCharacter::Instance;
    return !player || caster.name() != player->sceneObject().name();
}
} // namespace

// The kind of an effect id is chosen by the slot code, so the routines fill the kind they name only where it has
// the fields they copy; anything else is a plain effect with the counter.
#define HM_TIMED(Routine, Prop, Effect, fill)                                                                          \
    template <size_t N> void Magic::Routine(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot) {    \
        CastTimed<Prop, Effect>(caster, slots, EffectID, slot, fill);                                                  \
    }

// N is deduced from the array handed in, so one routine serves the player's active slots, the
// passive ones and a creature's, whatever their sizes.
HM_TIMED(Cast_Light, SpellProp_Light, SpellEffect, kLight)
HM_TIMED(Cast_NightVision, SpellProp_Light, SpellEffect, kLight)
HM_TIMED(Cast_Leap, SpellProp_Movement, SpellEffect, kNoValues)
HM_TIMED(Cast_SlowFall, SpellProp_Movement, SpellEffect, kNoValues)
HM_TIMED(Cast_WaterWalk, SpellProp_Movement, SpellEffect, kNoValues)
HM_TIMED(Cast_Resistance, SpellProp_Resistance, SpellEffect, kStrength)
HM_TIMED(Cast_Flameproof, SpellProp_ResistanceAgainstType, SpellEffect, kNoValues)
HM_TIMED(Cast_ResistPoison, SpellProp_ResistanceAgainstType, SpellEffect, kNoValues)
HM_TIMED(Cast_ResistanceAgainstType, SpellProp_ResistanceAgainstType, SpellEffect, kNoValues)
HM_TIMED(Cast_Telekinesis, SpellProp_Mind, SpellEffect, kNoValues)
HM_TIMED(Cast_RoamingSight, SpellProp_Mind, SpellEffect, kNoValues)
HM_TIMED(Cast_Hallucination, SpellProp_Mind, SpellEffect, kNoValues)
HM_TIMED(Cast_MazeNavigation, SpellProp_Mind, SpellEffect, kNoValues)
HM_TIMED(Cast_Bounce, SpellProp_Bounce, SpellEffect, kNoValues)
HM_TIMED(Cast_ManaRegen, SpellProp_Regen, SpellEffect, kStrength)
HM_TIMED(Cast_HealthRegen, SpellProp_Regen, SpellEffect, kStrength)
#undef HM_TIMED

template <size_t N> void Magic::Cast_Levitate(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot) {
    // The speed reaches the effect only if the id made a SpellEffectLevitate, as 19 and 21 do. For
    // another id the cast fails to null and the effect runs on its counter alone.
    CastTimed<SpellProp_Movement, SpellEffect>(caster, slots, EffectID, slot, [](SpellEffect& e, auto& prop) {
        if (auto* levitate = dynamic_cast<SpellEffectLevitate*>(&e)) {
            levitate->flySpeed = prop.Speed;
        }
    });
}

template <size_t N> void Magic::Cast_Speed(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot) {
    CastTimed<SpellProp_Movement, SpellEffect>(caster, slots, EffectID, slot, [](SpellEffect& e, auto& prop) {
        // Here prop.Speed is a multiplier, while Cast_Levitate uses the same field as a flying
        // speed.
        if (auto* speed = dynamic_cast<SpellEffectSpeed*>(&e)) {
            speed->speedMultiplier = prop.Speed;
        }
    });
}

template <size_t N> void Magic::Cast_Stealth(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot) {
    CastTimed<SpellProp_Stealth, SpellEffect>(caster, slots, EffectID, slot, [](SpellEffect& e, auto& prop) {
        // The level comes from the properties of the id, so the three rune spells with ids 50, 51
        // and 52 share this one routine.
        if (auto* stealth = dynamic_cast<SpellEffectStealth*>(&e)) {
            stealth->StealthLevel = prop.StealthLevel;
        }
    });
}

template <size_t N> void Magic::Cast_FreezeTime(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot) {
    CastTimed<SpellProp_Mind, SpellEffect>(caster, slots, EffectID, slot, [](SpellEffect& e, auto&) {
        if (auto* freeze = dynamic_cast<SpellEffectFreezeTime*>(&e)) {
            // Drawn anew for each cast, so two freezes seldom carry the same key, though nothing
            // here rules it out.
            freeze->Key = engine::Random::Range(1, 200000);
        }
    });
}

template <size_t N> void Magic::Cast_Paralyze(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot) {
    // The caster passed here is the one to be paralysed: the dispatches hand over the creature's
    // object for a creature and their own caster for the player's slots. It is worked out before
    // the lambda so that the flag is set ahead of Go.
    const bool npc = IsNotPlayer(caster);
    CastTimed<SpellProp_Mind, SpellEffect>(caster, slots, EffectID, slot, [npc](SpellEffect& e, auto&) {
        if (auto* paralyze = dynamic_cast<SpellEffectParalyze*>(&e)) {
            paralyze->isNPC = npc;
        }
    });
}

template <size_t N> void Magic::Cast_CursedItem(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot) {
    // As in Cast_Paralyze, the flag follows from the name of the object that bears the effect, and
    // is set before Go.
    const bool npc = IsNotPlayer(caster);
    CastTimed<SpellProp_Curse, SpellEffect>(caster, slots, EffectID, slot, [npc](SpellEffect& e, auto&) {
        if (auto* curse = dynamic_cast<SpellEffectCurse*>(&e)) {
            curse->isNPC = npc;
        }
    });
}

// The state arrives as a plain int and is converted to the enum unchecked, so it must be a valid
// LuckState value. The GK1 dispatch passes 0 and the GK2 one 2.
template <size_t N>
void Magic::Cast_Luck(engine::SceneObject& caster, Slots<N>& slots, int EffectID, int slot, int NewLuckState) {
    CastTimed<SpellProp_Luck, SpellEffect>(caster, slots, EffectID, slot, [NewLuckState](SpellEffect& e, auto&) {
        if (auto* luck = dynamic_cast<SpellEffectLucky*>(&e)) {
            luck->NewState = static_cast<GKCharacter::LuckState>(NewLuckState);
        }
    });
}

// ---- Self effects from the spell words.

template <typename Fn> void Magic::SelfEffect(engine::SceneObject& caster, int EffectID, Fn routine) {
    // The slot is searched among the player's active ones before anything is created, so a cast
    // without a free slot leaves no half-made effect behind.
    const int slot = CheckActiveSpellEffect(&caster);
    GKCharacter* player = caster.GetComponent<GKCharacter>();
    // A caster that is not a character still works on the player, as that is whose slots were
    // searched.
    if (!player) {
        player = GKCharacter::Instance;
    }
    if (slot == -1 || !player) {
        SpellIncantationFailed(caster);
        return;
    }
    routine(player->ActiveSpell, EffectID, slot);
}

#define HM_SELF(Routine, Effect)                                                                                       \
    void Magic::Routine(engine::SceneObject& caster, int EffectID) {                                                   \
        SelfEffect(caster, EffectID, [&](auto& slots, int id, int slot) { Effect(caster, slots, id, slot); });         \
    }

// The macro wraps each routine in a generic lambda because a function template cannot be passed as
// a value; the auto parameter lets the size of the slot array be deduced at the call.
HM_SELF(Cast_LightSpells, Cast_Light)
HM_SELF(Cast_ResistanceSpells, Cast_Resistance)
HM_SELF(Cast_StealthSpells, Cast_Stealth)
HM_SELF(Cast_UusPor, Cast_Leap)
HM_SELF(Cast_RelDesPor, Cast_SlowFall)
HM_SELF(Cast_RelTymPor, Cast_Speed)
HM_SELF(Cast_YlemPor, Cast_WaterWalk)
HM_SELF(Cast_SanctFlam, Cast_Flameproof)
HM_SELF(Cast_LevitateSpells, Cast_Levitate)
HM_SELF(Cast_OrtPorYlem, Cast_Telekinesis)
HM_SELF(Cast_OrtPorWis, Cast_RoamingSight)
HM_SELF(Cast_AnTym, Cast_FreezeTime)
#undef HM_SELF

void Magic::Cast_GravSanctPor(engine::SceneObject& caster, int EffectID) {
    // Takes the player's instance directly, where SelfEffect looks at the caster first. The rune
    // table passes 394 in GK2 and 393 in GK1, because 394 in GK1 is the flameproof id.
    const int slot = CheckActiveSpellEffect(&caster);
    if (slot == -1 || !GKCharacter::Instance) {
        SpellIncantationFailed(caster);
        return;
    }
    Cast_ResistanceAgainstType(caster, GKCharacter::Instance->ActiveSpell, EffectID, slot);
}

// ---- Projectiles.

namespace {
// Builds the properties on the heap and shared, so they can live on with the projectile after the
// cast returns. init comes first, as it fills in the values of the id; the caster is recorded only
// where asked: for the fireball, the homing missile and the flame wind.
template <typename Prop>
std::shared_ptr<SpellProp> MakeProp(int EffectID, engine::SceneObject& caster, bool setCaster) {
    auto prop = std::make_shared<Prop>();
    prop->init(EffectID, &caster);
    if (setCaster) {
        prop->caster = &caster;
    }
    return prop;
}
} // namespace

void Magic::Cast_OrtJux(engine::SceneObject& caster, bool ready, int EffectID) {
    // Arming stores the words and nothing else happens until castSpell is called with them again
    // and ready false, which skips this branch. The string must therefore equal the key in
    // castSpell's table.
    if (ready) {
        ReadiedSpell = "Ort Jux";
        SetCursor(GKHUD::instance ? GKHUD::instance->CursorIconTarget : nullptr);
        return;
    }
    CastProjectile(caster, MakeProp<SpellProp_MagicArrow>(EffectID, caster, false));
}

void Magic::Cast_OrtGrav(engine::SceneObject& caster, bool ready, int EffectID) {
    // Same two steps as Cast_OrtJux; the bolt is built only on the second, so an armed spell holds
    // no properties yet.
    if (ready) {
        ReadiedSpell = "Ort Grav";
        SetCursor(GKHUD::instance ? GKHUD::instance->CursorIconTarget : nullptr);
        return;
    }
    CastProjectile(caster, MakeProp<SpellProp_ElectricBolt>(EffectID, caster, false));
}

void Magic::Cast_PorFlam(engine::SceneObject& caster, bool ready, int EffectID) {
    if (ready) {
        ReadiedSpell = "Por Flam";
        SetCursor(GKHUD::instance ? GKHUD::instance->CursorIconTarget : nullptr);
        return;
    }
    // The fireball records its caster, which the arrow and the bolt do not.
    CastProjectile(caster, MakeProp<SpellProp_Fireball>(EffectID, caster, true));
}

void Magic::Cast_DeadlySeeker(engine::SceneObject& caster, bool ready, int EffectID) {
    // This name has no row in the word table; castSpell catches it by hand, so the two spellings
    // must stay equal.
    if (ready) {
        ReadiedSpell = "Deadly Seeker";
        SetCursor(GKHUD::instance ? GKHUD::instance->CursorIconTarget : nullptr);
        return;
    }
    CastProjectile(caster, MakeProp<SpellProp_Homing>(EffectID, caster, true));
}

void Magic::Cast_Acid(engine::SceneObject& caster, bool ready, int EffectID) {
    if (ready) {
        SetCursor(GKHUD::instance ? GKHUD::instance->CursorIconTarget : nullptr);
        return;
    }
    CastProjectile(caster, MakeProp<SpellProp_Acid>(EffectID, caster, false));
}

void Magic::Cast_FlamHur(engine::SceneObject& caster, int EffectID) {
    // No first step to arm it: it goes off in the call that casts it, so there is no ready
    // parameter.
    CastProjectile(caster, MakeProp<SpellProp_FlameWind>(EffectID, caster, true));
}

void Magic::Cast_VasOrtGrav(engine::SceneObject& caster, int EffectID, bool CastFromWindow) {
    std::shared_ptr<SpellProp> prop = MakeProp<SpellProp_SheetLightning>(EffectID, caster, false);
    // Has to be set before the launch below. Casting by runes passes false, the effect id
    // dispatches pass true.
    prop->CastRaySource = CastFromWindow;
    CastProjectile(caster, prop);
}

// ---- Spells on a creature in view.

namespace {
// Reads the impact frames, so prop.init must have run before; the flash appears at the creature's
// impact point, not at its origin.
void SpawnHit(NPC& npc, const SpellProp& prop) {
    Impact::SpawnHitImpact(Impact::ImpactMagic(), npc.GetImpactPoint(), prop.impactFrameStart, prop.impactFrameEnd);
}
} // namespace

// existingCounter says what a repeated cast does to a creature that already has the effect: above
// 0 its counter becomes that number, below 0 it becomes the spell's full counter, and 0 ignores
// the old effect and takes another slot.
template <typename Effect> void Magic::MindOnCreature(engine::SceneObject& caster, int EffectID, int existingCounter) {
    engine::RaycastHit hit;
    NPC* npc = GetNPCTargetRandom(caster, hit, 0);
    if (!npc) {
        return;
    }
    SpellProp_Mind prop;
    prop.init(EffectID, &caster);
    // Shown before the slots are looked at, so the hit is seen even when the creature has no slot
    // left.
    SpawnHit(*npc, prop);
    // Renews the running effect instead of stacking a second one, which also saves one of the
    // creature's few slots.
    if (Effect* existing = npc->GetComponent<Effect>(); existing && existingCounter != 0) {
        existing->counter = static_cast<int16_t>(existingCounter > 0 ? existingCounter : prop.counter);
        return;
    }
    const int slot = CheckPassiveSpellEffectNPC(&npc->sceneObject());
    if (slot == -1) {
        return;
    }
    SpellEffect* effect = SetSpellEffect(npc->sceneObject(), npc->NPCStatusEffects, slot, EffectID);
    effect->counter = prop.counter;
    effect->Go();
}

void Magic::Cast_QuasCorp(engine::SceneObject& caster, int EffectID) {
    // A creature already in fear gets a counter of 5: it is set, not added, so repeated casts do
    // not pile up.
    MindOnCreature<SpellEffectFear>(caster, EffectID, 5);
}

void Magic::Cast_VasAnWis(engine::SceneObject& caster, int EffectID) {
    MindOnCreature<SpellEffectConfusion>(caster, EffectID, 5);
}

void Magic::Cast_InManiRel(engine::SceneObject& caster, int EffectID) {
    // The -1 makes a repeat start the full time again, where fear and confusion fall to 5.
    MindOnCreature<SpellEffectAlly>(caster, EffectID, -1);
}

void Magic::Cast_AnExPor(engine::SceneObject& caster, int EffectID) {
    engine::RaycastHit hit;
    NPC* npc = GetNPCTargetRandom(caster, hit, 0);
    // Joins two failures in one test: no creature in view and no free slot both give -1. After it
    // npc is known not to be null, which the lines below rely on.
    const int slot = npc ? CheckPassiveSpellEffectNPC(&npc->sceneObject()) : -1;
    if (slot == -1) {
        return;
    }
    SpellProp_Mind prop;
    prop.init(EffectID, &caster);
    SpawnHit(*npc, prop);
    SpellEffect* effect = SetSpellEffect(npc->sceneObject(), npc->NPCStatusEffects, slot, EffectID);
    // The flag has to be set before Go, so that the effect starts as a creature's and not as the
    // player's.
    if (auto* paralyze = dynamic_cast<SpellEffectParalyze*>(effect)) {
        paralyze->isNPC = true;
    }
    effect->counter = prop.counter;
    effect->Go();
}

void Magic::Cast_Curse(engine::SceneObject& caster, int EffectID) {
    engine::RaycastHit hit;
    NPC* npc = GetNPCTargetRandom(caster, hit, 0);
    // As in Cast_AnExPor, the slot is settled before the hit is shown, so a creature with full
    // slots gives no sign of the spell.
    const int slot = npc ? CheckPassiveSpellEffectNPC(&npc->sceneObject()) : -1;
    if (slot == -1) {
        return;
    }
    SpellProp_Curse prop;
    prop.init(EffectID, &caster);
    SpawnHit(*npc, prop);
    SpellEffect* effect = SetSpellEffect(npc->sceneObject(), npc->NPCStatusEffects, slot, EffectID);
    if (auto* curse = dynamic_cast<SpellEffectCurse*>(effect)) {
        curse->isNPC = true;
    }
    effect->Go();
}

void Magic::Cast_NoxYlem(engine::SceneObject& caster, int EffectID) {
    engine::RaycastHit hit;
    NPC* npc = GetNPCTargetRandom(caster, hit, 0);
    if (!npc) {
        return;
    }
    SpellProp_Poison prop;
    prop.init(EffectID, &caster);
    SpawnHit(*npc, prop);
    // One attack at once, with no slot used: the damage is a single share of the whole, cut to an
    // integer. 20 damage over a counter of 6 gives 3. The test keeps a counter of 0 from dividing
    // by zero and deals 0 then.
    npc->ApplyAttack(static_cast<int16_t>(prop.counter != 0 ? prop.BaseDamage / prop.counter : 0), &caster);
}

void Magic::Cast_AnCorpMani(engine::SceneObject& caster, int EffectID) {
    engine::RaycastHit hit;
    // The 1 admits undead only, so a living creature nearer by is passed over and not hit.
    NPC* npc = GetNPCTargetRandom(caster, hit, 1);
    if (!npc) {
        return;
    }
    // Two property sets from the same id: this one supplies the impact frames, the next one the
    // damage.
    SpellProp_Mind look;
    look.init(EffectID, &caster);
    SpawnHit(*npc, look);
    SpellProp_DirectDamage prop;
    prop.init(EffectID, &caster);
    npc->ApplyAttack(prop.BaseDamage, &caster);
}

// ---- Objects and the inventory.

void Magic::ReadyWithCursor(const std::string& words, int cursor) {
    ReadiedSpell = words;
    // The words are stored before this, so the spell is armed even when there is no cursor art to
    // show.
    GameWorldController* world = GameWorldController::instance;
    if (world && world->grCursors) {
        SetCursor(world->grCursors->LoadImageAt(cursor));
    }
}

// The second step of a spell aimed at an object. With the cursor in the main window the target is
// what the ray meets within use range; otherwise it is the item in ObjectInSlot. Null means there
// is nothing to act on.
ObjectInteraction* Magic::ReleaseOnObject(engine::SceneObject& caster) {
    InventorySpell = false;
    if (WindowDetect::CursorInMainWindow) {
        // Cleared before the ray is cast, so a miss in the world ends the spell too.
        ReadiedSpell = "";
        DefaultCursor();
        GKCharacter* player = GKCharacter::Instance;
        engine::RaycastHit hit;
        if (!player || !engine::Physics::Raycast(getRay(caster), hit, player->GetUseRange()) || !hit.transform()) {
            return nullptr;
        }
        return hit.transform()->sceneObject().GetComponent<ObjectInteraction>();
    }
    // Outside the main window an empty slot returns before the words are cleared: the spell stays
    // armed and the player can point again.
    ObjectInteraction* target = ObjectInSlot.get();
    if (!target) {
        return nullptr;
    }
    ReadiedSpell = "";
    DefaultCursor();
    return target;
}

void Magic::Cast_NameEnchantment(engine::SceneObject& caster, bool ready, int /*EffectID*/) {
    if (ready) {
        ReadyWithCursor("Ort Wis Ylem", 10);
        // Raised only while the spell waits for an item; ReleaseOnObject lowers it in each case,
        // also on a miss.
        InventorySpell = true;
        return;
    }
    if (ObjectInteraction* target = ReleaseOnObject(caster)) {
        // Set first, so that the description printed next is made with the new value.
        target->heading = 7;
        target->LookDescription();
    }
}

void Magic::Cast_Enchantment(engine::SceneObject& caster, bool ready, int /*EffectID*/) {
    if (ready) {
        ReadyWithCursor("Enchantment", 10);
        // Same arming as for naming an item, but the words are the ones castSpell catches by hand,
        // not a table key.
        InventorySpell = true;
        return;
    }
    if (ObjectInteraction* target = ReleaseOnObject(caster)) {
        EnchantObject(*target);
    }
}

// ---- Doors.

namespace {
// The object the caster's ray meets within the player's use range.
engine::SceneObject* UseRayHit(const Magic& magic, engine::SceneObject& caster) {
    // The range is the player's, whoever casts. No player, no hit and a hit without a transform
    // all come back as null, so callers have one case to handle.
    GKCharacter* player = GKCharacter::Instance;
    engine::RaycastHit hit;
    if (!player || !engine::Physics::Raycast(magic.getRay(caster), hit, player->GetUseRange()) || !hit.transform()) {
        return nullptr;
    }
    return &hit.transform()->sceneObject();
}
} // namespace

void Magic::Cast_SanctJux(engine::SceneObject& caster, bool ready, int /*EffectID*/) {
    if (ready) {
        ReadyWithCursor("Sanct Jux", 10);
        return;
    }
    // Disarmed before the target is examined, so pointing at something that is not a door uses up
    // the cast.
    ReadiedSpell = "";
    DefaultCursor();
    engine::SceneObject* hit = UseRayHit(*this, caster);
    ObjectInteraction* obj = hit && hit->GetComponent<DoorControl>() ? hit->GetComponent<ObjectInteraction>() : nullptr;
    if (obj) {
        // Each cast adds 10 up to a ceiling of 40: 25 becomes 35, the next cast gives 40 and not
        // 45.
        obj->quality = static_cast<int16_t>(std::min(obj->quality + 10, 40));
    }
}

void Magic::Cast_ExYlem(engine::SceneObject& caster, bool ready, int /*EffectID*/) {
    if (ready) {
        ReadyWithCursor("Ex Ylem", 10);
        return;
    }
    ReadiedSpell = "";
    DefaultCursor();
    engine::SceneObject* hit = UseRayHit(*this, caster);
    if (!hit) {
        return;
    }
    if (DoorControl* door = hit->GetComponent<DoorControl>()) {
        door->UnlockDoor(true);
    } else if (PortcullisInteraction* portcullis = hit->GetComponent<PortcullisInteraction>()) {
        // The ray meets the portcullis piece, which has no DoorControl of its own; the control
        // sits on the parent object, and either step may come back null.
        ObjectInteraction* parent = portcullis->getParentObjectInteraction();
        if (DoorControl* door = parent ? parent->GetComponent<DoorControl>() : nullptr) {
            door->UnlockDoor(true);
        }
    }
}

// ---- The world.

void Magic::Cast_DetectMonster(engine::SceneObject& caster, int EffectID) {
    SpellProp_Mind prop;
    prop.init(EffectID, &caster);
    // BaseDamage serves as the figure handed to the tracking skill; no harm is done.
    Skills::TrackMonsters(caster, prop.BaseDamage, true);
}

void Magic::Cast_VasKalCorp(engine::SceneObject& /*caster*/) {
    const int layers[] = {engine::Layers::NameToLayer("GKObjects"), engine::Layers::NameToLayer("NPCs"),
                          engine::Layers::NameToLayer("Doors")};
    for (engine::SceneObject* object : scene().RootObjects()) {
        // Only root objects are tested, and they are switched off, not destroyed. Asking for a
        // layer of at least 0 keeps out a negative layer number even if one of the entries above
        // were negative too.
        if (std::find(std::begin(layers), std::end(layers), object->layer()) != std::end(layers) &&
            object->layer() >= 0) {
            object->SetActive(false);
        }
    }
}

void Magic::Cast_VasRelPor(engine::SceneObject& caster) {
    GKCharacter* player = GKCharacter::Instance;
    if (!player) {
        return;
    }
    // MoonGateLevel counts from 1, with 0 meaning that no stone has been placed.
    if (player->MoonGateLevel == 0) {
        Say(Str(1, StringController::str_the_moonstone_is_not_available_));
        return;
    }
    GameWorldController* world = GameWorldController::instance;
    // Turned into the level index that counts from 0: a stone with MoonGateLevel 3 lies on index
    // 2.
    const int level = player->MoonGateLevel - 1;
    // Checked before the switch, so that a number outside the game's levels neither loads anything
    // nor moves the caster.
    if (level < 0 || level >= GameWorldController::NoOfLevels(_RES)) {
        engine::Logf("Vas Rel Por: the moonstone lies on level {}, which the game has not", level);
        return;
    }
    // LevelNo counts from 0, hence the + 1. A stone on the current level needs no switch, only the
    // move below.
    if (world && world->LevelNo + 1 != player->MoonGateLevel) {
        // GK1 only, and before the switch, while the level being left is still the current one.
        if (!IsGK2()) {
            GKCharacter::ResetTrueMana();
        }
        world->SwitchLevel(static_cast<int16_t>(level));
    }
    // After the switch, since the position is a place on the stone's level and has to be the last
    // word on where the caster stands.
    caster.transform().position(player->MoonGatePosition);
}

void Magic::Cast_StoneStrike(engine::SceneObject& /*caster*/, engine::SceneObject* target, int /*EffectID*/) {
    // A roll of 1 to 4 leaves the target alone, so the strike works only now and then. The roll is
    // not made when there is no target.
    if (!target || engine::Random::Range(1, 6) <= 4) {
        return;
    }
    // Put straight on the target without taking a status slot, so full slots do not stop it. The
    // counter is drawn before Go.
    auto& stone = target->AddComponent<SpellEffectPetrified>();
    stone.counter = static_cast<int16_t>(engine::Random::Range(5, 15));
    stone.Go();
}

void Magic::IronFleshXClock() {
    // Moves only from 4 to 5. At another value nothing happens, so the message is shown once and
    // later casts do not push the clock further.
    if (Quest* quest = Quest::instance; quest && quest->x_clocks[3] == 4) {
        quest->x_clocks[3] = 5;
        Say(Str(1, 335));
    }
}

void Magic::Cast_MapArea(engine::SceneObject& /*caster*/) {
    TileMap* map = CurrentTileMap();
    AutoMap* automap = CurrentAutoMap();
    if (!map || !automap) {
        return;
    }
    // A square of 11 by 11 tiles around the visited one, both ends included. Near the edge part of
    // it lies off the map: at tile 2 the loop starts at -3, so ValidTile must be asked before
    // Tiles is indexed.
    for (int x = TileMap::visitTileX - 5; x <= TileMap::visitTileX + 5; ++x) {
        for (int y = TileMap::visitTileY - 5; y <= TileMap::visitTileY + 5; ++y) {
            if (TileMap::ValidTile(x, y)) {
                const TileInfo& tile = map->Tiles[x][y];
                automap->MarkTile(x, y, tile.tileType, AutoMap::GetDisplayType(tile));
            }
        }
    }
}

void Magic::Cast_Reveal(engine::SceneObject& caster) {
    for (engine::Collider* collider : engine::Physics::OverlapSphere(caster.transform().position(), 5.0f)) {
        const ObjectInteraction* obj = collider->sceneObject().GetComponent<ObjectInteraction>();
        // The link is read as the index of another object only when isquant is 0 and the number is
        // above 0; other objects are passed over.
        if (!obj || obj->isquant != 0 || obj->link <= 0) {
            continue;
        }
        ObjectInteraction* linked = ObjectLoader::getObjectIntAt(obj->link);
        // The index may lead nowhere or to another kind of object, so both are checked before the
        // trigger is looked for.
        if (linked && linked->GetItemType() == ObjectInteraction::A_LOOK_TRIGGER) {
            if (a_look_trigger* trigger = linked->GetComponent<a_look_trigger>()) {
                trigger->ForceActivate(&linked->sceneObject());
            }
        }
    }
}

// ---- The player's own state.

void Magic::Cast_Heal(engine::SceneObject& caster, int EffectID) {
    GKCharacter* player = GKCharacter::Instance;
    if (!player) {
        return;
    }
    SpellProp_Heal prop;
    prop.init(EffectID, &caster);
    // Heals the player whoever cast it. The sum may pass the maximum for a moment and is cut back
    // below: 28 of 30 with 5 added ends at 30.
    player->CurVIT(player->CurVIT() + prop.BaseDamage);
    if (player->CurVIT() > player->MaxVIT()) {
        player->CurVIT(player->MaxVIT());
    }
}

void Magic::Cast_Mana(engine::SceneObject& caster, int EffectID) {
    SpellProp_Mana prop;
    prop.init(EffectID, &caster);
    // Goes to the pool of this object, not to the caster's, and is cut back to the maximum in the
    // same way as Cast_Heal does.
    CurMana(CurMana() + prop.BaseDamage);
    if (CurMana() > MaxMana()) {
        CurMana(MaxMana());
    }
}

void Magic::Cast_AnNox(engine::SceneObject& /*caster*/) {
    if (GKCharacter* player = GKCharacter::Instance) {
        player->play_poison(0);
    }
}

void Magic::Cast_DispelHunger(engine::SceneObject& /*caster*/) {
    if (GKCharacter* player = GKCharacter::Instance) {
        player->FoodLevel = 255;
    }
}

// ---- Casting by spell-effect id.

SpellEffect* Magic::CastEnchantment(engine::SceneObject& caster, engine::SceneObject* target, int index, int SpellRule,
                                    int CastType) {
    // Passes ready as true, so aimed spells are armed and wait for a target, unless SpellRule 2
    // fires them at once.
    return IsGK2() ? CastEnchantmentGK2(caster, target, index, true, SpellRule, CastType)
                   : CastEnchantmentGK1(caster, target, index, true, SpellRule, CastType);
}

SpellEffect* Magic::CastEnchantmentImmediate(engine::SceneObject& caster, engine::SceneObject* target, int index,
                                             int SpellRule, int CastType) {
    // Passes ready as false, so a spell that would otherwise wait for its target acts in this very
    // call.
    return IsGK2() ? CastEnchantmentGK2(caster, target, index, false, SpellRule, CastType)
                   : CastEnchantmentGK1(caster, target, index, false, SpellRule, CastType);
}

namespace {

// The slots of the common preparation.
struct CastSlots {
    // Both indices stay at -1 until a search finds a slot, and -1 keeps the branches below from
    // starting an effect.
    int active = -1;
    int passive = -1;
    NPC* creature = nullptr;
};

CastSlots PrepareSlots(const Magic& magic, engine::SceneObject& caster, engine::SceneObject* target, int SpellRule) {
    CastSlots slots;
    // No slot is searched under rule 2, the one by which projectiles fly along GetBestSpellVector.
    // Timed spells therefore find no slot and give null under it.
    if (SpellRule == 2) {
        return slots;
    }
    slots.active = magic.CheckActiveSpellEffect(&caster);
    slots.passive = magic.CheckPassiveSpellEffectPC(&caster);
    if (target) {
        // With a target, passive is an index into the creature's status effects and replaces the
        // one found for the player. A target that is no creature gives -1 and a null creature.
        slots.passive = magic.CheckPassiveSpellEffectNPC(target);
        slots.creature = target->GetComponent<NPC>();
    }
    return slots;
}

// A timed effect in the passive slot for CastType 1, else in the active slot; the slot's effect, or none.
template <typename Routine>
SpellEffect* TimedEffect(const CastSlots& slots, int CastType, Routine routine, bool passiveOnly = false,
                         bool activeOnly = false) {
    GKCharacter* player = GKCharacter::Instance;
    if (!player) {
        return nullptr;
    }
    // activeOnly wins over the rest, then passiveOnly, and only then does CastType decide.
    if (!activeOnly && (passiveOnly || CastType == 1)) {
        // The index may come from a creature's array of another size, so it is held against the
        // size of PassiveSpell before use.
        if (slots.passive < 0 || static_cast<size_t>(slots.passive) >= player->PassiveSpell.size()) {
            return nullptr;
        }
        routine(player->PassiveSpell, slots.passive);
        return player->PassiveSpell[static_cast<size_t>(slots.passive)].get();
    }
    if (slots.active < 0) {
        return nullptr;
    }
    routine(player->ActiveSpell, slots.active);
    // Read from the slot after the routine has filled it, so it is the new effect. With activeOnly
    // the effect is started but the caller gets null.
    return activeOnly ? nullptr : player->ActiveSpell[static_cast<size_t>(slots.active)].get();
}

std::string NameOf(const engine::SceneObject* object) {
    return object ? object->name() : "";
}

} // namespace

namespace {
// A full-screen cutscene started the three-step way: a script on the HUD's object, handed to its player, begun.
template <typename Script> void PlayCutscene() {
    GKHUD* hud = GKHUD::instance;
    if (!hud || !hud->CutScenesFull) {
        return;
    }
    // The script must be in place before Begin, which starts what cs points to. Each call adds a
    // new script component to the HUD's object.
    hud->CutScenesFull->cs = &hud->sceneObject().AddComponent<Script>();
    hud->CutScenesFull->Begin();
}
} // namespace

SpellEffect* Magic::CastEnchantmentGK1(engine::SceneObject& caster, engine::SceneObject* target, int id, bool ready,
                                       int SpellRule, int CastType) {
    // The slots are looked up once, before the id is known to need them; nothing is filled yet, so
    // ids that use none lose nothing.
    const CastSlots slots = PrepareSlots(*this, caster, target, SpellRule);
    const auto timed = [&](auto routine) { return TimedEffect(slots, CastType, routine); };
// Wraps a routine so that the type of the slot array is deduced at the call. caster and id are
// captured by reference, which holds because TimedEffect calls the lambda before it returns.
#define HM_ROUTINE(Routine) [&](auto& a, int s) { Routine(caster, a, id, s); }
    if (Between(id, 0, 4) || In(id, {6, 7, 256, 290, 401, 404})) {
        return timed(HM_ROUTINE(Cast_Light));
    }
    if (In(id, {5, 270, 403})) {
        return timed(HM_ROUTINE(Cast_NightVision));
    }
    if (In(id, {17, 261, 384})) {
        return timed(HM_ROUTINE(Cast_Leap));
    }
    if (In(id, {18, 263, 385})) {
        return timed(HM_ROUTINE(Cast_SlowFall));
    }
    if (In(id, {19, 21, 276, 292, 386, 388})) {
        return timed(HM_ROUTINE(Cast_Levitate));
    }
    if (In(id, {20, 274, 387})) {
        return timed(HM_ROUTINE(Cast_WaterWalk));
    }
    if (In(id, {34, 35, 37, 257, 273, 298, 399, 400, 402})) {
        return timed(HM_ROUTINE(Cast_Resistance));
    }
    if (In(id, {49, 262, 389})) {
        // Written out by hand because Cast_Luck takes one more argument, the luck state: 0 in this
        // game.
        return timed([&](auto& a, int s) { Cast_Luck(caster, a, id, s, 0); });
    }
    if (Between(id, 50, 52) || In(id, {260, 269, 295}) || Between(id, 390, 392)) {
        return timed(HM_ROUTINE(Cast_Stealth));
    }
    if (In(id, {53, 56, 57, 283, 393})) {
        return timed(HM_ROUTINE(Cast_ResistanceAgainstType));
    }
    if (In(id, {54, 278, 394})) {
        return timed(HM_ROUTINE(Cast_Flameproof));
    }
    if (id == 55) {
        return timed(HM_ROUTINE(Cast_ResistPoison));
    }
    if (In(id, {176, 268, 397})) {
        return timed(HM_ROUTINE(Cast_Speed));
    }
    if (In(id, {184, 291, 398})) {
        return timed(HM_ROUTINE(Cast_Telekinesis));
    }
    if (In(id, {187, 302, 395})) {
        return timed(HM_ROUTINE(Cast_FreezeTime));
    }
    if (id == 190) {
        return timed(HM_ROUTINE(Cast_HealthRegen));
    }
    if (id == 191) {
        return timed(HM_ROUTINE(Cast_ManaRegen));
    }
    if (Between(id, 144, 159)) {
        // The true makes it passive whatever CastType says, so a curse never takes up one of the
        // slots used by cast spells. Maze navigation and hallucination below do the same.
        return TimedEffect(slots, CastType, HM_ROUTINE(Cast_CursedItem), true);
    }
    if (id == 212) {
        return TimedEffect(slots, CastType, HM_ROUTINE(Cast_MazeNavigation), true);
    }
    if (id == 213) {
        return TimedEffect(slots, CastType, HM_ROUTINE(Cast_Hallucination), true);
    }
    if (In(id, {183, 300, 396})) {
        // The last flag forces an active slot, and with it the result is null even though the
        // effect has started.
        return TimedEffect(slots, CastType, HM_ROUTINE(Cast_RoamingSight), false, true);
    }
#undef HM_ROUTINE
    // From here on the ids act directly and end at the null at the bottom; only the paralysing
    // branch can still return an effect.
    if (Between(id, 64, 79) || In(id, {264, 275, 286})) {
        Cast_Heal(caster, id);
    } else if (Between(id, 160, 175) || In(id, {307, 308})) {
        Cast_Mana(caster, id);
    } else if (In(id, {81, 258})) {
        // Under rule 2 the caster does not aim by hand: the shot leaves at once along
        // GetBestSpellVector. Otherwise the rune routine is used, with its arming step. The cast
        // to void gives both arms of the conditional the same type.
        SpellRule == 2 ? (void)CastProjectile(caster, GetBestSpellVector(caster),
                                              MakeProp<SpellProp_MagicArrow>(id, caster, false))
                       : Cast_OrtJux(caster, ready, id);
    } else if (In(id, {82, 271})) {
        SpellRule == 2 ? (void)CastProjectile(caster, GetBestSpellVector(caster),
                                              MakeProp<SpellProp_ElectricBolt>(id, caster, false))
                       : Cast_OrtGrav(caster, ready, id);
    } else if (In(id, {83, 280})) {
        SpellRule == 2
            ? (void)CastProjectile(caster, GetBestSpellVector(caster), MakeProp<SpellProp_Fireball>(id, caster, true))
            : Cast_PorFlam(caster, ready, id);
    } else if (In(id, {98, 287})) {
        SpellRule == 2
            ? (void)CastProjectile(caster, GetBestSpellVector(caster), MakeProp<SpellProp_SheetLightning>(id, caster, false))
            : Cast_VasOrtGrav(caster, id, true);
    } else if (In(id, {100, 301})) {
        SpellRule == 2
            ? (void)CastProjectile(caster, GetBestSpellVector(caster), MakeProp<SpellProp_FlameWind>(id, caster, true))
            : Cast_FlamHur(caster, id);
    } else if (id == 305) {
        SpellRule == 2
            ? (void)CastProjectile(caster, GetBestSpellVector(caster), MakeProp<SpellProp_Acid>(id, caster, false))
            : Cast_Acid(caster, ready, id);
    } else if (In(id, {99, 296})) {
        Cast_VasAnWis(caster, id);
    } else if (In(id, {97, 297})) {
        Cast_Reveal(caster);
    } else if (In(id, {114, 281})) {
        Cast_AnCorpMani(caster, id);
    } else if (In(id, {116, 277, 491})) {
        // A creature target's own object carries no camera, so from it the poison finds no creature.
        if (SpellRule == 1 && slots.passive >= 0) {
            Cast_NoxYlem(caster, id);
        } else if (SpellRule == 0 && target && slots.passive >= 0) {
            Cast_NoxYlem(*target, id);
        }
    } else if (In(id, {113, 266})) {
        Cast_QuasCorp(caster, id);
    } else if (In(id, {115, 293})) {
        Cast_InManiRel(caster, id);
    } else if (In(id, {117, 289})) {
        if (SpellRule == 1 && slots.passive >= 0 && GKCharacter::Instance) {
            // Rule 1 turns the spell on the player: the effect goes into PassiveSpell and is
            // returned to the caller.
            Cast_Paralyze(caster, GKCharacter::Instance->PassiveSpell, id, slots.passive);
            return GKCharacter::Instance->PassiveSpell[static_cast<size_t>(slots.passive)].get();
        }
        if (SpellRule == 0 && target && slots.creature && slots.passive >= 0) {
            // Here the index was found in this creature's own array, so it must be used with that
            // array only, and the creature's object is passed so that isNPC comes out true. The
            // caller gets null.
            Cast_Paralyze(*target, slots.creature->NPCStatusEffects, id, slots.passive);
        }
    } else if (In(id, {180, 282})) {
        Cast_NameEnchantment(caster, ready, id);
    } else if (In(id, {178, 272})) {
        Cast_SanctJux(caster, ready, id);
    } else if (In(id, {181, 284})) {
        Cast_ExYlem(caster, ready, id);
    } else if (In(id, {177, 265})) {
        Cast_DetectMonster(caster, id);
    } else if (In(id, {188, 303})) {
        Cast_VasKalCorp(caster);
    } else if (In(id, {182, 285})) {
        Cast_AnNox(caster);
    } else if (id == 224) {
        PlayCutscene<Cutscene_Intro>();
    } else if (id == 225) {
        PlayCutscene<Cutscene_EndGame>();
    } else if (id == 226) {
        PlayCutscene<Cutscene_Tyrvald>();
    } else if (id == 227) {
        PlayCutscene<Cutscene_Arial>();
    } else if (id == 233) {
        PlayCutscene<Cutscene_Splash>();
    } else if (id == 234) {
        PlayCutscene<Cutscene_Credits>();
    } else if (id == 130) {
        // This id and the ones that log below change nothing in the world.
        engine::Log("Setguard");
    } else if (In(id, {179, 279})) {
        engine::Log("Removetrap");
    } else if (id == 235) {
        engine::Log("Vision - IN");
    } else if (id == 236) {
        engine::Log("Vision - SA");
    } else if (id == 237) {
        engine::Log("Vision - HN");
    } else if (id == 304) {
        engine::Log("mass paralyze");
    } else if (Between(id, 448, 455)) {
        engine::Log("accuracy enchantment");
    } else if (Between(id, 456, 463)) {
        engine::Log("damage enchantment");
    } else if (id == 306 || Between(id, 464, 479)) {
        // Nothing at all.
    } else if (In(id, {129, 259, 131, 267, 132, 294, 185, 299, 186, 288, 211})) {
        engine::Logf("Effect id {}: this spell is not cast yet", id);
    } else {
        // Names the target only if there is one, so that an id without a branch can be traced to
        // what it was cast on.
        engine::Log("Unimplemented effect Id is " + std::to_string(id) +
                    (target ? " target is " + NameOf(target) : std::string()));
    }
    return nullptr;
}

SpellEffect* Magic::CastEnchantmentGK2(engine::SceneObject& caster, engine::SceneObject* target, int id, bool ready,
                                       int SpellRule, int CastType) {
    // The same plan as for GK1 with the lists of this game. A list copied from the other dispatch
    // would be wrong, as ids from 256 on are numbered differently.
    const CastSlots slots = PrepareSlots(*this, caster, target, SpellRule);
    const auto timed = [&](auto routine) { return TimedEffect(slots, CastType, routine); };
#define HM_ROUTINE(Routine) [&](auto& a, int s) { Routine(caster, a, id, s); }
    // The night vision ids 5, 276 and 409 are included: AddEffectOfKind still makes them
    // SpellEffectNightVision, and Cast_NightVision would fill in the same values.
    if (Between(id, 0, 7) || In(id, {261, 276, 298, 407, 409, 410})) {
        return timed(HM_ROUTINE(Cast_Light));
    }
    if (In(id, {17, 270, 384})) {
        return timed(HM_ROUTINE(Cast_Leap));
    }
    if (In(id, {18, 269, 385})) {
        return timed(HM_ROUTINE(Cast_SlowFall));
    }
    if (In(id, {19, 21, 288, 313, 386, 388})) {
        return timed(HM_ROUTINE(Cast_Levitate));
    }
    if (In(id, {20, 279, 387})) {
        return timed(HM_ROUTINE(Cast_WaterWalk));
    }
    if (In(id, {22, 262, 389})) {
        return timed(HM_ROUTINE(Cast_Bounce));
    }
    if (In(id, {259, 285, 315, 405, 406, 408})) {
        return timed(HM_ROUTINE(Cast_Resistance));
    }
    if (In(id, {34, 35, 37})) {
        // These three go to the passive slots whatever CastType says, unlike the other resistances
        // just above.
        SpellEffect* effect = TimedEffect(slots, CastType, HM_ROUTINE(Cast_Resistance), true);
        // Kept apart from the effect, so the quest clock can move even when no slot was free and
        // the result is null.
        if (id == 37) {
            IronFleshXClock();
        }
        return effect;
    }
    if (In(id, {49, 257, 390})) {
        // The luck state is 2 in this game, against 0 in GK1.
        return timed([&](auto& a, int s) { Cast_Luck(caster, a, id, s, 2); });
    }
    if (Between(id, 50, 52) || id == 301 || Between(id, 391, 393)) {
        return timed(HM_ROUTINE(Cast_Stealth));
    }
    if (In(id, {53, 56, 57, 287, 394})) {
        return timed(HM_ROUTINE(Cast_ResistanceAgainstType));
    }
    if (In(id, {54, 284, 395})) {
        return timed(HM_ROUTINE(Cast_Flameproof));
    }
    if (id == 55) {
        return timed(HM_ROUTINE(Cast_ResistPoison));
    }
    if (Between(id, 168, 171) || id == 191) {
        return timed(HM_ROUTINE(Cast_ManaRegen));
    }
    if (In(id, {176, 278, 403})) {
        return timed(HM_ROUTINE(Cast_Speed));
    }
    if (In(id, {184, 295, 404})) {
        return timed(HM_ROUTINE(Cast_Telekinesis));
    }
    if (In(id, {187, 314, 401})) {
        return timed(HM_ROUTINE(Cast_FreezeTime));
    }
    if (In(id, {190, 214})) {
        return timed(HM_ROUTINE(Cast_HealthRegen));
    }
    if (Between(id, 144, 159)) {
        return TimedEffect(slots, CastType, HM_ROUTINE(Cast_CursedItem), true);
    }
    if (In(id, {212, 213})) {
        // Both ids are hallucinations here, while GK1 uses 212 for maze navigation.
        return TimedEffect(slots, CastType, HM_ROUTINE(Cast_Hallucination), true);
    }
    if (In(id, {183, 317, 402})) {
        return TimedEffect(slots, CastType, HM_ROUTINE(Cast_RoamingSight), false, true);
    }
#undef HM_ROUTINE
    // The launch of rule 2, which the GK1 dispatch writes out in each branch. It returns nothing,
    // so it fits into a conditional beside the void Cast_ routines.
    const auto fire = [&](std::shared_ptr<SpellProp> prop) {
        (void)CastProjectile(caster, GetBestSpellVector(caster), std::move(prop));
    };
    if (Between(id, 64, 79) || In(id, {178, 267, 281, 300, 316})) {
        // The list holds 178, which in GK1 is the door spell Cast_SanctJux.
        Cast_Heal(caster, id);
    } else if (Between(id, 160, 167) || Between(id, 172, 175) || Between(id, 220, 223) || In(id, {323, 324})) {
        Cast_Mana(caster, id);
    } else if (In(id, {81, 258})) {
        SpellRule == 2 ? fire(MakeProp<SpellProp_MagicArrow>(id, caster, false)) : Cast_OrtJux(caster, ready, id);
    } else if (In(id, {82, 275})) {
        SpellRule == 2 ? fire(MakeProp<SpellProp_ElectricBolt>(id, caster, false)) : Cast_OrtGrav(caster, ready, id);
    } else if (In(id, {83, 289})) {
        SpellRule == 2 ? fire(MakeProp<SpellProp_Fireball>(id, caster, true)) : Cast_PorFlam(caster, ready, id);
    } else if (In(id, {85, 266})) {
        SpellRule == 2 ? fire(MakeProp<SpellProp_Homing>(id, caster, true)) : Cast_DeadlySeeker(caster, ready, id);
    } else if (In(id, {98, 297})) {
        SpellRule == 2 ? fire(MakeProp<SpellProp_SheetLightning>(id, caster, false)) : Cast_VasOrtGrav(caster, id, true);
    } else if (In(id, {100, 312})) {
        SpellRule == 2 ? fire(MakeProp<SpellProp_FlameWind>(id, caster, true)) : Cast_FlamHur(caster, id);
    } else if (In(id, {99, 304})) {
        Cast_VasAnWis(caster, id);
    } else if (In(id, {97, 306})) {
        Cast_Reveal(caster);
    } else if (In(id, {114, 292})) {
        Cast_AnCorpMani(caster, id);
    } else if (id == 116) {
        if (SpellRule == 1 && slots.passive >= 0) {
            Cast_NoxYlem(caster, id);
        } else if (SpellRule == 0 && target && slots.passive >= 0) {
            Cast_NoxYlem(*target, id);
        }
    } else if (In(id, {215, 302})) {
        Cast_MapArea(caster);
    } else if (In(id, {101, 117, 303, 320})) {
        if (SpellRule == 1 && slots.passive >= 0 && GKCharacter::Instance) {
            // As in the GK1 dispatch: rule 1 works on the player's passive slots and returns the
            // effect, rule 0 fills the creature's own array and returns null.
            Cast_Paralyze(caster, GKCharacter::Instance->PassiveSpell, id, slots.passive);
            return GKCharacter::Instance->PassiveSpell[static_cast<size_t>(slots.passive)].get();
        }
        if (SpellRule == 0 && target && slots.creature && slots.passive >= 0) {
            Cast_Paralyze(*target, slots.creature->NPCStatusEffects, id, slots.passive);
        }
    } else if (In(id, {113, 264})) {
        Cast_QuasCorp(caster, id);
    } else if (In(id, {123, 290})) {
        Cast_NameEnchantment(caster, ready, id);
    } else if (In(id, {124, 291})) {
        Cast_ExYlem(caster, ready, id);
    } else if (In(id, {188, 319})) {
        Cast_VasKalCorp(caster);
    } else if (id == 459) {
        // The one strike that needs the target itself; without one the routine leaves quietly.
        Cast_StoneStrike(caster, target, id);
    } else if (In(id, {182, 273})) {
        Cast_AnNox(caster);
    } else if (In(id, {189, 271})) {
        Cast_DispelHunger(caster);
    } else if (id == 305) {
        Cast_Enchantment(caster, ready, id);
    } else if (id == 228) {
        PlayCutscene<Cutscene_SeeThyFuture>();
    } else if (id == 229) {
        PlayCutscene<Cutscene_PeaceSuchAsThis>();
    } else if (id == 230) {
        PlayCutscene<Cutscene_AllWhoOppose>();
    } else if (id == 231) {
        PlayCutscene<Cutscene_ThisWorldIsMine>();
    } else if (Between(id, 224, 227) || Between(id, 232, 234)) {
        engine::Log("cutscene" + std::to_string(id));
    } else if (In(id, {58, 265, 399})) {
        // From here to the end of the chain the ids are only logged, and the result is null.
        engine::Log("valor");
    } else if (In(id, {59, 282, 400})) {
        engine::Log("Poison Weapon");
    } else if (In(id, {84, 216, 321})) {
        engine::Log("acid");
    } else if (In(id, {86, 328})) {
        engine::Log("snowballs");
    } else if (In(id, {102, 307})) {
        engine::Log("SHockwave");
    } else if (In(id, {103, 280})) {
        engine::Log("stay frosty");
    } else if (In(id, {115, 296})) {
        engine::Log("charm");
    } else if (In(id, {118, 318})) {
        engine::Log("smite foe");
    } else if (In(id, {119, 286})) {
        engine::Log("study monster");
    } else if (In(id, {120, 130, 131, 268, 274, 293})) {
        engine::Log("gk2 rune traps");
    } else if (In(id, {121, 294})) {
        engine::Log("mending (check gk1 version!)");
    } else if (In(id, {122, 125, 260, 283})) {
        engine::Log("trap spells");
    } else if (id == 126) {
        engine::Log("enchantment");
    } else if (In(id, {177, 310})) {
        engine::Log("Portal");
    } else if (In(id, {179, 263})) {
        engine::Log("locate");
    } else if (id == 210) {
        engine::Log("mind blast");
    } else if (id == 211) {
        engine::Log("basilisk oil");
    } else if (id == 277) {
        engine::Log("repel undead");
    } else if (id == 311) {
        engine::Log("magic satellite");
    } else if (id == 322) {
        engine::Log("local teleport");
    } else if (id == 456) {
        engine::Log("life stealer");
    } else if (id == 457) {
        engine::Log("undeath bane");
    } else if (id == 458) {
        engine::Log("Firedoom");
    } else if (In(id, {127, 186, 299, 129, 256, 132, 133, 308, 185, 309, 208})) {
        engine::Logf("Effect id {}: this spell is not cast yet", id);
    } else {
        // NameOf turns a null target into an empty name, so the line can be built either way.
        engine::Log("Unimplemented effect Id is " + std::to_string(id) + " caster =" + NameOf(&caster) +
                    " target =" + NameOf(target));
    }
    return nullptr;
}

// ---- Enchanting.

void Magic::EnchantObject(ObjectInteraction& obj) {
    // A link of 0 means the item carries nothing yet. An item with another link is touched only if
    // its enchantment flag is 1, since the link may then be read as an enchantment number; others
    // are left alone without a message.
    if (obj.link == 0) {
        InitialEnchantObject(obj);
    } else if (obj.enchantment == 1) {
        IncreaseEnchantment(obj);
    }
}

void Magic::InitialEnchantObject(ObjectInteraction& obj) {
    // Picked by item type below; an item that is neither a weapon nor worn protection gets the
    // refusal and stays as it was.
    int base = 0;
    switch (obj.GetItemType()) {
    case ObjectInteraction::WEAPON:
        base = 696;
        break;
    case ObjectInteraction::ARMOUR:
    case ObjectInteraction::HELM:
    case ObjectInteraction::GLOVES:
    case ObjectInteraction::SHIELD:
        base = 712;
        break;
    default:
        Say(Str(1, 300));
        return;
    }
    const int roll = engine::Random::Range(0, 2);
    // EnchantObject sends only items with link 0, so this guards against direct calls: an existing
    // link must not be overwritten.
    if (obj.link > 0) {
        Say(Str(1, 300));
        return;
    }
    // A roll of 1 gives the base, any other roll the number 8 below it: 696 or 688 for a weapon,
    // 712 or 704 for armour.
    obj.link = roll == 1 ? base : base - 8;
    // Marks the link as an enchantment, which is what leads the next cast to IncreaseEnchantment.
    obj.enchantment = 1;
    if (Equipment* equipment = obj.GetComponent<Equipment>()) {
        equipment->SetDisplayEnchantment();
    }
    Say(Str(1, 301) + Noun(obj));
}

void Magic::IncreaseEnchantment(ObjectInteraction& obj) {
    const int link = obj.link;
    // Only links from 704 to 719 can be raised or destroy the item; for others the cast changes
    // nothing.
    if (link < 704 || link >= 720) {
        return;
    }
    // Two steps up are possible from each start. 712 becomes 713, then 714; 714 is not in the
    // list, so one more cast goes on to the lines below and the item is lost. From 704 the last
    // step is 706.
    if (In(link, {704, 705, 712, 713})) {
        obj.link = link + 1;
        return;
    }
    // The message comes before the item is consumed, because it still needs the item's name.
    Say(Str(1, 318) + Noun(obj) + Str(1, 319));
    obj.consumeObject();
    if (GKCharacter* player = GKCharacter::Instance) {
        // The player pays as well, with at least 10 vitality.
        player->CurVIT(player->CurVIT() - engine::Random::Range(10, 30));
    }
}

// ---- Targeting.

engine::Ray Magic::getRay(engine::SceneObject& caster) const {
    engine::Camera* camera = engine::Camera::main();
    // With no camera there is no view to aim through, so the ray runs straight ahead from the
    // caster.
    if (!camera) {
        return {caster.transform().position(), caster.transform().forward()};
    }
    const GKCharacter* player = caster.GetComponent<GKCharacter>();
    // With mouse look the aim is the middle of the view, which is 0.5, 0.5 in viewport terms;
    // otherwise it is the point under the mouse. A caster that is not the player always takes the
    // second way.
    if (player && player->MouseLookEnabled) {
        return camera->ViewportPointToRay({0.5f, 0.5f});
    }
    return camera->ScreenPointToRay(Game::InputManager::MousePosition());
}

engine::Ray Magic::getRay(engine::SceneObject& caster, bool castFromWindow) const {
    // A cast from the window goes through the middle of the view whatever MouseLookEnabled says.
    // Without a camera it falls back to the other overload, which handles that case.
    if (castFromWindow) {
        if (engine::Camera* camera = engine::Camera::main()) {
            return camera->ViewportPointToRay({0.5f, 0.5f});
        }
    }
    return getRay(caster);
}

NPC* Magic::GetNPCTargetRandom(engine::SceneObject& caster, engine::RaycastHit& hit, int isUndead) {
    // No chance is involved: the result is the first fitting creature in the order OverlapSphere
    // lists the colliders. The caster needs a camera among its own children, so a caster without
    // one finds nobody.
    const engine::Camera* camera = caster.GetComponentInChildren<engine::Camera>();
    const engine::Camera* main = engine::Camera::main();
    if (!camera || !main) {
        return nullptr;
    }
    // Worked out once before the loop, as the view does not change during the search. The cone of
    // view is that of the caster's camera, the eye point that of the main one.
    const auto planes = engine::CameraMath::FrustumPlanes(camera->projectionMatrix(), camera->worldToCameraMatrix());
    const glm::vec3 eye = main->transform().position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(caster.transform().position(), 5.0f)) {
        NPC* npc = collider->sceneObject().GetComponent<NPC>();
        if (!npc) {
            continue;
        }
        // 0 admits every creature, 1 only undead, 2 only the others; another number admits none.
        const bool passes = isUndead == 0 || (isUndead == 1 && npc->isUndead()) || (isUndead == 2 && !npc->isUndead());
        // The cheap tests come first, so a ray is cast only for creatures of the right kind inside
        // the view.
        if (!passes || !engine::CameraMath::TestPlanesAABB(planes, collider->bounds())) {
            continue;
        }
        const glm::vec3 to = npc->transform().position() - eye;
        const float distance = glm::length(to);
        // The distance is tested first, so that a creature at the eye point does not lead to a
        // division by zero. After that the way is clear if the ray meets nothing or meets an
        // object of the creature's name; something else in between sends the loop on to the next
        // one. hit holds the last ray cast, if any.
        if (distance <= 0.0f || !engine::Physics::Raycast(eye, to / distance, hit, distance) || !hit.transform() ||
            hit.transform()->sceneObject().name() == npc->sceneObject().name()) {
            return npc;
        }
    }
    return nullptr;
}

NPC* Magic::GetNPCTargetRandom(engine::SceneObject& caster, float range) {
    // Unlike the overload above it asks for neither view nor clear line: a creature behind the
    // caster or behind a wall within range will do.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(caster.transform().position(), range)) {
        if (NPC* npc = collider->sceneObject().GetComponent<NPC>()) {
            return npc;
        }
    }
    return nullptr;
}

glm::vec3 Magic::GetBestSpellVector(engine::SceneObject& casterToEval) const {
    engine::SceneObject* object = &casterToEval;
    // A launcher is a child object without the creature's component, so the aim is worked out for
    // its parent.
    if (object->name().find("NPC_Launcher") != std::string::npos && object->transform().parent()) {
        object = &object->transform().parent()->sceneObject();
    }
    NPC* npc = object->GetComponent<NPC>();
    if (!npc) {
        // Traps and other objects that are no creatures shoot the way they face.
        return object->transform().forward();
    }
    glm::vec3 aim{0.0f};
    engine::SceneObject* gtarg = npc->getGtarg();
    GKCharacter* player = GKCharacter::Instance;
    // The player is aimed at through the impact point, other targets through the position of their
    // transform.
    if (player && gtarg == &player->sceneObject()) {
        aim = player->GetImpactPoint();
    } else if (gtarg) {
        aim = gtarg->transform().position();
    }
    const glm::vec3 direction = aim - npc->GetImpactPoint();
    const float length = glm::length(direction);
    // The result has length 1, or is zero when the two points practically meet, where dividing by
    // the length would give no usable direction.
    return length > 0.00001f ? direction / length : glm::vec3{0.0f};
}

} // namespace Hollowmark

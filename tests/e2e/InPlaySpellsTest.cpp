// Spells in the sample game, cast as a player casts them: the cast key on the laid-out runes, a drink from the
// start room's fountain of night vision (the view turns grey), and a scroll of name enchantment whose spell waits
// for a tap on an inventory slot.
#include "InPlay.h"

#include "creatures/Magic.h"
#include "creatures/SpellEffectNightVision.h"
#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameWorldController.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr int kFountain = 302;
constexpr int kScroll = 312;
constexpr int kMapItem = 315;

class InPlaySpells : public InPlay {
protected:
    // Mouse look turns the view until the object lies well inside it.
    void LookAt(const ObjectInteraction& obj) {
        const engine::Rect view = RectOf("MainWindow");
        const glm::vec2 middle{view.x + view.width / 2, view.y + view.height / 2};
        for (int i = 0; i < 200; ++i) {
            const glm::vec2 at = ScreenPointOf(obj.transform().position());
            if (std::abs(at.x - middle.x) < view.width * 0.12f && std::abs(at.y - middle.y) < view.height * 0.15f) {
                return;
            }
            MoveMouseBy({at.x > middle.x ? 6.0f : -6.0f, std::abs(at.y - middle.y) < view.height * 0.15f ? 0.0f
                                                         : at.y > middle.y                               ? 4.0f
                                                                                                         : -4.0f});
        }
    }

    std::string Scroll() const { return GKHUD::instance->MessageScroll->output(); }
};

} // namespace

TEST_F(InPlaySpells, theCastKeyCastsTheLaidOutRunes) {
    QuickStart();
    Magic& magic = *GKCharacter::Instance->PlayerMagic;
    ASSERT_EQ(magic.ActiveRunes, (std::array<int, 3>{0, 0, 0})) << "a new spell book lays out An An An";
    const int mana = magic.CurMana();
    Key('q');
    const std::string shown = Scroll();
    const bool cast = shown.find("Casting An An An") != std::string::npos;
    EXPECT_TRUE(cast || shown.find("backfires") != std::string::npos ||
                shown.find("not successful") != std::string::npos)
        << shown;
    EXPECT_EQ(magic.CurMana(), mana) << "An An An costs nothing";
    EXPECT_EQ(magic.ReadiedSpell, "");
}

TEST_F(InPlaySpells, aDrinkFromTheFountainOfNightVisionTurnsTheViewGrey) {
    QuickStart();
    GKCharacter& player = *GKCharacter::Instance;
    ObjectInteraction* fountain = OnTheFloor(kFountain, sample::kFountainTileX, sample::kFountainTileY);
    ASSERT_NE(fountain, nullptr) << "a fountain stands beside the start";
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->greyLevelEffect);
    Picture("InPlaySpellsBeforeTheFountain");

    // Up to it, within reach of a hand.
    LookAt(*fountain);
    for (int i = 0; i < 40 && glm::distance(fountain->transform().position(), camera->transform().position()) > 1.6f;
         ++i) {
        HoldKey('w', 2);
        LookAt(*fountain);
    }
    Key('e'); // the pointer is free
    ASSERT_FALSE(player.MouseLookEnabled);
    Click("InteractionControlGK1/Mode_5"); // use
    Step(55);                              // the view's click cool-down
    ClickAt(ScreenPointOf(fountain->transform().position() + glm::vec3(0.0f, 0.1f, 0.0f)));
    Step(2);

    SpellEffect* effect = player.ActiveSpell[0].get();
    ASSERT_NE(dynamic_cast<SpellEffectNightVision*>(effect), nullptr) << Scroll();
    EXPECT_EQ(effect->EffectID, sample::kFountainSpell);
    EXPECT_TRUE(camera->greyLevelEffect) << "night vision draws the view in grey levels";
    EXPECT_NE(Scroll().find("The water refreshes you"), std::string::npos) << Scroll();
    EXPECT_TRUE(Picture("InPlaySpellsNightVision"));
}

TEST_F(InPlaySpells, aScrollOfNameEnchantmentWaitsForAnInventorySlotAndNamesItsObject) {
    QuickStart();
    GKCharacter& player = *GKCharacter::Instance;
    Magic& magic = *player.PlayerMagic;
    PlayerInventory& inventory = *player.playerInventory;
    ObjectInteraction* scroll = OnTheFloor(kScroll, sample::kMagicScrollTileX, sample::kMagicScrollTileY);
    ObjectInteraction* map = OnTheFloor(kMapItem, sample::kMapTileX, sample::kMapTileY);
    ASSERT_TRUE(scroll && map);

    // Both into the backpack: picked up off the floor (a right click picks up), then dropped in a slot.
    HoldKey('w', 8);
    Key('e');
    Click("InteractionControlGK1/Mode_2");
    int slot = 0;
    for (ObjectInteraction* obj : {scroll, map}) {
        Key('e');
        LookAt(*obj);
        Key('e');
        Step(55);
        ClickAt(ScreenPointOf(obj->transform().position() + glm::vec3(0.0f, 0.12f, 0.0f)), 1);
        ASSERT_EQ(inventory.ObjectInHand(), obj) << "item " << obj->item_id;
        Step(55);
        Click("BackPack_Slot_" + std::to_string(slot++));
    }
    ASSERT_EQ(inventory.GetObjectAtSlot(11), scroll);
    ASSERT_EQ(inventory.GetObjectAtSlot(12), map);

    // Read from the backpack, the scroll readies its spell for a target and is used up.
    Click("InteractionControlGK1/Mode_5");
    Click("BackPack_Slot_0");
    EXPECT_EQ(magic.ReadiedSpell, "Ort Wis Ylem");
    EXPECT_TRUE(magic.InventorySpell);
    EXPECT_EQ(inventory.GetObjectAtSlot(11), nullptr);

    // A tap on the map's slot releases it there: the map is fully identified and described.
    Step(55);
    Click("BackPack_Slot_1");
    EXPECT_EQ(magic.ReadiedSpell, "");
    EXPECT_FALSE(magic.InventorySpell);
    EXPECT_EQ(map->heading, 7);
}

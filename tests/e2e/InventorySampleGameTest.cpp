// The sample game's level 0 played headless with the mouse: synthetic presses on the 3D view and on the HUD's
// slots take objects off the floor, put them in the backpack and in a bag, wield a weapon and throw an object back.
#include "TestSupport.h"
#include "EngineTest.h"
#include "core/GameModel.h"
#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/WindowDetect.h"
#include "hud/WindowDetectGK.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "objects/WeaponMelee.h"
#include "player/GKCharacter.h"
#include "player/GKCombat.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "shell/InputManager.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr int kLongsword = 5;
constexpr int kSack = 128;
constexpr int kBread = 177;

class InventorySampleGame : public EngineTest {
protected:
    void SetUp() override {
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        GameScene::Build(Scene());
        engine::ui::EventSystem::inputFeed = engine::ui::FeedFromInput;
        Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::KeyboardMouse);
        Frames(1);
        testing_support::PlayOutStartUpStills(Engine());
        world = GameWorldController::instance;
        world->AtMainMenu = false;
        GKCharacter::Instance->MaxVIT(30); // alive: a player without vitality dies
        GKCharacter::Instance->CurVIT(30);
        ASSERT_TRUE(world->SwitchLevel(0, sample::kStartTileX, sample::kStartTileY));
        Frames(3, 0.02f);
        player = GKCharacter::Instance;
        inventory = player->playerInventory.get();
        ASSERT_TRUE(inventory && inventory->playerContainer);
        player->PlayerSkills->STR = 30;
        WindowDetect::ContextUIEnabled = false;
        Character::InteractionMode = Character::InteractionModePickup;
    }

    // The level object of that item id lying on the floor.
    ObjectInteraction* OnTheFloor(int itemId) const {
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            auto* obj = child->sceneObject().GetComponent<ObjectInteraction>();
            if (obj && obj->item_id == itemId) {
                return obj;
            }
        }
        return nullptr;
    }

    // A press and release of a mouse button at a screen point, a frame each, then the cool-down's second.
    void ClickAt(glm::vec2 at, int button = 0) {
        engine::InputSystem::Queue(engine::InputEvent::MouseMove(at, {0, 0}));
        Frames(1, 0.02f);
        engine::InputSystem::Queue(engine::InputEvent::MouseButton(button, true, at));
        Frames(1, 0.02f);
        engine::InputSystem::Queue(engine::InputEvent::MouseButton(button, false, at));
        Frames(1, 0.02f);
        Frames(55, 0.02f);
    }
    // The player steps back from the object towards the room's middle, faces it and clicks on it.
    void ClickOnTheView(const ObjectInteraction& obj) {
        const glm::vec3 at = obj.transform().position() + glm::vec3(0.0f, 0.08f, 0.0f); // its box's middle
        const glm::vec3 middle{32.5f * 1.2f, at.y, 4.0f * 1.2f};
        glm::vec3 dir = at - middle;
        dir.y = 0.0f;
        dir = glm::length(dir) > 0.01f ? glm::normalize(dir) : glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 body = player->transform().position();
        player->transform().position({at.x - dir.x * 1.8f, body.y, at.z - dir.z * 1.8f});
        player->transform().eulerAngles({0.0f, glm::degrees(std::atan2(dir.x, dir.z)), 0.0f});
        Frames(1, 0.02f);
        const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(at);
        ClickAt({p.x, p.y});
        hovered = engine::ui::EventSystem::current()->hoveredObject();
    }
    void ClickOnSlot(const std::string& name, int button = 0) {
        engine::SceneObject* slot = Scene().Find(name);
        ASSERT_NE(slot, nullptr) << name;
        const glm::vec3 p = slot->GetComponent<engine::ui::RectTransform>()->position();
        ClickAt({p.x, p.y}, button);
    }

    GameWorldController* world = nullptr;
    GKCharacter* player = nullptr;
    PlayerInventory* inventory = nullptr;
    engine::SceneObject* hovered = nullptr;
};

} // namespace

TEST_F(InventorySampleGame, picksUpFromTheFloorBagsWieldsAndThrowsBackWithTheMouse) {
    ObjectInteraction* sword = OnTheFloor(kLongsword);
    ObjectInteraction* sack = OnTheFloor(kSack);
    ASSERT_TRUE(sword && sack) << "the start room holds a longsword and a sack";
    ObjectLoaderInfo* swordEntry = sword->objectloaderinfo;
    ASSERT_NE(swordEntry, nullptr);

    // A press on the sword in the view takes it into the hand; the release does not throw it back.
    ClickOnTheView(*sword);
    ASSERT_EQ(inventory->ObjectInHand(), sword) << "hovered " << (hovered ? hovered->name() : "nothing");
    EXPECT_EQ(sword->transform().parent(), &world->InventoryMarker->transform());
    EXPECT_FALSE(swordEntry->isInUse()) << "its list entry is free again";
    EXPECT_FALSE(swordEntry->instance);

    // Onto the first backpack cell.
    ClickOnSlot("BackPack_Slot_0");
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);
    EXPECT_EQ(inventory->GetObjectAtSlot(11), sword);
    EXPECT_EQ(inventory->playerContainer->GetItemAt(0), sword);

    // The sack too, onto the second cell; then the sword goes into it.
    ClickOnTheView(*sack);
    ASSERT_EQ(inventory->ObjectInHand(), sack);
    ClickOnSlot("BackPack_Slot_1");
    ASSERT_EQ(inventory->GetObjectAtSlot(12), sack);
    ClickOnSlot("BackPack_Slot_0", 1);
    ASSERT_EQ(inventory->ObjectInHand(), sword);
    ClickOnSlot("BackPack_Slot_1");
    Container* bag = sack->GetComponent<Container>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);
    EXPECT_GE(Container::FindItemInContainer(*bag, sword), 0) << "in the bag";

    // Open the bag: the row shows its contents, the bread among them.
    ClickOnSlot("BackPack_Slot_1");
    ASSERT_EQ(inventory->currentContainer.get(), bag);
    int swordCell = -1, breadCell = -1;
    for (int cell = 0; cell < 8; ++cell) {
        ObjectInteraction* shown = inventory->GetObjectAtSlot(11 + cell);
        swordCell = shown == sword ? cell : swordCell;
        breadCell = shown && shown->item_id == kBread ? cell : breadCell;
    }
    ASSERT_GE(swordCell, 0);
    ASSERT_GE(breadCell, 0);
    ObjectInteraction* bread = inventory->GetObjectAtSlot(11 + breadCell);

    // Wield the sword: out of the bag into the hand, onto the paper doll's right hand.
    ClickOnSlot("BackPack_Slot_" + std::to_string(swordCell), 1);
    ASSERT_EQ(inventory->ObjectInHand(), sword);
    EXPECT_LT(Container::FindItemInContainer(*bag, sword), 0);
    ClickOnSlot("RightHand_Slot");
    EXPECT_EQ(inventory->sRightHand(), sword);
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);
    ASSERT_TRUE(player->PlayerCombat);
    EXPECT_EQ(player->PlayerCombat->currWeapon.get(), sword->GetComponent<WeaponMelee>()) << "the sword is wielded";
    EXPECT_EQ(player->PlayerCombat->GetWeapon(), "Sword");

    // Throw the bread back into the level.
    ClickOnSlot("BackPack_Slot_" + std::to_string(breadCell), 1);
    ASSERT_EQ(inventory->ObjectInHand(), bread);
    const glm::vec2 middle{engine::Camera::main()->pixelWidth() / 2.0f, engine::Camera::main()->pixelHeight() / 2.0f};
    ClickAt(middle);
    EXPECT_EQ(inventory->ObjectInHand(), nullptr) << "thrown";
    EXPECT_EQ(bread->transform().parent(), &GameWorldController::DynamicObjectMarker()->transform());
    ASSERT_NE(bread->objectloaderinfo, nullptr);
    EXPECT_TRUE(bread->objectloaderinfo->isInUse()) << "back in the level's list";
    EXPECT_EQ(bread->objectloaderinfo->instance.get(), bread);

    // The level's list: every entry in use belongs to a live object of the level, none to a carried one.
    const ObjectLoader* list = GKEBase::CurrentObjectList();
    ASSERT_NE(list, nullptr);
    for (size_t i = 2; i < list->objInfo.size(); ++i) {
        const ObjectLoaderInfo& entry = list->objInfo[i];
        if (!entry.isInUse() || !entry.instance) {
            continue;
        }
        EXPECT_NE(entry.instance->transform().parent(), &world->InventoryMarker->transform())
            << "entry " << i << " is carried";
    }
}

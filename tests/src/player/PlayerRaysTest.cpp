/*
 * Puts objects, walls and tiles around a player who looks along +z and checks what picking up,
 * looking and talking do with whatever the ray meets. A pick-up either ends in the player's hand
 * at once, is refused, or opens a quantity prompt that stops the game until OnSubmitPickup closes
 * it. The fixture adds the camera, the input field, the skills and the item properties these paths
 * need. The last two tests leave rays aside and check the player's place on the tile map.
 */
#include "player/GKCharacter.h"
#include "player/Skills.h"

#include "hud/InputHandler.h"
#include "hud/WindowDetect.h"
#include "objects/ObjectServices.h"
#include "shell/InputManager.h"
#include "src/objects/ObjectTestSupport.h"
#include "world/TileMap.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

using namespace Hollowmark;
using Game::InputManager;

namespace {

// These are item ids. The property hook in the fixture lets the arrow be picked up and refuses the
// pole, which matters here only as an object in the hand.
constexpr int kArrow = 16;
constexpr int kPole = 215;

// The player at the origin looking north (+z) in mouse look, so every ray runs up the view's centre line.
class PlayerRays : public objects_test::ObjectTest {
protected:
    PlayerRays() {
        engine::SceneObject& view = Scene().CreateObject("MainCamera", &player->sceneObject());
        view.AddComponent<engine::Camera>().isMainCamera = true;
        player->MouseLookEnabled = true;
        WindowDetect::ContextUIEnabled = false; // so that a pick-up leaves mouse look on
        engine::SceneObject& field = Scene().CreateObject("InputControl");
        input = &field.AddComponent<engine::ui::InputField>();
        handler = &field.AddComponent<InputHandler>();
        // The field starts inactive, so a test that finds it active knows that the prompt opened
        // it.
        field.SetActive(false);
        GKHUD::instance->InputControl = input;
        player->PlayerSkills = &player->sceneObject().AddComponent<Skills>();
        player->PlayerSkills->STR = 20; // carries 40
        // The tests compare against these texts, so they are registered here under the numbers the
        // player's code asks for.
        String(1, StringController::str_that_is_too_heavy_for_you_to_pick_up_, "Too heavy.");
        String(1, StringController::str_you_cannot_pick_that_up_, "You cannot pick that up.");
        String(1, StringController::str_you_see_a_bridge_, "You see a bridge.");
        Row(kArrow, 3);
        Row(kPole, 86, true);
        // The hook captures the fixture and reads arrowMass when it is called, so a test can
        // change the weight after construction. It must not be called once the fixture is gone.
        ObjectServices::CommonObject = [this](int item_id) {
            ObjectServices::CommonProperties p;
            p.FlagCanBePickedUp = item_id == kArrow ? 1 : 0;
            p.mass = item_id == kArrow ? arrowMass : 0;
            return p;
        };
    }

    // An object of the level list at `index` with a box collider `distance` ahead of the view.
    ObjectInteraction& Ahead(int index, int item_id, float distance = 1.5f) {
        // The record has to be filled before Make, which gets nothing but the index to build the
        // object from.
        Record(index, item_id);
        ObjectInteraction& obj = Make(index);
        obj.transform().position({0.0f, 0.0f, distance});
        // The cube reaches 0.2 towards the player, so at the default distance the ray meets it at
        // 1.3, inside both the use range of 2 and the pick-up range of 2.5.
        obj.sceneObject().AddComponent<engine::BoxCollider>().size(glm::vec3(0.4f));
        return obj;
    }

    // A stack of `count` arrows ahead.
    ObjectInteraction& Arrows(int count, int index = 10) {
        // With is_quant set, link holds the number of pieces. Both are written before Ahead,
        // because the object is built from the record there.
        records[static_cast<size_t>(index)].is_quant = 1;
        records[static_cast<size_t>(index)].link = count;
        return Ahead(index, kArrow);
    }

    // The message scroll's text without the line ends.
    std::string Said() const {
        std::string text = Messages();
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
            text.pop_back();
        }
        return text;
    }

    engine::ui::InputField* input = nullptr;
    InputHandler* handler = nullptr;
    int arrowMass = 1;
};

} // namespace

TEST_F(PlayerRays, pickUpTakesWholeAsksHowManyOrRefusesByButtonInputAndStack) {
    struct Case {
        const char* what;
        int ptrId;
        bool touch;
        int count; // 0: not a stack
        bool enchanted;
        int mass;
        enum { Whole, Prompt, TooHeavy } outcome;
    };
    // The prompt needs a stack of more than one, no enchantment, and either the secondary button
    // or touch. Otherwise the whole object is taken, unless it is too heavy, which is decided
    // before anything reaches the hand.
    const Case cases[] = {
        {"primary button, stack of 5", 0, false, 5, false, 1, Case::Whole},
        {"secondary button, stack of 5", 1, false, 5, false, 1, Case::Prompt},
        {"touch, stack of 5", InputManager::FakeMouseButtonId, true, 5, false, 1, Case::Prompt},
        {"touch, a single object of a stack", 0, true, 1, false, 1, Case::Whole},
        {"touch, an enchanted stack", 0, true, 5, true, 1, Case::Whole},
        {"secondary button, not a stack", 1, false, 0, false, 1, Case::Whole},
        {"heavier than what is left to carry", 0, false, 5, false, 100, Case::TooHeavy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputManager::SetCurrentInputType(c.touch ? InputManager::InputType::Touch
                                                  : InputManager::InputType::KeyboardMouse);
        arrowMass = c.mass;
        // A row changes its record: a stack sets the quantity fields and a pick-up clears
        // InUseFlag. Starting from an empty record keeps this out of the next row, above all out
        // of the one that is not a stack.
        records[10] = ObjectLoaderInfo{};
        records[10].index = 10;
        records[10].enchantment = c.enchanted ? 1 : 0;
        ObjectInteraction& arrows = c.count > 0 ? Arrows(c.count) : Ahead(10, kArrow);
        scroll->Clear();
        player->PickupMode(c.ptrId);
        switch (c.outcome) {
        case Case::Whole:
            EXPECT_EQ(inventory->ObjectInHand(), &arrows);
            EXPECT_EQ(arrows.transform().parent(), &inventoryMarker->transform());
            EXPECT_EQ(records[10].InUseFlag, 0) << "the world list's record is freed";
            break;
        case Case::Prompt:
            EXPECT_EQ(inventory->ObjectInHand(), nullptr);
            EXPECT_EQ(Said(), "Move how many?");
            EXPECT_EQ(input->text(), std::to_string(c.count));
            EXPECT_TRUE(input->sceneObject().activeSelf());
            EXPECT_EQ(handler->currentInputMode, InputHandler::InputCharacterQty);
            EXPECT_EQ(handler->target.get(), &player->sceneObject());
            EXPECT_EQ(player->QuantityObj.get(), &arrows);
            // Game time stands still while the prompt waits for a number.
            EXPECT_EQ(engine::Time::timeScale, 0.0f);
            EXPECT_TRUE(WindowDetect::WaitingForInput);
            // Answering 0 takes nothing but closes the prompt, so the next row does not start with
            // time stopped and the input flag set.
            player->OnSubmitPickup(0);
            break;
        case Case::TooHeavy:
            EXPECT_EQ(inventory->ObjectInHand(), nullptr);
            EXPECT_EQ(Said(), "Too heavy.") << "refused, not used instead";
            break;
        }
        // The hand is emptied before the object goes, so the inventory does not keep pointing at
        // it. The frame of zero length lets the removal take effect before the next row casts its
        // ray.
        inventory->ObjectInHand(nullptr);
        Scene().Destroy(arrows.sceneObject());
        Frames(1, 0.0f);
    }
}

TEST_F(PlayerRays, aTypedQuantityTakesNothingAPartOrTheWholeStack) {
    InputManager::SetCurrentInputType(InputManager::InputType::KeyboardMouse);
    struct Case {
        int typed;
        int inHand; // 0: nothing taken
        int leftInWorld;
    };
    // Typing 2 splits 5 into 2 in the hand and 3 in the world. Typing 9 is cut down to the 5 there
    // are and takes the whole stack, like typing 5.
    for (const Case c : {Case{0, 0, 5}, Case{2, 2, 3}, Case{5, 5, 0}, Case{9, 5, 0}}) {
        SCOPED_TRACE(c.typed);
        ObjectInteraction& arrows = Arrows(5);
        // The secondary button opens the prompt and stores the stack in QuantityObj, which
        // OnSubmitPickup then works on and clears.
        player->PickupMode(1);
        ASSERT_EQ(player->QuantityObj.get(), &arrows);
        player->OnSubmitPickup(c.typed);

        // Whatever number was typed, 0 included, the answer must restart time, drop the waiting
        // flag and hide the field.
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_FALSE(WindowDetect::WaitingForInput);
        EXPECT_FALSE(input->sceneObject().activeSelf());
        EXPECT_EQ(player->QuantityObj.get(), nullptr);
        ObjectInteraction* hand = inventory->ObjectInHand();
        if (c.inHand == 0) {
            EXPECT_EQ(hand, nullptr);
        } else {
            ASSERT_NE(hand, nullptr);
            EXPECT_EQ(hand->item_id, kArrow);
            EXPECT_EQ(hand->link, c.inHand);
        }
        if (c.leftInWorld > 0) {
            EXPECT_EQ(arrows.link, c.leftInWorld);
            EXPECT_EQ(arrows.transform().parent(), &objectMarker->transform()) << "the rest stays in the world";
        }
        if (c.typed == 2) {
            // In a split the arrows in the world keep their object and the hand gets a new one
            // with a record of its own, at index 256 or above.
            EXPECT_NE(hand, &arrows) << "a new stack is split off";
            EXPECT_GE(hand->objectloaderinfo->index, 256);
        }
        if (hand) {
            inventory->ObjectInHand(nullptr);
            Scene().Destroy(hand->sceneObject());
        }
        Scene().Destroy(arrows.sceneObject());
        Frames(1, 0.0f);
    }
}

TEST_F(PlayerRays, useAndPickUpRangesGrowWithAPoleTelekinesisAndTheEditor) {
    ObjectInteraction& pole = Ahead(20, kPole, 50.0f);
    struct Case {
        bool pole, telekinetic, editor;
        float use, pickup;
    };
    // The largest reach wins and the ranges do not add up: telekinesis gives 16 with or without
    // the pole's 4. The pole lengthens use but not pick-up, and the editor raises use to 100 while
    // pick-up stays at the 20 of telekinesis.
    const Case cases[] = {{false, false, false, 2, 2.5f},
                          {true, false, false, 4, 2.5f},
                          {true, true, false, 16, 20},
                          {false, true, true, 100, 20}};
    for (const Case& c : cases) {
        inventory->ObjectInHand(c.pole ? &pole : nullptr);
        player->isTelekinetic = c.telekinetic;
        GKEBase::EditorMode = c.editor;
        EXPECT_FLOAT_EQ(player->GetUseRange(), c.use);
        EXPECT_FLOAT_EQ(player->GetPickupRange(), c.pickup);
    }
    // EditorMode is static, so leaving it on would stretch the use range in later tests.
    GKEBase::EditorMode = false;
}

TEST_F(PlayerRays, lookingReadsTheNamePrefixOrTheTextureOfTheHitSubMesh) {
    // This is the text for texture number 5, which the material name GK1_005 leads to.
    String(10, 5, "a mossy wall");
    // A piece of wall ahead: a box whose six faces are sub-meshes, the north-facing (-z) one drawn with material
    // `faceName`, which the ray from the origin meets.
    auto piece = [&](const std::string& name, const std::string& faceName) -> engine::SceneObject& {
        engine::SceneObject& wall = Scene().CreateObject(name);
        auto mesh = engine::Mesh::Create();
        // The box is placed by its vertices and not by its transform. With its centre at z = 3 and
        // half a unit each way, its near face lies at z = 2.5.
        const glm::vec3 c(0.0f, 0.0f, 3.0f), h(0.5f);
        // Each row holds a face's outward normal and two edge directions u and v with u x v equal
        // to that normal. This gives the triangles of all six faces the same winding; swapping u
        // and v would turn a face inside out.
        const glm::vec3 faces[6][3] = {
            {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
            {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        };
        std::vector<glm::vec3> positions;
        std::vector<std::vector<uint32_t>> subs;
        for (const auto& f : faces) {
            const glm::vec3 m = c + f[0] * h, u = f[1] * h, v = f[2] * h;
            // Each face brings four corners of its own, so its indices start at the current vertex
            // count. The last face starts at 20 and uses 20, 21, 22 and 20, 22, 23.
            const auto base = static_cast<uint32_t>(positions.size());
            positions.insert(positions.end(), {m - u - v, m + u - v, m + u + v, m - u + v});
            subs.push_back({base, base + 1, base + 2, base, base + 2, base + 3});
        }
        mesh->SetVertices(positions);
        auto& renderer = wall.AddComponent<engine::MeshRenderer>();
        for (int i = 0; i < 6; ++i) {
            mesh->SetTriangles(subs[static_cast<size_t>(i)], i);
            auto material = engine::Material::Create();
            // Materials are added in the order of the sub-meshes, so a hit on sub-mesh i leads to
            // material i. The other five faces are called GK1_000, so choosing the wrong one would
            // ask for texture 0 and not 5.
            material->name = i == 5 ? faceName : "GK1_000";
            renderer.materials.push_back(material);
        }
        wall.AddComponent<engine::MeshFilter>().mesh = mesh;
        wall.AddComponent<engine::MeshCollider>().sharedMesh(mesh);
        return wall;
    };
    struct Case {
        const char* name;
        const char* material;
        const char* seen;
    };
    // The object's name is tried first, and the capital in "Pillar_3" does not matter. A name
    // without a known prefix falls back to the texture's text. "Cei" is shorter than the prefix it
    // resembles and must end up there too.
    const Case cases[] = {
        {"ceiling_01_02", "GK1_005", "You see the ceiling"},
        {"Pillar_3", "GK1_005", "You see a pillar"},
        {"bridge_7", "GK1_005", "You see a bridge."},
        {"Wall_32_07", "GK1_005", "You see a mossy wall"},
        {"Wall_32_08", "GK1_05", ""},  // too short to hold a texture number
        {"Wall_32_09", "GK1_x05", ""}, // no number
        {"Cei", "GK1_005", "You see a mossy wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& wall = piece(c.name, c.material);
        scroll->Clear();
        player->LookMode();
        EXPECT_EQ(Said(), c.seen);
        Scene().Destroy(wall);
        Frames(1, 0.0f);
    }
}

TEST_F(PlayerRays, talkingToNothingTalksToYourself) {
    player->TalkMode();
    EXPECT_EQ(Said(), "Talking to yourself?");
}

TEST_F(PlayerRays, aBodyFallenBelowTheLevelReturnsToTheLastVisitedTile) {
    world->Tilemaps[0] = std::make_unique<TileMap>(0);
    world->Tilemaps[0]->Tiles[5][6].floorHeight = 8;
    // The last visited tile is static state and tells the rescue where to put the body.
    TileMap::visitedTileX = 5;
    TileMap::visitedTileY = 6;
    player->transform().position({3.0f, -9.9f, 3.0f});
    // The qualified call runs the base class's step directly, without the rest of the player's own
    // update.
    player->Character::Update();
    EXPECT_EQ(player->transform().position(), glm::vec3(3.0f, -9.9f, 3.0f));
    // The limit lies between -9.9, which leaves the body alone, and -10.5, which sends it back.
    player->transform().position({3.0f, -10.5f, 3.0f});
    player->Character::Update();
    // Tiles are 1.2 wide and floor heights count in steps of 0.15, so the body lands in the middle
    // of tile 5, 6 at (6.6, 1.2, 7.8). The tile's y runs along the world's z.
    EXPECT_EQ(player->transform().position(), glm::vec3(5 * 1.2f + 0.6f, 8 * 0.15f, 6 * 1.2f + 0.6f));
}

TEST_F(PlayerRays, theTileAndTerrainUnderThePlayerAreTrackedOnlyOnTheGrid) {
    world->Tilemaps[0] = std::make_unique<TileMap>(0);
    world->Tilemaps[0]->Tiles[5][6]._terrain = 16;
    // The point lies off the tile's centre on purpose: 6.3 / 1.2 = 5.25 and 8.1 / 1.2 = 6.75. The
    // second must be cut down to 6, as rounding would give 7.
    player->transform().position({5 * 1.2f + 0.3f, 1.0f, 6 * 1.2f + 0.9f});
    world->PositionDetect();
    EXPECT_EQ(TileMap::visitTileX, 5);
    EXPECT_EQ(TileMap::visitTileY, 6);
    EXPECT_EQ(player->terrainType, 16);
    EXPECT_EQ(player->CurrentTerrain, 16);
    // No-clip and flying can take the body off the map: the last tile and terrain stand.
    for (const glm::vec3 off : {glm::vec3(-0.5f, 1.0f, 3.0f), glm::vec3(3.0f, 1.0f, -0.1f),
                                glm::vec3(77.0f, 1.0f, 3.0f), glm::vec3(3.0f, 1.0f, 64 * 1.2f + 0.1f)}) {
        // One point lies beyond each edge of the grid. Cutting -0.1 / 1.2 towards zero would give
        // 0 and pass for a real tile, so negative positions have to be ruled out separately. On
        // the far side 77 / 1.2 = 64.2 gives 64, one past the last index of 63.
        player->transform().position(off);
        world->PositionDetect();
        EXPECT_EQ(TileMap::visitTileX, 5);
        EXPECT_EQ(TileMap::visitTileY, 6);
        EXPECT_EQ(player->terrainType, 16);
    }
}

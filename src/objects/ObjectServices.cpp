/*
 * Holds the replaceable functions through which object code reaches creatures, player, HUD and
 * sound, and gives each a working default. Reset installs the defaults once during static
 * initialisation and is also registered with engine::Statics. A scene may then assign its own
 * function over a default. The defaults look up the world or player at call time, so they can be
 * installed before either exists.
 */
#include "objects/ObjectServices.h"

#include "core/CommonObjectDatLoader.h"
#include "core/GRLoader.h"
#include "core/ObjectDatLoader.h"
#include "creatures/Magic.h"
#include "creatures/NPC.h"
#include "geometry/AnimationOverlay.h"
#include "geometry/Billboard.h"
#include "geometry/BillboardNPC.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

std::function<ObjectServices::CommonProperties(int)> ObjectServices::CommonObject;
std::function<int(int)> ObjectServices::CritterBlood;
std::function<void()> ObjectServices::CursorToDefault;
std::function<void(int, int, int)> ObjectServices::CastEnchantmentOnPlayer;
std::function<void()> ObjectServices::PlayerSleep;
std::function<int(int)> ObjectServices::QuestVariable;
std::function<int(engine::SceneObject&)> ObjectServices::CreatureRace;
std::function<void(ObjectInteraction&, int)> ObjectServices::PlaySoundEffect;
std::function<engine::Component*(engine::SceneObject&, float)> ObjectServices::AddSoundSource;
std::function<void(engine::SceneObject&, bool)> ObjectServices::AddBillboard;
std::function<void(engine::SceneObject&, int, int, int)> ObjectServices::AddAnimationOverlay;

// An image set number outside the three cases, a missing world and an unloaded set all leave the
// pointer null and end at the placeholder sprite.
std::shared_ptr<engine::Sprite> ObjectServices::RequestSprite(int imageSet, int index) {
    const GameWorldController* world = GameWorldController::instance;
    GRLoader* set = nullptr;
    if (world) {
        switch (imageSet) {
        case GRLoader::OBJECTS_GR:
            set = world->ObjectArt.get();
            break;
        case GRLoader::TMOBJ_GR:
            set = world->TmObjArt.get();
            break;
        case GRLoader::TMFLAT_GR:
            set = world->TmFlatArt.get();
            break;
        default:
            break;
        }
    }
    return set ? set->RequestSprite(index) : GRLoader::NullSprite();
}

// Assigns every hook, so none stays an empty std::function, which would throw when called. It also
// discards whatever a scene plugged in, so scenes must install their functions again after a
// reset.
void ObjectServices::Reset() {
    CommonObject = [](int item_id) {
        const GameWorldController* world = GameWorldController::instance;
        const auto* row = world && world->commonObject ? world->commonObject->At(item_id) : nullptr;
        // Copies three fields out of the row, so the caller holds no pointer into the table; an id
        // without a row gives all zeros.
        return row ? CommonProperties{row->mass, row->CanBelongTo, row->FlagCanBePickedUp} : CommonProperties{};
    };
    CritterBlood = [](int critter) {
        const GameWorldController* world = GameWorldController::instance;
        // The bounds test must come before the cast to size_t, where a negative number would
        // become a huge index. Item id 63 gives critter -1 and so 0 blood, while id 64 reads entry
        // 0.
        if (!world || !world->objDat || critter < 0 ||
            critter >= static_cast<int>(world->objDat->critterStats.size())) {
            return 0;
        }
        return world->objDat->critterStats[static_cast<size_t>(critter)].Blood;
    };
    CursorToDefault = [] {};
    QuestVariable = [](int) { return 0; };
    CreatureRace = [](engine::SceneObject& object) {
        const NPC* npc = object.GetComponent<NPC>();
        return npc ? npc->GetRace() : -1;
    };
    PlaySoundEffect = [](ObjectInteraction&, int) {};
    // Callers must accept a null source, since this default creates none.
    AddSoundSource = [](engine::SceneObject&, float) -> engine::Component* { return nullptr; };
    AddBillboard = [](engine::SceneObject& sprite, bool creature) {
        if (creature) {
            sprite.AddComponent<BillboardNPC>();
        } else {
            sprite.AddComponent<Billboard>();
        }
    };
    AddAnimationOverlay = [](engine::SceneObject& object, int StartFrame, int NoOfFrames, int StartingDuration) {
        // The values are written after the component is attached, so code that runs inside
        // AddComponent cannot see them yet.
        AnimationOverlay& overlay = object.AddComponent<AnimationOverlay>();
        overlay.StartFrame = StartFrame;
        overlay.NoOfFrames = NoOfFrames;
        overlay.StartingDuration = StartingDuration;
    };
    CastEnchantmentOnPlayer = [](int EffectID, int SpellRule, int CastType) {
        GKCharacter* player = GKCharacter::Instance;
        if (player && player->PlayerMagic) {
            player->PlayerMagic->CastEnchantment(player->sceneObject(), nullptr, EffectID, SpellRule, CastType);
        }
    };
    PlayerSleep = [] {
        if (GKCharacter* player = GKCharacter::Instance) {
            player->Sleep();
        }
    };
}

namespace {
// This must stay below the hook definitions: statics in one source file are initialised from top
// to bottom, and Reset assigns to hooks that have to be constructed first.
const bool registered = [] {
    ObjectServices::Reset();
    return engine::Statics::Register(&ObjectServices::Reset);
}();
} // namespace

} // namespace Hollowmark

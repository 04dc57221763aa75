// Books, scrolls, the exploding book and signs.
#include "objects/Readable.h"
#include "objects/ReadableTrap.h"
#include "objects/Sign.h"

#include "core/StringController.h"
#include "cutscenes/CutsAnimator.h"
#include "hud/GKHUD.h"
#include "hud/HudAnimation.h"
#include "hud/ScrollController.h"
#include "objects/Food.h"
#include "objects/ObjectServices.h"
#include "objects/ObjectVerbs.h"
#include "objects/container_obj.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <array>

namespace Hollowmark {

namespace {

using OI = ObjectInteraction;

// Compared with the whole link, before the 512 that Read() subtracts.
constexpr int kStewBook = 769;
constexpr int kBowl = 142, kMushroom = 184, kPort = 190, kDeadRotworm = 217, kStew = 283;

} // namespace

// ---- Readable

bool Readable::use() {
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return ActivateByObject(hand);
    }
    if (_RES == GAME_GK1 && link() == kStewBook) {
        // Using the recipe book always tries to cook. Its text is still reached through LookAt(),
        // which goes straight to Read().
        return MixRotwormStew();
    }
    return Read();
}

bool Readable::LookAt() {
    return Read();
}

bool Readable::Read() {
    ObjectInteraction* o = objInt();
    if (!o) {
        return false;
    }
    const int type = o->GetItemType();
    // The type is checked before the place, so an object that is neither book nor scroll reports
    // its item id even when it lies in the world.
    if (type != OI::SCROLL && type != OI::BOOK) {
        ObjectVerbs::Say("READABLE TYPE NOT FOUND! (" + std::to_string(o->item_id) + ")");
        return false;
    }
    if (!o->PickedUp()) {
        return object_base::LookAt();
    }
    // This one link plays a looping animation in the small cutscene window instead of showing
    // text. Without that window nothing is shown, yet the read still counts as done.
    if (_RES == GAME_GK1 && o->link == 520) {
        if (GKHUD::instance && GKHUD::instance->CutScenesSmall && GKHUD::instance->CutScenesSmall->anim) {
            CutsAnimator& anim = *GKHUD::instance->CutScenesSmall->anim;
            anim.SetAnimation = "cs410.n01";
            anim.looping = true;
        }
        return true;
    }
    // Links to text are stored with 512 added: link 530 shows string 18 of block 3.
    ObjectVerbs::SetScroll(ObjectVerbs::Str(3, o->link - 512));
    return true;
}

float Readable::GetWeight() {
    // The table holds mass in tenths: 15 gives a weight of 1.5.
    return static_cast<float>(ObjectServices::CommonObject(item_id()).mass) * 0.1f;
}

std::string Readable::UseVerb() {
    return "read";
}

std::string Readable::ExamineVerb() {
    return "read";
}

// The bowl is searched first, and nothing is changed until all three ingredients are found and no
// foreign item lies among them. Every outcome returns true, since the use is answered by a message
// even when no stew comes of it.
bool Readable::MixRotwormStew() {
    GKCharacter* player = ObjectVerbs::Player();
    PlayerInventory* inventory = player ? player->playerInventory.get() : nullptr;
    Container* carried = inventory ? inventory->playerContainer.get() : nullptr;
    ObjectInteraction* bowl = carried ? carried->findItemOfType(kBowl) : nullptr;
    Container* pot = bowl ? bowl->GetComponent<Container>() : nullptr;
    // Covers every gap in the chain above: no player, no inventory, no bowl carried, or a bowl
    // without a container.
    if (!pot) {
        ObjectVerbs::Say(1, 150);
        return true;
    }
    ObjectInteraction* mushroom = nullptr;
    ObjectInteraction* port = nullptr;
    ObjectInteraction* rotworm = nullptr;
    bool other = false;
    for (int i = 0; i <= pot->MaxCapacity(); ++i) {
        ObjectInteraction* item = pot->GetItemAt(i);
        if (!item) {
            continue;
        }
        switch (item->item_id) {
        case kMushroom:
            mushroom = item;
            break;
        case kPort:
            port = item;
            break;
        case kDeadRotworm:
            rotworm = item;
            break;
        default:
            // A single foreign item spoils the recipe, even if all three ingredients are there.
            other = true;
            break;
        }
    }
    if (!mushroom || !port || !rotworm || other) {
        ObjectVerbs::Say(1, 148);
        return true;
    }
    ObjectVerbs::Say(1, 149);
    for (ObjectInteraction* used : std::array{mushroom, port, rotworm}) {
        // Each ingredient leaves the container before it is consumed, so the bowl does not keep a
        // cell pointing to a consumed object.
        pot->RemoveItemFromContainer(used);
        used->consumeObject();
    }
    // The bowl object itself turns into the stew; no new object is made, so a full object list
    // cannot stop the recipe.
    bowl->ChangeType(kStew);
    // The bowl stops being a container as a whole: its contents, its container behaviour and its cells.
    engine::SceneObject& stew = bowl->sceneObject();
    if (container_obj* asContainer = stew.GetComponent<container_obj>()) {
        stew.scene().DestroyImmediate(*asContainer);
    }
    // The pot pointer is dead from here on. Only the bowl and its scene object are used below.
    stew.scene().DestroyImmediate(*pot);
    stew.AddComponent<Food>();
    // With isquant set the link is a quantity, so the stew counts as one portion and the link no
    // longer stands for contents.
    bowl->isquant = 1;
    bowl->link = 1;
    if (inventory) {
        inventory->Refresh();
    }
    return true;
}

// ---- ReadableTrap

bool ReadableTrap::use() {
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return ActivateByObject(hand);
    }
    ObjectVerbs::Say("The book explodes in your face!");
    if (GKCharacter* player = ObjectVerbs::Player()) {
        player->ApplyDamage(engine::Random::Range(1, 20));
    }
    // Index 8 needs at least nine variables. With fewer, or with no quest state, the mark is
    // skipped and the book is still used up.
    if (Quest* quest = Quest::instance; quest && quest->QuestVariables.size() > 8) {
        quest->QuestVariables[8] = 1;
    }
    if (ObjectInteraction* o = objInt()) {
        o->consumeObject();
    }
    return true;
}

// ---- Sign

void Sign::Start() {
    Decal::Start();
    engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
    if (!box) {
        box = &sceneObject().AddComponent<engine::BoxCollider>();
    }
    box->size({0.3f, 0.3f, 0.1f});
    // The centre is raised by half the height of 0.3, so the box stands on the object's origin.
    box->center({0.0f, 0.15f, 0.0f});
    if (ObjectInteraction* o = objInt()) {
        // The low three bits of the flags choose one of eight images, 20 to 27. Flags of 10 give
        // 10 & 7 = 2, so image 22.
        setSpriteTMOBJ(o->ObjectSprite.get(), (o->flags & 7) + 20);
    }
}

bool Sign::use() {
    return Read();
}

bool Sign::LookAt() {
    return Read();
}

bool Sign::Read() {
    ObjectInteraction* o = objInt();
    if (!o) {
        return false;
    }
    // In GK2 the link is a text number only when isquant is 1; otherwise it is the index of
    // another object.
    if (_RES == GAME_GK2 && o->isquant != 1) {
        ObjectInteraction* linked = ObjectLoader::getObjectIntAt(o->link);
        if (!linked) {
            return false;
        }
        const int type = linked->GetItemType();
        if (type == OI::A_LOOK_TRIGGER || type == OI::A_USE_TRIGGER) {
            object_base* trigger = linked->behaviour();
            // A trigger without a behaviour gives false, as does one that refuses to fire.
            return trigger && trigger->Activate(&sceneObject());
        }
        ObjectVerbs::Say("You need to investigate me " + sceneObject().name());
        return true;
    }
    // The same offset as in books: link 515 shows string 3 of block 8.
    ObjectVerbs::Say(8, o->link - 512);
    return true;
}

std::string Sign::UseVerb() {
    return "read";
}

std::string Sign::ExamineVerb() {
    return "read";
}

} // namespace Hollowmark

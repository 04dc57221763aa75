/*
 * Shows a gravestone's picture and text, and lets the player bury bones in it. Outside GK2 the
 * link less 512 is the grave number, which selects both the text and a byte of GRAVE.DAT that
 * gives the picture. LookAt() starts the picture and a timer, and Update() puts the base animation
 * back when the time is up. Burial compares the picture id with one particular grave and the
 * bones' quality with 63.
 */
#include "objects/Grave.h"

#include "core/GameModel.h"
#include "core/Loader.h"
#include "core/StringController.h"
#include "creatures/NPC.h"
#include "cutscenes/CutsAnimator.h"
#include "hud/GKHUD.h"
#include "hud/HudAnimation.h"
#include "objects/ObjectServices.h"
#include "objects/ObjectVerbs.h"
#include "traps/a_create_object_trap.h"
#include "traps/trigger_base.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace Hollowmark {

namespace {
constexpr int kBones = 198;
constexpr int kVirudarsGrave = 5;
constexpr int kBurialTrigger = 495;
} // namespace

int Grave::PictureOf(std::span<const uint8_t> graveDat, int graveNo) {
    if (graveNo < 0 || graveNo >= static_cast<int>(graveDat.size())) {
        engine::LogWarningf("GRAVE.DAT: no entry for grave {} at offset 0x{:x} (the file holds {} bytes)", graveNo,
                            graveNo, graveDat.size());
        return -1;
    }
    // Stored pictures count from 1, so a byte of 6 is picture 5, and a byte of 0 gives -1, the
    // same result as a missing entry.
    return graveDat[static_cast<size_t>(graveNo)] - 1;
}

// Gives 0 in GK2 or for a link below 512, and -1 when the file can't be read. Link 515 reads the
// byte at offset 3. The file is loaded anew on each call that gets that far, so this isn't meant
// for every frame.
int Grave::GraveID() {
    if (_RES == GAME_GK2) {
        return 0;
    }
    if (link() < 512) {
        return 0;
    }
    std::vector<uint8_t> data;
    if (!Loader::ReadStreamFile(GameModel::CurrentModel().BasePath + "DATA" + sep() + "GRAVE.DAT", data)) {
        return -1;
    }
    return PictureOf(data, link() - 512);
}

void Grave::ShowPicture(const std::string& animation) {
    GKHUD* hud = GKHUD::instance;
    if (hud && hud->CutScenesSmall && hud->CutScenesSmall->anim) {
        hud->CutScenesSmall->anim->SetAnimation = animation;
    }
}

bool Grave::LookAt() {
    const int id = GraveID();
    // Picture id -1 (a byte of 0, or no entry in the index file) shows no picture.
    if (id >= 0) {
        ShowPicture("Grave_" + std::to_string(id));
        LookingAt = true;
        // Restarting the timer gives a second look the full display time, even while the first
        // picture is still up.
        timeOut = 0.0f;
    }
    ObjectVerbs::Say(ObjectVerbs::Str(8, link() - 512));
    return true;
}

bool Grave::use() {
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return ActivateByObject(hand);
    }
    return LookAt();
}

std::string Grave::UseObjectOnVerb_World() {
    const ObjectInteraction* hand = CurrentObjectInHand();
    if (hand && hand->item_id == kBones) {
        return "bury remains";
    }
    return object_base::UseObjectOnVerb_Inv();
}

bool Grave::ActivateByObject(ObjectInteraction* ObjectUsed) {
    if (!ObjectUsed) {
        return false;
    }
    const bool bones = ObjectUsed->item_id == kBones;
    const bool virudarsBones = bones && ObjectUsed->quality == 63;
    // GraveID() is 0 in GK2, so this branch is taken only in the other game.
    if (GraveID() == kVirudarsGrave) {
        if (!bones) {
            return ObjectUsed->FailMessage();
        }
        if (virudarsBones) {
            ObjectVerbs::Say(1, StringController::str_you_thoughtfully_give_the_bones_a_final_resting_place_);
            ObjectInteraction* marker = ObjectLoader::getObjectIntAt(kBurialTrigger);
            if (marker) {
                // Moves the stone on to the next grave number, which changes its text and the
                // GRAVE.DAT byte it reads. GraveID() must therefore be asked before this step.
                link(link() + 1);
                ObjectUsed->consumeObject();
                if (auto* trigger = marker->sceneObject().GetComponent<trigger_base>()) {
                    trigger->Activate(&sceneObject());
                }
                if (Quest::instance) {
                    Quest::instance->isVirudarBuried = true;
                }
                CurrentObjectInHand(nullptr);
                // Read only after the trigger has run, because activating it may create the object
                // whose name is looked up here. With no name, no such object or no NPC on it, the
                // conversation is skipped.
                const std::string& created = a_create_object_trap::LastObjectCreated;
                engine::SceneObject* ghost = created.empty() ? nullptr : scene().Find(created);
                if (NPC* npc = ghost ? ghost->GetComponent<NPC>() : nullptr) {
                    npc->TalkTo();
                }
            }
        } else {
            ObjectVerbs::Say(1, 259);
        }
    } else if (!virudarsBones) {
        CurrentObjectInHand(nullptr);
        return ObjectUsed->FailMessage();
    } else {
        // Bones of quality 63 brought to a different grave get the same message as other bones
        // brought to the right one; in both cases they are not consumed.
        ObjectVerbs::Say(1, 259);
    }
    CurrentObjectInHand(nullptr);
    return true;
}

void Grave::Update() {
    Model3D::Update();
    if (!LookingAt) {
        return;
    }
    timeOut += engine::Time::deltaTime;
    // Time is summed from frame lengths, so the picture stays for at least kPictureSeconds and
    // goes on the first frame that reaches it.
    if (timeOut >= kPictureSeconds) {
        LookingAt = false;
        timeOut = 0.0f;
        ShowPicture("Anim_Base");
    }
}

} // namespace Hollowmark

/*
 * Turns the name in SetAnimation into a still picture or a file played frame by frame. Update
 * notices a new name and PlayAnimFile stops the running routines, then shows a picture or starts
 * cutscenerunner. When a file has run out, PostAnimPlay writes the follow-up name into
 * SetAnimation, and the next Update starts that in turn. A death thus goes from "death" to
 * "cs403.n02", then through GameOver to the base image.
 */
#include "cutscenes/CutsAnimator.h"

#include "core/BytLoader.h"
#include "core/CutsLoader.h"
#include "cutscenes/Cuts.h"
#include "hud/GKHUD.h"
#include "hud/HudAnimation.h"
#include "hud/HudArt.h"
#include "hud/MainMenuHud.h"
#include "hud/WindowDetectGK.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace Hollowmark {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void CameraMask(int mask) {
    GKCharacter* player = GKCharacter::Instance;
    if (player && player->playerCam) {
        player->playerCam->cullingMask = static_cast<uint32_t>(mask);
    }
}

} // namespace

void CutsAnimator::Start() {
    Show(anim_base);
    mode = false;
}

void CutsAnimator::Update() {
    GuiBase::Update();
    // Only a change of name starts anything: writing the name that is already set doesn't restart
    // its animation.
    if (PrevAnimation != SetAnimation) {
        PrevAnimation = SetAnimation;
        PlayAnimFile(SetAnimation);
    }
}

// Every picture but the base image is drawn unlit: opaque, whatever alpha its reader gave it.
void CutsAnimator::Show(const ArtLoader::TexturePtr& picture) {
    ShowPicture(TargetControl, picture);
    if (TargetControl) {
        TargetControl->opaque(picture != anim_base);
    }
}

// The loader is shared with the world controller, so its frames stay alive while either still
// holds it.
void CutsAnimator::LoadCuts(const std::string& file) {
    cuts = std::make_shared<CutsLoader>(file);
    if (GameWorldController::instance) {
        GameWorldController::instance->cutsLoader = cuts;
    }
}

void CutsAnimator::ShowFrame(int index) {
    // An index outside the file leaves the picture that is already showing.
    if (cuts && index >= 0 && index < static_cast<int>(cuts->ImageCache.size())) {
        Show(cuts->ImageCache[static_cast<size_t>(index)]);
    }
}

void CutsAnimator::PlayAnimFile(const std::string& animName) {
    // The view is switched off for every name first; only the base-image branch below switches it
    // on again. A fade or a still therefore hides the 3D view until another name is written.
    CameraMask(0);
    // Branches that start cutscenerunner must clear this again, because the runner leaves as soon
    // as it finds Reset set.
    Reset = true;
    frameIndex = 0;
    StopAllRoutines();

    // The fixed names are compared in lower case, whereas the Volcano and Grave prefixes below are
    // matched as written, case included.
    const std::string key = Lower(SetAnimation);
    const auto fullScreenImage = [&](int index) {
        GameWorldController* world = GameWorldController::instance;
        if (world && world->bytloader) {
            Show(world->bytloader->LoadImageAt(index));
        }
    };
    // Plays a file once, with looping off so that the runner reaches PostAnimPlay, which picks
    // what follows by the name still held in SetAnimation.
    const auto death = [&](const char* file) {
        LoadCuts(file);
        ShowFrame(0);
        mode = true;
        looping = false;
        Reset = false;
        StartRoutine(cutscenerunner());
    };
    if (key == "anim_base" || key == "cuts_blank" || key.empty()) {
        Show(anim_base);
        CameraMask(HudAnimation::NormalCullingMask);
    } else if (key == "fadetored") {
        Show(red);
    } else if (key == "fadetoblacksleep") {
        Show(black);
    } else if (key == "gk2resurrecttransition") {
        Show(black);
        mode = false;
        looping = false;
        // No file plays here: one black picture stands for 0.2 s, then PostAnimPlay revives the
        // player.
        StartRoutine(CutsceneWait(kFrameSeconds));
    } else if (key == "almricsitting") {
        LoadCuts("cs000.n11");
        ShowFrame(0);
    } else if (key == "death") {
        death("cs403.n01");
    } else if (key == "death_final") {
        death("cs403.n02");
    } else if (key == "death_with_sapling") {
        death("cs402.n01");
    } else if (key == "splashmaridel" || key == "pres1_0000") {
        fullScreenImage(5);
    } else if (key == "splashtarnwell" || key == "splashmaridelvex" || key == "pres2_0000") {
        fullScreenImage(6);
    } else if (key == "splashquillon") {
        fullScreenImage(7);
    } else if (key == "splashmarideldemo") {
        fullScreenImage(9);
    } else if (SetAnimation.starts_with("Volcano")) {
        LoadCuts("cs400.n01");
        // The last character alone picks the frame, so "Volcano3" shows frame 3 and only frames 0
        // to 9 can be reached. Without a digit the file is loaded but the picture doesn't change.
        const char last = SetAnimation.back();
        if (std::isdigit(static_cast<unsigned char>(last))) {
            ShowFrame(last - '0');
        }
    } else if (SetAnimation.starts_with("Grave")) {
        LoadCuts("cs401.n01");
        // The first number in the name is the frame: "Grave12" shows frame 12. A fraction is cut
        // off by the cast, and a name without a number leaves the picture as it was.
        static const std::regex kNumber(R"(([-+]?[0-9]*\.?[0-9]+))");
        std::smatch match;
        if (std::regex_search(SetAnimation, match, kNumber)) {
            ShowFrame(static_cast<int>(std::stof(match.str(1))));
        }
    } else {
        // Any other name is a file to play. looping isn't touched here: it keeps the value set
        // before, by the full-screen player for its entries or by the death branch, whose second
        // half must also play just once.
        mode = true;
        Reset = false;
        std::string file = animName;
        std::replace(file.begin(), file.end(), '_', '.');
        LoadCuts(file);
        StartRoutine(cutscenerunner());
    }
}

engine::Routine CutsAnimator::cutscenerunner() {
    for (;;) {
        if (Reset) {
            co_return;
        }
        if (mode) {
            const int frames = cuts ? static_cast<int>(cuts->ImageCache.size()) : 0;
            if (frameIndex < frames) {
                ShowFrame(frameIndex);
                ++frameIndex;
            } else if (looping) {
                ShowFrame(0);
                // Frame 0 has just been shown, so the next step goes on with frame 1.
                frameIndex = 1;
            } else {
                Show(black);
                PostAnimPlay();
            }
        } else {
            Reset = true;
        }
        co_await engine::WaitForSeconds{kFrameSeconds};
    }
}

engine::Routine CutsAnimator::CutsceneWait(float /*waittime*/) {
    co_await engine::WaitForSeconds{kFrameSeconds};
    PostAnimPlay();
}

void CutsAnimator::PostAnimPlay() {
    // SetAnimation may hold the short name or the file name of the same animation, so both are
    // tested.
    const std::string key = Lower(SetAnimation);
    if (key == "cs403.n01" || key == "death") {
        SetAnimation = "cs403.n02";
    } else if (key == "cs403.n02" || key == "death_final") {
        GameOver();
    } else if (key == "cs402.n01" || key == "death_with_sapling" || key == "gk2resurrecttransition") {
        // The camera mask isn't restored here: the base-image branch of PlayAnimFile does that at
        // the next Update.
        SetAnimation = "Anim_Base";
        if (GKCharacter* player = GKCharacter::Instance) {
            if (_RES == GAME_GK2) {
                player->ResurrectPlayerGK2();
            } else {
                player->ResurrectPlayerGK1();
            }
        }
    } else {
        CameraMask(HudAnimation::NormalCullingMask);
        SetAnimation = "Anim_Base";
    }
}

// Unlike Cuts::GotoMainMenu, this also gives up the cached levels: every tile map and object list
// is released and the level number becomes -1. The scene objects are destroyed before the data is
// released.
void CutsAnimator::GameOver() {
    SetAnimation = "Anim_Base";
    GameWorldController* world = GameWorldController::instance;
    if (world) {
        world->AtMainMenu = true;
    }
    Cuts::DestroyLevelObjects();
    if (world) {
        for (auto& map : world->Tilemaps) {
            map.reset();
        }
        for (auto& list : world->objectList) {
            list.reset();
        }
    }
    if (GKHUD* hud = GKHUD::instance) {
        hud->CursorIcon(hud->CursorIconDefault);
        hud->BlockAllHudRaycasts(false);
    }
    MainMenuHud::ShowTitleMenu();
    if (world) {
        world->LevelNo = -1;
    }
    WindowDetectGK::SwitchFromMouseLook();
}

} // namespace Hollowmark

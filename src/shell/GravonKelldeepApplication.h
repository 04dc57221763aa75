#pragma once

#include "shell/PathMode.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace Hollowmark::Game {

// The shell scene's application component: it asks for storage access when it starts and turns the folder
// picker's answer into one of the two path events. Its state is static and outlives the shell scene.
class GravonKelldeepApplication : public engine::Component {
public:
    // Set by the start screen before each pick; nothing resets it.
    static Game::PathMode PathMode;
    // The folder exactly as the picker gives it (no trailing separator). Subscribers run in subscription order.
    static engine::Event<const std::string&> OnGamePathSet;
    static engine::Event<const std::string&> OnMusicPathSet;

    // The folder this run plays when none is set (the desktop's sample game); held in memory, never saved. ""
    // for none.
    static std::string RunGameFolder;
    // Its music folder, put in with it when no music folder is set.
    static std::string RunMusicFolder;
    // True while the settings model's folders are those put there for this run.
    static bool UsingRunGameFolder;
    static bool UsingRunMusicFolder;

    // GameModel::Save of the current model, without the folders that are only this run's.
    static bool SaveSettings();

    // The picker's answer: OnMusicPathSet in Music mode, otherwise OnGamePathSet.
    void SetGamePath(const std::string& path);
    // The application component of the running scene, or null.
    static GravonKelldeepApplication* Find();

    // Puts RunGameFolder (and RunMusicFolder) into the settings model when it holds no game folder.
    void Awake() override;
    void Start() override;
};

} // namespace Hollowmark::Game

#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace Hollowmark {

// The game scene, built in code: the world controller and the objects it refers to (the level anchors, the
// markers of world and inventory objects, the navigation-surface holders), the player with its look
// components, the HUD with its panels and widgets, and the managers (input, shell views, music, conversations).
class GameScene {
public:
    static constexpr int Index = 1;

    // The developer values the scene is made with (not settings): new levels from the level generator, and the
    // developer reports.
    struct DeveloperValues {
        bool EnableKelldeepGenerator = false;
        int Seed = kDefaultSeed;
        int startX = kDefaultStartX;
        int startY = kDefaultStartY;
        bool CreateReports = false;
        bool ShowOnlyInUse = true;
        bool DumpScdArk = false; // the event-archive dump's DoTheThingThisCodeDoes
        bool TableView = true;
    };
    // A seed whose level has open floor on the default start tile.
    static constexpr int kDefaultSeed = 1;
    static constexpr int kDefaultStartX = 32;
    static constexpr int kDefaultStartY = 32;
    static DeveloperValues Developer;
    // The desktop executable's developer arguments into `values`: "--generate-levels" (on, with the scene's seed
    // and start tile), "--generate-levels=SEED" or "--generate-levels=SEED,X,Y" (X, Y from 1 to 62), "--reports"
    // (the object report, and the event-archive dump as a table). False, with the reason, for anything else.
    static bool ReadDeveloperArguments(const std::vector<std::string>& arguments, DeveloperValues& values,
                                       std::string& error);

    // Names the game's layers, registers the input action set and builds the objects.
    static void Build(engine::Scene& scene);
};

} // namespace Hollowmark

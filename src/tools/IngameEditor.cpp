#include "tools/IngameEditor.h"

#include "player/GKCharacter.h"
#include "tools/KelldeepGenerator.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/InputField.h"

#include <charconv>
#include <string>

namespace Hollowmark {

IngameEditor* IngameEditor::instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { IngameEditor::instance = nullptr; });
} // namespace

void IngameEditor::Awake() {
    instance = this;
}

void IngameEditor::Start() {
    GuiBase_Draggable::Start();
    if (seed && KelldeepGenerator::instance) {
        seed->text(std::to_string(KelldeepGenerator::instance->Seed));
    }
}

void IngameEditor::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

std::optional<int> IngameEditor::ParseSeed(const std::string& text) {
    // Blanks around the number are allowed, as the integer parse of the original text field allows them.
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // A plus sign, as the integer parse allows it, but not before a minus.
    if (*begin == '+' && begin + 1 < end && begin[1] != '-') {
        ++begin;
    }
    int value = 0;
    const auto [next, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc{} || next != end || begin == end) {
        return std::nullopt;
    }
    return value;
}

void IngameEditor::GenerateRandomLevel() {
    const std::optional<int> levelseed = ParseSeed(seed ? seed->text() : std::string());
    if (!levelseed) {
        return;
    }
    KelldeepGenerator* generator = KelldeepGenerator::instance;
    TileMap* map = CurrentTileMap();
    if (!generator || !map) {
        engine::LogError("IngameEditor.GenerateRandomLevel : no level generator or no level to regenerate");
        return;
    }
    generator->GenerateLevel(*levelseed);
    generator->RoomsToTileMap(*map, map->Tiles);
    GameWorldController::WorldReRenderPending = true;
    GameWorldController::FullReRender = true;
    if (GKCharacter* player = GKCharacter::Instance) {
        const int x = generator->startX;
        const int y = generator->startY;
        const int h = TileMap::ValidTile(x, y) ? map->Tiles[x][y].floorHeight : 0;
        player->transform().position(glm::vec3(static_cast<float>(x) * 1.2f + 0.6f,
                                               static_cast<float>(h) * 0.15f + 0.1f,
                                               static_cast<float>(y) * 1.2f + 0.6f));
    }
}

} // namespace Hollowmark

#pragma once

#include "core/GKEBase.h"

#include <cstdint>
#include <memory>

namespace Hollowmark {

class TileMap;

// The random level generator. It does not generate yet: a generated
// level is solid rock and the start tile is the one the scene gives.
class KelldeepGenerator : public GKEBase {
public:
    static KelldeepGenerator* instance;

    int Seed = 0;
    int startX = 0;
    int startY = 0;

    void Awake() override;
    void OnDestroy() override;

    void GenerateLevel(int levelseed);
    // The tile map of the level last generated, for level levelNo.
    std::unique_ptr<TileMap> CreateTileMap(int16_t levelNo);
};

} // namespace Hollowmark

#pragma once

#include "core/GKEBase.h"
#include "core/StringController.h"

#include <memory>

namespace Hollowmark {

// The start-up of a Voltan scene: a strings controller of its own, filled from the Voltan text dump in the game
// data folder, which the scene's letter-sprite words then read.
class VoltanStartup : public GKEBase {
public:
    std::unique_ptr<StringController> StringControl;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Hollowmark

#pragma once

#include "core/ArtLoader.h"
#include "hud/GuiBase.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace engine::ui {
class Image;
}

namespace Hollowmark {

class GRLoader;

// The power gem: the attack's charge in tenths (pictures 0 to 9) and a flash at full charge (10 to 13, GK2 10 only)
// stepped every 0.1 s by the "UpdateMaxCharge" timer.
class Power : public GuiBase {
public:
    static constexpr int FlashFirst = 10;

    float PreviousCharge = -1.0f;
    int RepeatCounter = 0;
    int PreviousIndex = -1;
    engine::Ref<engine::ui::Image> uiPowerGem;
    std::vector<ArtLoader::TexturePtr> PowerGemArt = std::vector<ArtLoader::TexturePtr>(14);

    Power();
    ~Power() override;

    void UpdateMaxCharge();
    bool Flashing() const { return static_cast<bool>(flashTimer_); }

    void Start() override;
    void Update() override;

private:
    void ShowGem(int index);
    engine::TimerHandle flashTimer_{};
};

} // namespace Hollowmark

#pragma once

#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

// The grey-level image effect as a component beside a camera: while any of these is enabled on the camera's
// object, the camera draws its view in grey levels, mapped through the ramp of the latest one that has one.
// Removing one leaves the view grey for as long as another remains.
class GreyLevelView : public Component {
public:
    const std::shared_ptr<Texture2D>& ramp() const { return ramp_; }
    void ramp(std::shared_ptr<Texture2D> value);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Puts the effect of the object's views (leaving out `leaving`) on its camera.
    void Refresh(const GreyLevelView* leaving);

    std::shared_ptr<Texture2D> ramp_;
};

} // namespace engine

#pragma once

#include "core/ArtLoader.h"
#include "hud/HudScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Hollowmark::hud_layout {

constexpr int kUiLayer = 5;

// A rectangle of the GK1 layout: pixels of the 320 x 200 screen (or of the parent panel), from the top-left.
struct Box {
    float x;
    float y;
    float w;
    float h;
};

// Parent sizes by object, for turning a top-left box into a position from the parent's centre; the canvas counts
// as the games' screen.
inline glm::vec2 SizeOf(const engine::SceneObject& object) {
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    return rect && !object.GetComponent<engine::ui::Canvas>() ? rect->sizeDelta()
                                                              : glm::vec2(HudScene::Width, HudScene::Height);
}

class Builder {
public:
    explicit Builder(engine::Scene& scene) : scene_(scene), blank_(ArtLoader::CreateBlankImage(1, 1)) {}

    // An object laid out at box within its parent, centre-anchored so that positions count from the parent's centre.
    engine::SceneObject& Node(const std::string& name, engine::SceneObject& parent, const Box& box,
                              bool active = true) {
        engine::SceneObject& object = scene_.CreateObject(name, &parent);
        object.layer(kUiLayer);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        const glm::vec2 size = SizeOf(parent);
        rect.sizeDelta({box.w, box.h});
        rect.anchoredPosition({box.x + box.w / 2 - size.x / 2, size.y / 2 - (box.y + box.h / 2)});
        object.SetActive(active);
        return object;
    }
    // An object that fills its parent.
    engine::SceneObject& Fill(const std::string& name, engine::SceneObject& parent, bool active = true) {
        const glm::vec2 size = SizeOf(parent);
        return Node(name, parent, {0, 0, size.x, size.y}, active);
    }
    // An image that shows nothing until a picture is given.
    engine::ui::Image& Picture(engine::SceneObject& object, bool raycast = false) {
        auto& image = object.AddComponent<engine::ui::Image>();
        image.texture(blank_);
        image.raycastTarget = raycast;
        return image;
    }
    engine::ui::Image& PictureNode(const std::string& name, engine::SceneObject& parent, const Box& box,
                                   bool active = true, bool raycast = false) {
        return Picture(Node(name, parent, box, active), raycast);
    }
    // A plain coloured rectangle.
    engine::ui::Image& Colour(const std::string& name, engine::SceneObject& parent, const Box& box,
                              engine::Color colour) {
        auto& image = Node(name, parent, box).AddComponent<engine::ui::Image>();
        image.color(colour);
        image.raycastTarget = false;
        return image;
    }
    engine::ui::Text& Label(const std::string& name, engine::SceneObject& parent, const Box& box, int size = 6,
                            engine::ui::TextAnchor align = engine::ui::TextAnchor::UpperLeft) {
        auto& text = Node(name, parent, box).AddComponent<engine::ui::Text>();
        text.fontSize(size);
        text.alignment(align);
        text.raycastTarget = false;
        text.color(engine::Color(0.95f, 0.9f, 0.75f, 1.0f));
        return text;
    }

private:
    engine::Scene& scene_;
    ArtLoader::TexturePtr blank_;
};

} // namespace Hollowmark::hud_layout

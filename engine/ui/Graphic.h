#pragma once

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine::ui {

class Canvas;

// A widget that draws quads in its layout rectangle with one texture. Its quads are kept between frames and
// rebuilt only when it changed or its rectangle moved. A raycast target takes the pointer where its rectangle is.
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void color(const Color& value);
    bool raycastTarget = true;

    // The texture of its quads; null draws plain white.
    virtual const Texture* mainTexture() const { return nullptr; }
    // Its texture is drawn as opaque, whatever the texture's own alpha.
    virtual bool opaqueTexture() const { return false; }
    // Asks for its quads to be built again at the next draw.
    void SetVerticesDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Appends quads (four vertices each, see UiVertex) for the rectangle in screen pixels; scale is screen pixels
    // per canvas unit.
    virtual void BuildMesh(std::vector<UiVertex>& out, const Rect& rect, float scale) = 0;
    // True when its quads must be rebuilt although nothing was marked (a font atlas that was reset).
    virtual bool Stale() const { return false; }
    static void AddQuad(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, Color32 color);

private:
    friend class Canvas;
    const std::vector<UiVertex>& Mesh(const Rect& rect, float scale);

    Color color_ = Color::White();
    std::vector<UiVertex> mesh_;
    Rect builtRect_;
    float builtScale_ = 0.0f;
    bool dirty_ = true;
};

// Multiplies the alpha of everything under it, and can make that part of the tree neither interactable nor a
// pointer target.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void alpha(float value);
    bool interactable() const { return interactable_; }
    void interactable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool value);

    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// Clips what lies under it, drawing and pointer alike, to its rectangle.
class RectMask : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::ui

#pragma once

#include "engine/render/Rect.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Transform;
class SceneObject;
} // namespace engine

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;

// The root of a widget tree, drawn over the whole window after the cameras; canvases draw by sorting order (higher
// over lower, ties in the order they were enabled) and the pointer meets the highest first. With ScaleWithScreenSize
// one canvas unit is screen / reference resolution pixels: by width, by height or a blend of the two in log space
// (matchWidthOrHeight 0..1), or the smaller (Expand) or larger (Shrink) of the two. A canvas nested under another
// object still covers the whole window; the canvas above it stops at it.
// Its layout, its pointer targets and its quads are kept between frames and redone only after a change.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int value);
    ScaleMode uiScaleMode() const { return scaleMode_; }
    void uiScaleMode(ScaleMode value);
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void referenceResolution(glm::vec2 value);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void screenMatchMode(ScreenMatchMode value);
    float matchWidthOrHeight() const { return match_; }
    void matchWidthOrHeight(float value);
    // Screen pixels per canvas unit with ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void scaleFactor(float value);

    // The scale of the last layout.
    float scale() const { return scale_; }
    float ScaleFor(int screenWidth, int screenHeight) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Every enabled canvas, in drawing order (back to front), after the last UpdateAll.
    static const std::vector<Canvas*>& canvases();
    // Brings the trees, the layout and the pointer targets of every canvas up to date for the screen size.
    static void UpdateAll(int screenWidth, int screenHeight);
    // UpdateAll, then the frame's quads of every canvas, back to front; kept while nothing changes.
    static const UiDrawList& BuildDrawList(int screenWidth, int screenHeight);

    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        bool interactable = true; // no canvas group above it turns interaction off
    };
    // The top-most pointer target at a screen point, as of the last UpdateAll.
    static Hit Raycast(glm::vec2 screenPoint);
    // True when a canvas group above the object turns interaction off (as of the last UpdateAll).
    static bool IsInteractable(const SceneObject& object);

private:
    struct Node {
        Transform* transform = nullptr;
        RectTransform* rect = nullptr; // null: fills its parent
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        bool mask = false;
        int parent = -1;
        // From the layout.
        Rect screen;
        Rect clip;
        bool clipped = false;
        float alpha = 1.0f;
        bool raycasts = true;
        bool interactable = true;
    };
    bool TreeMatches() const;
    bool Matches(const Transform& t, size_t& index) const;
    void RebuildTree();
    void AddNodes(Transform& t, int parent);
    void Layout(int screenWidth, int screenHeight);
    void BuildQuads();
    bool Refresh(int screenWidth, int screenHeight);

    int sortingOrder_ = 0;
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    glm::vec2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float scaleFactor_ = 1.0f;

    std::vector<Node> nodes_;
    float scale_ = 1.0f;
    int laidOutWidth_ = -1;
    int laidOutHeight_ = -1;
    uint64_t structureSeen_ = 0;
    uint64_t layoutSeen_ = 0;
    uint64_t visualSeen_ = 0;
    bool quadsDirty_ = true;
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    uint64_t enableOrder_ = 0;
};

} // namespace engine::ui

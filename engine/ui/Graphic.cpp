/*
 * Caches each graphic's quads and reports changes to UiDirty, by kind: Visual for a graphic's own
 * look, Layout for group settings, Structure when a component comes or goes. Setters only mark;
 * the rebuild waits until Mesh is asked for the quads.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UiDirty.h"

namespace engine::ui {

void Graphic::color(const Color& value) {
    if (color_ != value) {
        color_ = value;
        SetVerticesDirty();
    }
}

void Graphic::SetVerticesDirty() {
    dirty_ = true;
    UiDirty::Visual();
}

void Graphic::OnEnable() {
    UiDirty::Structure();
}
void Graphic::OnDisable() {
    UiDirty::Structure();
}
void Graphic::OnDestroy() {
    UiDirty::Structure();
}

// Corners run around the rectangle from its minimum corner, y first; position and uv must keep the
// same order.
void Graphic::AddQuad(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, Color32 color) {
    out.push_back({{rect.x, rect.y}, {uv.x, uv.y}, color});
    out.push_back({{rect.x, rect.yMax()}, {uv.x, uv.yMax()}, color});
    out.push_back({{rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMax()}, color});
    out.push_back({{rect.xMax(), rect.y}, {uv.xMax(), uv.y}, color});
}

const std::vector<UiVertex>& Graphic::Mesh(const Rect& rect, float scale) {
    // The rectangle and scale are compared here, so a move or resize needs no dirty mark.
    if (dirty_ || Stale() || !(rect == builtRect_) || scale != builtScale_) {
        mesh_.clear();
        BuildMesh(mesh_, rect, scale);
        builtRect_ = rect;
        builtScale_ = scale;
        dirty_ = false;
    }
    return mesh_;
}

void CanvasGroup::alpha(float value) {
    // Setting the same alpha again, as a finished fade may, costs no layout pass.
    if (alpha_ != value) {
        alpha_ = value;
        UiDirty::Layout();
    }
}

void CanvasGroup::interactable(bool value) {
    interactable_ = value;
    UiDirty::Layout();
}

void CanvasGroup::blocksRaycasts(bool value) {
    blocksRaycasts_ = value;
    UiDirty::Layout();
}

void CanvasGroup::OnEnable() {
    UiDirty::Structure();
}
void CanvasGroup::OnDisable() {
    UiDirty::Structure();
}
void RectMask::OnEnable() {
    UiDirty::Structure();
}
void RectMask::OnDisable() {
    UiDirty::Structure();
}

} // namespace engine::ui

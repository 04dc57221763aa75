/*
 * Turns each enabled canvas's widget tree into a flat node array, lays it out, builds its textured
 * quads and joins the canvases into one cached draw list. BuildDrawList starts with UpdateAll,
 * which sorts the shared registry and calls Refresh on each canvas; Refresh compares the UiDirty
 * counters with those last seen to decide between a tree rebuild, a layout or just new quads.
 * Raycast and IsInteractable answer from the same node arrays, so they reflect the last layout
 * rather than live component values. The registry and the frame cache are function statics shared
 * by all canvases.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDirty.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Taken anew at each enable, so a canvas that is disabled and enabled again moves above others of
// equal sorting order.
uint64_t nextEnableOrder = 1;

// The joined output. order is the canvas sequence at the last update, kept so that UpdateAll can
// tell when the sort gives a different one.
struct FrameCache {
    UiDrawList list;
    std::vector<Canvas*> order;
    bool dirty = true;
};

FrameCache& Frame() {
    static FrameCache cache;
    return cache;
}

// Looks only among enabled canvases: a nested canvas that is disabled is no boundary, and its
// subtree is collected by the canvas above.
bool IsCanvasRoot(const Transform& t) {
    for (const Canvas* c : Registry()) {
        if (&c->transform() == &t) {
            return true;
        }
    }
    return false;
}

bool Visible(const SceneObject& o) {
    return o.activeInHierarchy() && !o.pendingDestroy();
}

// Rectangles that do not meet give a zero size, not a negative one: x spans 0..10 and 20..30 give
// x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

void Canvas::sortingOrder(int value) {
    if (sortingOrder_ != value) {
        sortingOrder_ = value;
        // Only the joined list depends on the order, so the canvas keeps its own quads and layout.
        Frame().dirty = true;
    }
}

void Canvas::uiScaleMode(ScaleMode value) {
    scaleMode_ = value;
    UiDirty::Layout();
}

void Canvas::referenceResolution(glm::vec2 value) {
    referenceResolution_ = value;
    UiDirty::Layout();
}

void Canvas::screenMatchMode(ScreenMatchMode value) {
    matchMode_ = value;
    UiDirty::Layout();
}

void Canvas::matchWidthOrHeight(float value) {
    match_ = std::clamp(value, 0.0f, 1.0f);
    UiDirty::Layout();
}

void Canvas::scaleFactor(float value) {
    // Zero, negative and NaN values all fail the comparison and become 1, which keeps the scale
    // positive.
    scaleFactor_ = value > 0.0f ? value : 1.0f;
    UiDirty::Layout();
}

// For a 1600x600 window and an 800x600 reference, byWidth is 2 and byHeight is 1: Expand gives 1,
// Shrink gives 2, and a match of 0.5 gives 2^0.5, about 1.41. A reference with a side of zero or
// less falls back to scaleFactor_, avoiding the division.
float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize || referenceResolution_.x <= 0.0f ||
        referenceResolution_.y <= 0.0f) {
        return scaleFactor_;
    }
    // At least one pixel is assumed, since a window size of 0 would send log2 below to minus
    // infinity.
    const float byWidth = std::max(1, screenWidth) / referenceResolution_.x;
    const float byHeight = std::max(1, screenHeight) / referenceResolution_.y;
    switch (matchMode_) {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    return std::exp2(std::log2(byWidth) * (1.0f - match_) + std::log2(byHeight) * match_);
}

void Canvas::Awake() {
    if (!sceneObject().GetComponent<RectTransform>()) {
        sceneObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    enableOrder_ = nextEnableOrder++;
    structureSeen_ = 0;
    Frame().dirty = true;
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
    // Dropping the pointer here too makes order and registry equal again, so UpdateAll would see
    // no difference; the dirty flag below is what forces the new list.
    std::erase(Frame().order, this);
    Frame().dirty = true;
}

const std::vector<Canvas*>& Canvas::canvases() {
    return Registry();
}

// Walks the live tree in the same order and with the same filters as AddNodes, so the two must
// change together. Stored transforms are compared by address and never followed, as they may be
// gone. Components are not compared; a change to those alone is noticed through
// UiDirty::structure.
bool Canvas::Matches(const Transform& t, size_t& index) const {
    if (index >= nodes_.size() || nodes_[index].transform != &t) {
        return false;
    }
    ++index;
    for (const Transform* child : t.children()) {
        if (!Visible(child->sceneObject()) || IsCanvasRoot(*child)) {
            continue;
        }
        if (!Matches(*child, index)) {
            return false;
        }
    }
    return true;
}

bool Canvas::TreeMatches() const {
    size_t index = 0;
    // The final count catches nodes missing at the end: with root, A and B stored and B now
    // hidden, the walk matches two nodes of three.
    return Matches(transform(), index) && index == nodes_.size();
}

// Stores the tree depth first, a parent ahead of its children. Layout relies on that to go through
// once, and drawing order follows from it.
void Canvas::AddNodes(Transform& t, int parent) {
    Node node;
    node.transform = &t;
    node.parent = parent;
    SceneObject& object = t.sceneObject();
    node.rect = object.GetComponent<RectTransform>();
    Graphic* graphic = object.GetComponent<Graphic>();
    // A disabled graphic leaves the node in place, so its children are still laid out, but it is
    // neither drawn nor hit.
    node.graphic = graphic && graphic->enabled() ? graphic : nullptr;
    CanvasGroup* group = object.GetComponent<CanvasGroup>();
    node.group = group && group->enabled() ? group : nullptr;
    RectMask* mask = object.GetComponent<RectMask>();
    node.mask = mask && mask->enabled();
    // Children refer to their parent by index because push_back may move the array.
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    for (Transform* child : t.children()) {
        if (Visible(child->sceneObject()) && !IsCanvasRoot(*child)) {
            AddNodes(*child, index);
        }
    }
}

void Canvas::RebuildTree() {
    nodes_.clear();
    AddNodes(transform(), -1);
}

// One forward pass: the parent's entry is complete before a child reads it. The root takes the
// whole window whatever its own rect says, and a node without a rect takes its parent's area.
void Canvas::Layout(int screenWidth, int screenHeight) {
    scale_ = ScaleFor(screenWidth, screenHeight);
    for (Node& node : nodes_) {
        if (node.parent < 0) {
            node.screen = Rect{0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
            if (node.rect) {
                node.rect->screenRect_ = node.screen;
                node.rect->scale_ = scale_;
                node.rect->laidOut_ = true;
            }
            node.alpha = 1.0f;
            node.raycasts = true;
            node.interactable = true;
            node.clipped = false;
        } else {
            const Node& parent = nodes_[static_cast<size_t>(node.parent)];
            if (node.rect) {
                node.rect->Place(parent.screen, scale_);
                node.screen = node.rect->screenRect();
            } else {
                node.screen = parent.screen;
            }
            node.alpha = parent.alpha;
            node.raycasts = parent.raycasts;
            node.interactable = parent.interactable;
            node.clipped = parent.clipped;
            node.clip = parent.clip;
        }
        // Groups combine downwards: alphas multiply, so 0.5 inside 0.5 gives 0.25, and a flag
        // turned off stays off for the whole subtree.
        if (node.group) {
            node.alpha *= node.group->alpha();
            node.raycasts = node.raycasts && node.group->blocksRaycasts();
            node.interactable = node.interactable && node.group->interactable();
        }
        // Done after inheriting, so the mask clips its own graphic as well as its descendants, and
        // nested masks narrow to their overlap.
        if (node.mask) {
            node.clip = node.clipped ? Intersect(node.clip, node.screen) : node.screen;
            node.clipped = true;
        }
    }
}

// Each stage forces the later ones: a new tree needs a layout, and a layout needs new quads. The
// result stays true until BuildQuads clears quadsDirty_, even if further updates come first.
bool Canvas::Refresh(int screenWidth, int screenHeight) {
    bool relayout = false;
    if (structureSeen_ != UiDirty::structure || !TreeMatches()) {
        RebuildTree();
        structureSeen_ = UiDirty::structure;
        relayout = true;
    }
    if (relayout || layoutSeen_ != UiDirty::layout || screenWidth != laidOutWidth_ || screenHeight != laidOutHeight_) {
        Layout(screenWidth, screenHeight);
        // Read after Layout, so a change counted while laying out does not cause another layout.
        layoutSeen_ = UiDirty::layout;
        laidOutWidth_ = screenWidth;
        laidOutHeight_ = screenHeight;
        quadsDirty_ = true;
    }
    if (visualSeen_ != UiDirty::visual) {
        visualSeen_ = UiDirty::visual;
        quadsDirty_ = true;
    }
    return quadsDirty_;
}

// Meshes are gathered in node order, four vertices to a quad, and repeated at most once if a
// graphic reports itself stale.
void Canvas::BuildQuads() {
    for (int pass = 0; pass < 2; ++pass) {
        vertices_.clear();
        batches_.clear();
        for (const Node& node : nodes_) {
            Graphic* g = node.graphic;
            if (!g || node.alpha <= 0.0f) {
                continue;
            }
            const std::vector<UiVertex>& mesh = g->Mesh(node.screen, scale_);
            if (mesh.empty()) {
                continue;
            }
            const Texture* texture = g->mainTexture();
            const uint32_t first = static_cast<uint32_t>(vertices_.size() / 4);
            const uint32_t count = static_cast<uint32_t>(mesh.size() / 4);
            UiBatch* last = batches_.empty() ? nullptr : &batches_.back();
            const bool opaque = g->opaqueTexture();
            // Only neighbours merge, which keeps the painting order: textures A, A, B, A make
            // three batches. The clip matters only when both are clipped.
            if (last && last->texture == texture && last->clipped == node.clipped &&
                (!node.clipped || last->clip == node.clip) && last->opaque == opaque) {
                last->quadCount += count;
            } else {
                batches_.push_back({texture, first, count, node.clipped, node.clip, opaque});
            }
            const size_t at = vertices_.size();
            vertices_.insert(vertices_.end(), mesh.begin(), mesh.end());
            if (node.alpha < 1.0f) {
                for (size_t i = at; i < vertices_.size(); ++i) {
                    // Group alpha is applied to the copy, leaving the graphic's own mesh as it
                    // was: 255 at 0.5 becomes 128.
                    vertices_[i].color.a = static_cast<uint8_t>(std::lround(vertices_[i].color.a * node.alpha));
                }
            }
        }
        // A font atlas that filled up during the pass leaves earlier texts pointing into the old one.
        bool stale = false;
        for (const Node& node : nodes_) {
            stale = stale || (node.graphic && node.graphic->Stale());
        }
        if (!stale) {
            break;
        }
    }
    quadsDirty_ = false;
}

void Canvas::UpdateAll(int screenWidth, int screenHeight) {
    FrameCache& frame = Frame();
    std::vector<Canvas*>& registry = Registry();
    // Enable order is unique, so the order is total and sorting allocates nothing.
    std::sort(registry.begin(), registry.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ < b->sortingOrder_
                                                    : a->enableOrder_ < b->enableOrder_;
    });
    // Runs after the sort; canvases() and Raycast read the registry in the order left here.
    for (Canvas* canvas : registry) {
        if (canvas->Refresh(screenWidth, screenHeight)) {
            frame.dirty = true;
        }
    }
    if (frame.order != registry) {
        frame.order = registry;
        frame.dirty = true;
    }
}

// Returns a reference to the shared list, which the next rebuild overwrites. version rises only on
// a rebuild, and canvases without changes have their stored quads copied again, not remade.
const UiDrawList& Canvas::BuildDrawList(int screenWidth, int screenHeight) {
    UpdateAll(screenWidth, screenHeight);
    FrameCache& frame = Frame();
    if (!frame.dirty && frame.list.screenWidth == screenWidth && frame.list.screenHeight == screenHeight) {
        return frame.list;
    }
    UiDrawList& list = frame.list;
    list.Clear();
    list.screenWidth = screenWidth;
    list.screenHeight = screenHeight;
    ++list.version;
    for (Canvas* canvas : Registry()) {
        if (canvas->quadsDirty_) {
            canvas->BuildQuads();
        }
        const uint32_t offset = static_cast<uint32_t>(list.quadCount());
        // Copied by value so the stored batch stays relative to its canvas: firstQuad 3 behind 10
        // earlier quads becomes 13 in the list only.
        for (UiBatch batch : canvas->batches_) {
            batch.firstQuad += offset;
            list.batches.push_back(batch);
        }
        list.vertices.insert(list.vertices.end(), canvas->vertices_.begin(), canvas->vertices_.end());
    }
    frame.dirty = false;
    return list;
}

// Goes through canvases and nodes in reverse drawing order, so the last drawn wins. Alpha is not
// looked at, and a target that is not interactable is still returned, hiding what lies beneath it.
Canvas::Hit Canvas::Raycast(glm::vec2 p) {
    const std::vector<Canvas*>& registry = Registry();
    for (auto c = registry.rbegin(); c != registry.rend(); ++c) {
        // A widget destroyed at once since the last update must not be met.
        if ((*c)->structureSeen_ != UiDirty::structure) {
            (*c)->Refresh((*c)->laidOutWidth_, (*c)->laidOutHeight_);
        }
        const std::vector<Node>& nodes = (*c)->nodes_;
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            if (n->graphic && n->graphic->raycastTarget && n->raycasts && n->screen.Contains(p) &&
                (!n->clipped || n->clip.Contains(p))) {
                return Hit{n->graphic, *c, n->interactable};
            }
        }
    }
    return {};
}

bool Canvas::IsInteractable(const SceneObject& object) {
    for (const Canvas* c : Registry()) {
        for (const Node& n : c->nodes_) {
            // By address only: a node may still name an object destroyed since the last layout.
            if (n.transform == &object.transform()) {
                return n.interactable;
            }
        }
    }
    // An object that no enabled canvas holds has no group to turn it off.
    return true;
}

} // namespace engine::ui

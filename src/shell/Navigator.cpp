/*
 * Opens and closes views as a stack and pairs each with a presenter from a process-wide registry.
 * Presenter classes enter the registry through AddPresenterType, and each Navigator copies the
 * list when it is built. PushView instantiates the view's resource, initializes it with its
 * presenter, disables the old top and adds the new entry. PopView destroys a view, enables the one
 * below, removes the entry and then tells OnPopView subscribers.
 */
#include "shell/Navigator.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Hollowmark::Game {

namespace {
// A function-local static is built on first use, so registrations made while other files'
// namespace-scope constants initialize find a ready vector.
std::vector<Navigator::PresenterType>& Registry() {
    static std::vector<Navigator::PresenterType> registry;
    return registry;
}
} // namespace

// Null has two meanings here: an index past the end, or an entry whose component is gone.
IView* Navigator::ViewsList::operator[](size_t index) const {
    return index < views_.size() && views_[index].component ? views_[index].view : nullptr;
}

// Compares plain pointers and ignores the component reference, so PopView can still find an entry
// after DestroyView.
int Navigator::ViewsList::IndexOf(const IView& view) const {
    for (size_t i = 0; i < views_.size(); ++i) {
        if (views_[i].view == &view) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Navigator::ViewsList::TryGetView(const ViewType& type, IView*& view, int& index) const {
    for (size_t i = 0; i < views_.size(); ++i) {
        // Reading through operator[] turns destroyed entries into null, so they are skipped and
        // viewType() is not called on them.
        IView* candidate = (*this)[i];
        if (candidate && candidate->viewType() == type) {
            view = candidate;
            index = static_cast<int>(i);
            return true;
        }
    }
    view = nullptr;
    index = -1;
    return false;
}

void Navigator::ViewsList::Add(IView& view) {
    views_.push_back({&view, &view.component()});
}

void Navigator::ViewsList::RemoveAt(size_t index) {
    if (index < views_.size()) {
        views_.erase(views_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// The registry is copied, so a presenter class registered later is unknown to this navigator.
Navigator::Navigator(engine::Transform* viewsParent) : _viewsParent(viewsParent), _presentersTypes(Registry()) {
    if (!viewsParent) {
        throw std::invalid_argument("viewsParent");
    }
}

Navigator::~Navigator() {
    // Ends the life before the members are destroyed, so references to the navigator already read
    // null during that teardown.
    life_.End();
}

void Navigator::AddPresenterType(PresenterType type) {
    auto& registry = Registry();
    const bool known =
        std::any_of(registry.begin(), registry.end(), [&](const PresenterType& p) { return p.type == type.type; });
    // Registering the same presenter class again changes nothing; the first entry keeps its place
    // in the order.
    if (!known) {
        registry.push_back(std::move(type));
    }
}

const std::vector<Navigator::PresenterType>& Navigator::RegisteredPresenters() {
    return Registry();
}

const Navigator::PresenterType* Navigator::GetPresenterType(const ViewType& viewType) const {
    for (const auto& presenter : _presentersTypes) {
        // Entries for classes that present no view carry an empty ViewType and a null create, and
        // must not be matched, because PushView calls create unchecked.
        if (presenter.viewType.valid() && presenter.viewType == viewType) {
            return &presenter;
        }
    }
    return nullptr;
}

IView* Navigator::PushView(const ViewType& viewType) {
    // A view type named "SettingsView" loads "Views/SettingsView", so resource names must match
    // view type names.
    const std::string path = "Views/" + std::string(viewType.name);
    engine::SceneObject& parent = _viewsParent->sceneObject();
    engine::SceneObject* object = engine::Resources::Instantiate(path, parent.scene(), &parent);
    if (!object) {
        engine::LogErrorf("Navigator: no resource \"{}\"", path);
        return nullptr;
    }
    object->transform().SetAsLastSibling();
    IView* view = object->GetComponent<IView>();
    if (!view) {
        engine::LogErrorf("Navigator: the resource \"{}\" has no view", path);
        // The object is already in the scene under the parent, so it has to be removed before
        // giving up. Both failure paths return before the stack or the current top is touched.
        engine::Destroy(*object);
        return nullptr;
    }
    std::shared_ptr<IPresenter> presenter;
    if (const PresenterType* type = GetPresenterType(viewType)) {
        presenter = type->create(*view);
    } else {
        engine::LogWarningf("Navigator: no presenter class for {}", viewType.name);
    }
    view->Initialize(std::move(presenter), this);
    // This must run before Add, while the last entry is still the old top; afterwards the new view
    // would disable itself.
    if (!_views.empty()) {
        if (IView* top = _views[_views.size() - 1]) {
            top->Disable();
        }
    }
    _views.Add(*view);
    return view;
}

void Navigator::PopView(IView& view) {
    view.DestroyView();
    const int index = _views.IndexOf(view);
    // Index 0 is the bottom and has nothing below it, and -1 means the view was not on the stack.
    // With index 2, the view at 1 is enabled.
    if (index > 0) {
        if (IView* below = _views[static_cast<size_t>(index - 1)]) {
            below->Enable();
        }
    }
    if (index >= 0) {
        _views.RemoveAt(static_cast<size_t>(index));
    }
    // Raised after the entry is removed, so a handler asking HasAnyView gets the new state. The
    // view must still be readable here after DestroyView, as handlers may ask for its viewType().
    OnPopView.Invoke(view);
}

} // namespace Hollowmark::Game

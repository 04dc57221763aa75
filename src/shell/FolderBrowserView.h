#pragma once

#include "shell/Presenter.h"
#include "shell/View.h"

#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace engine::ui {
class Button;
class ScrollView;
class Text;
} // namespace engine::ui

namespace Hollowmark::Game {

class FolderBrowserView;

class FolderBrowserViewPresenter : public Presenter<FolderBrowserView> {
public:
    explicit FolderBrowserViewPresenter(IView& view) : Presenter(view) {}
};

// The desktop's folder picker: lists the folders of one folder (hidden ones left out), opens one by a click,
// goes up, and answers the chosen folder to the application component's SetGamePath. Starts in the home folder.
class FolderBrowserView : public View<FolderBrowserViewPresenter> {
public:
    static constexpr const char* TypeName = "FolderBrowserView";
    // Canvas units of one folder entry.
    static constexpr float kRowHeight = 30.0f;

    // Where the next browser starts; "" for the user's home folder.
    static std::string startFolder;

    // Set in the view's resource.
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _pathText;
    engine::Ref<engine::ui::Text> _noteText;
    engine::Ref<engine::ui::Button> _upButton;
    engine::Ref<engine::ui::Button> _chooseButton;
    engine::Ref<engine::ui::Button> _cancelButton;
    engine::Ref<engine::SceneObject> _listContent;
    engine::Ref<engine::ui::ScrollView> _scroll;

    const std::string& CurrentFolder() const { return folder_; }
    // Shows the folders of `folder` (an absolute path without a trailing separator; "/" for the root).
    void Open(const std::string& folder);
    void Up();
    // Answers the shown folder and closes the browser.
    void Choose();

    // The names of the visible sub-folders, sorted; false when the folder cannot be read.
    static bool Subfolders(const std::string& folder, std::vector<std::string>& names);
    static std::string HomeFolder();

    void OnViewInitialized() override;

    // The view's resource.
    static engine::SceneObject& Build(engine::Scene& scene, engine::SceneObject* parent);

private:
    std::string folder_;
};

} // namespace Hollowmark::Game

/*
 * Shows the sub-folders of one folder as a scrolling list of buttons and reports the folder the
 * user settles on. Build creates the widgets and stores references to them in the view;
 * OnViewInitialized then attaches the button handlers and opens the first folder. Every move,
 * whether into an entry or up, goes through Open, which sets folder_ and rebuilds the list. Choose
 * closes the view before it hands the folder to the application component.
 */
#include "shell/FolderBrowserView.h"

#include "shell/GravonKelldeepApplication.h"
#include "shell/Navigator.h"
#include "shell/ShellUi.h"

#include "engine/core/Statics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace Hollowmark::Game {

std::string FolderBrowserView::startFolder;

namespace {
const bool registered = Navigator::RegisterPresenter<FolderBrowserViewPresenter>();
const bool resetStart = engine::Statics::Register([] { FolderBrowserView::startFolder.clear(); });

std::string Lower(std::string text) {
    // The unsigned char parameter matters: passing tolower a negative char is undefined, and bytes
    // of UTF-8 names can be negative.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// An absolute, normal form without a trailing separator ("/" stays).
std::string Normal(const std::string& folder) {
    std::error_code ec;
    std::string path = fs::absolute(folder, ec).lexically_normal().string();
    // "/home/a/" becomes "/home/a", and the size test keeps the root from being trimmed to
    // nothing. A failed conversion leaves the path empty, which ends up as "/".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path.empty() ? "/" : path;
}
} // namespace

std::string FolderBrowserView::HomeFolder() {
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir) {
        return user->pw_dir;
    }
    return "/";
}

bool FolderBrowserView::Subfolders(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        return false;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // An error part way ends the listing but keeps the names read so far, and the result is
        // still true.
        if (ec) {
            break;
        }
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        // is_directory follows symbolic links, so a link to a folder is listed; an entry whose
        // type cannot be read is left out.
        if (!name.empty() && name[0] != '.' && it->is_directory(typeError)) {
            names.push_back(name);
        }
    }
    // Ignoring case puts alpha before Beta, which plain byte order would not. Names that differ
    // only in case fall back to the exact comparison, so their order is the same each time.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = Lower(a), lb = Lower(b);
        return la != lb ? la < lb : a < b;
    });
    return true;
}

void FolderBrowserView::OnViewInitialized() {
    if (_titleText) {
        _titleText->text(GravonKelldeepApplication::PathMode == Game::PathMode::Music ? "Choose the music folder"
                                                                                      : "Choose the game folder");
    }
    engine::Ref<FolderBrowserView> self = this;
    if (_upButton) {
        _upButton->onClick.Add([self] {
            if (self) {
                ShellUi::Guarded([&] { self->Up(); });
            }
        });
    }
    if (_chooseButton) {
        _chooseButton->onClick.Add([self] {
            if (self) {
                ShellUi::Guarded([&] { self->Choose(); });
            }
        });
    }
    if (_cancelButton) {
        _cancelButton->onClick.Add([self] {
            if (self) {
                self->OnBackButtonPressed();
            }
        });
    }
    Open(startFolder.empty() ? HomeFolder() : startFolder);
}

void FolderBrowserView::Open(const std::string& folder) {
    // Copied first, and only folder_ is used from here on, because the argument may refer to a
    // string held by the handler of an entry that the loop below destroys.
    folder_ = Normal(folder);
    if (_pathText) {
        _pathText->text(folder_);
    }
    if (_upButton) {
        ShellUi::SetInteractable(*_upButton, folder_ != "/");
    }
    if (!_listContent) {
        return;
    }
    engine::Scene& s = scene();
    // A copy of the child list, so the loop does not walk a list that Destroy may change.
    const engine::Transform::ChildList old = _listContent->transform().children();
    for (engine::Transform* child : old) {
        s.Destroy(child->sceneObject());
    }
    std::vector<std::string> names;
    const bool readable = Subfolders(folder_, names);
    if (_noteText) {
        _noteText->text(!readable ? "This folder cannot be read." : names.empty() ? "No folders here." : "");
    }
    // Rows are 30 units apart and 28 high, so three folders sit at 0, 30 and 60 and the content
    // becomes 90 high.
    float y = 0.0f;
    engine::Ref<FolderBrowserView> self = this;
    for (const std::string& name : names) {
        auto& entry = ShellUi::Button(s, "Folder: " + name, *_listContent, name + "/", 0.0f, y, 0.0f, kRowHeight - 2);
        auto* rect = entry.GetComponent<engine::ui::RectTransform>();
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->sizeDelta({0.0f, kRowHeight - 2});
        entry.GetComponent<engine::ui::Image>()->color(ShellUi::kPanel);
        if (auto* text = entry.sceneObject().GetComponentInChildren<engine::ui::Text>()) {
            text->alignment(engine::ui::TextAnchor::MiddleLeft);
        }
        // The root is a case of its own, so that home becomes /home and not //home.
        const std::string target = (folder_ == "/" ? "" : folder_) + "/" + name;
        entry.onClick.Add([self, target] {
            if (self) {
                ShellUi::Guarded([&] { self->Open(target); });
            }
        });
        y += kRowHeight;
    }
    if (auto* rect = _listContent->GetComponent<engine::ui::RectTransform>()) {
        rect->sizeDelta({0.0f, y});
        rect->anchoredPosition({0.0f, 0.0f});
    }
}

void FolderBrowserView::Up() {
    if (folder_ != "/") {
        Open(fs::path(folder_).parent_path().string());
    }
}

void FolderBrowserView::Choose() {
    // The folder is copied and the application found before closing, since folder_ belongs to the
    // view and the view may be gone afterwards.
    const std::string chosen = folder_;
    GravonKelldeepApplication* application = GravonKelldeepApplication::Find();
    // The answer comes after the browser is closed, as the system picker's does.
    OnBackButtonPressed();
    if (application) {
        application->SetGamePath(chosen);
    } else {
        engine::LogError("FolderBrowserView: no application component to answer to");
    }
}

engine::SceneObject& FolderBrowserView::Build(engine::Scene& scene, engine::SceneObject* parent) {
    using namespace ShellUi;
    engine::SceneObject& root = Screen(scene, TypeName, parent);
    auto& view = root.AddComponent<FolderBrowserView>();
    view._titleText = &Label(scene, "Title", root, "Choose a folder", 40, 20, 720, 40, 26);
    view._titleText->color(kAccent);
    view._pathText = &Label(scene, "Path", root, "", 40, 64, 720, 28, 16);
    view._pathText->color(kDimText);

    engine::SceneObject& list = Box(scene, "List", root, 40, 100, 720, 400);
    Fill(list, kField);
    list.AddComponent<engine::ui::RectMask>();
    auto& scroll = list.AddComponent<engine::ui::ScrollView>();
    engine::SceneObject& content = scene.CreateObject("Content", &list);
    content.layer(5);
    auto& contentRect = content.AddComponent<engine::ui::RectTransform>();
    // Anchored to the top edge across the full width, with the pivot at the top, so the height
    // that Open sets grows downwards.
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.pivot({0.5f, 1.0f});
    contentRect.sizeDelta({0.0f, 0.0f});
    scroll.content = &contentRect;
    view._scroll = &scroll;
    view._listContent = &content;
    // A child of the list and not of the content, because Open destroys all of the content's
    // children.
    view._noteText = &Label(scene, "Note", list, "", 16, 12, 680, 30, 16);
    view._noteText->color(kDimText);

    view._upButton = &Button(scene, "UpButton", root, "Up", 40, 520, 160, 44);
    view._cancelButton = &Button(scene, "CancelButton", root, "Cancel", 440, 520, 150, 44);
    view._chooseButton = &Button(scene, "ChooseButton", root, "Choose this folder", 600, 520, 160, 44);
    return root;
}

} // namespace Hollowmark::Game

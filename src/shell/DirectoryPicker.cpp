/*
 * Pushes the folder browser onto the navigator held by the NavigatorHolder instance, or logs an
 * error and opens nothing when either is missing.
 */
#include "shell/DirectoryPicker.h"

#include "shell/FolderBrowserView.h"
#include "shell/NavigatorHolder.h"

#include "engine/core/Log.h"

void DirectoryPicker::PickDirectory() {
    using Hollowmark::Game::NavigatorHolder;
    NavigatorHolder* holder = NavigatorHolder::_instance;
    if (!holder || !holder->_navigator) {
        engine::LogError("DirectoryPicker: no navigator to open the folder browser on");
        return;
    }
    holder->_navigator->PushView<Hollowmark::Game::FolderBrowserView>();
}

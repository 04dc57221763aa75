/*
 * Owns a scene's string controller and lends it to Words by raw pointer from Awake until
 * OnDestroy.
 */
#include "core/VoltanStartup.h"

#include "core/GameModel.h"
#include "objects/Words.h"

#include "engine/core/Log.h"

namespace Hollowmark {

void VoltanStartup::Awake() {
    StringControl = std::make_unique<StringController>();
    const std::string path = StringController::VoltanStringsPath(GameModel::CurrentModel().BasePath);
    if (!StringControl->InitStringController(path)) {
        engine::Log("VoltanStartup: no text dump at " + path);
    }
    // Set even when the text dump was not loaded.
    Words::sc = StringControl.get();
}

void VoltanStartup::OnDestroy() {
    // Another controller may have been set since, and that one must stay. The scene's own pointer
    // is withdrawn before its owner frees the object.
    if (Words::sc == StringControl.get()) {
        Words::sc = nullptr;
    }
}

} // namespace Hollowmark

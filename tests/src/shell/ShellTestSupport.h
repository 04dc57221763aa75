#pragma once

#include "shell/ShellScene.h"

#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include "EngineTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// The shell scene on an 800 x 600 screen, driven by synthetic clicks on widgets found by name.
class ShellSceneTest : public EngineTest {
protected:
    ShellSceneTest() {
        engine::Screen::width = 800;
        engine::Screen::height = 600;
    }
    ~ShellSceneTest() override {
        engine::Screen::width = savedWidth_;
        engine::Screen::height = savedHeight_;
    }

    void BuildShell() {
        Hollowmark::Game::ShellScene::Build(Scene());
        Frames(1);
    }
    // An object by name; "Parent/Child" looks for the child among the parent's descendants.
    engine::SceneObject* Named(const std::string& path) {
        const size_t slash = path.find('/');
        engine::SceneObject* object = Scene().Find(path.substr(0, slash));
        return object && slash != std::string::npos ? testing_support::Descendant(*object, path.substr(slash + 1)) : object;
    }
    template <typename T> T& Widget(const std::string& name) {
        engine::SceneObject* object = Named(name);
        EXPECT_NE(object, nullptr) << name;
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) {
            ADD_FAILURE() << name << " has no such widget";
            throw std::runtime_error(name);
        }
        return *component;
    }
    engine::ui::EventSystem& Events() { return *engine::ui::EventSystem::current(); }

    // A primary click on the middle of the named widget: the pointer moves there, presses and releases, one frame
    // each, routed by the event system in the frame loop as a player's click is.
    void Click(const std::string& name) {
        engine::ui::Canvas::UpdateAll(engine::Screen::width, engine::Screen::height);
        engine::SceneObject* object = Named(name);
        ASSERT_NE(object, nullptr) << name;
        const glm::vec2 p = object->GetComponent<engine::ui::RectTransform>()->screenRect().center();
        Events().SetPointer(p);
        Frames(1);
        Events().SetPointer(p, {true, false, false});
        Frames(1);
        Events().SetPointer(p);
        Frames(1);
    }
    // Selects the named text field and types into it, as a player would after clearing it.
    void Type(const std::string& name, const std::string& text) {
        auto& field = Widget<engine::ui::InputField>(name);
        field.text("");
        field.ActivateInputField();
        field.OnTextInput(text);
    }

private:
    int savedWidth_ = engine::Screen::width;
    int savedHeight_ = engine::Screen::height;
};

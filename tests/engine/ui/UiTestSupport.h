#pragma once

#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "EngineTest.h"

#include <string>

// A 640 by 480 screen with one canvas at one pixel a unit and an event system; widgets are placed by their
// bottom-left corner and size in pixels.
class UiTest : public EngineTest {
protected:
    UiTest() {
        engine::Screen::width = 640;
        engine::Screen::height = 480;
        root = &Scene().CreateObject("Canvas");
        canvas = &root->AddComponent<engine::ui::Canvas>();
        events = &Scene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    }
    ~UiTest() override {
        engine::Screen::width = savedWidth_;
        engine::Screen::height = savedHeight_;
    }

    engine::SceneObject& Widget(const std::string& name, float x, float y, float w, float h,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = Scene().CreateObject(name, parent ? parent : root);
        auto& rect = o.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.pivot({0.0f, 0.0f});
        rect.anchoredPosition({x, y});
        rect.sizeDelta({w, h});
        return o;
    }
    engine::ui::Image& ImageWidget(const std::string& name, float x, float y, float w, float h,
                                   engine::SceneObject* parent = nullptr) {
        return Widget(name, x, y, w, h, parent).AddComponent<engine::ui::Image>();
    }

    // One frame of routing with the pointer at p and the buttons held.
    void Pointer(glm::vec2 p, bool left = false, bool right = false) {
        events->SetPointer(p, {left, right, false});
        events->Process();
    }
    void Click(glm::vec2 p, int button = 0) {
        Pointer(p);
        Pointer(p, button == 0, button == 1);
        Pointer(p);
    }
    // The middle of a widget found by name, in screen pixels.
    glm::vec2 CentreOf(const std::string& name) {
        engine::ui::Canvas::UpdateAll(engine::Screen::width, engine::Screen::height);
        return Scene().Find(name)->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }

    engine::SceneObject* root = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::EventSystem* events = nullptr;

private:
    int savedWidth_ = engine::Screen::width;
    int savedHeight_ = engine::Screen::height;
};

/*
 * Times one frame of interface work on a fixed HUD, once with nothing changed and once with all
 * its labels rewritten. Hud builds the widget tree, settles it with untimed frames and then offers
 * Frame, which routes the pointer before it builds the draw list. Both benchmarks share that
 * setup, so the gap between their results is the cost of changing text.
 */
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A HUD of 400 widgets on a 320 x 240 canvas at 1280 x 960: 20 panels, each an image with 16 icons (four picture
// sheets, a button on every fourth), a frame image and two text labels, 40 labels in all. The pointer rests over a
// button.
struct Hud {
    // Declared first and so destroyed last: events and labels are plain pointers to components in
    // this engine's scene and are valid only while it lives.
    engine::Engine engine;
    engine::ui::EventSystem* events = nullptr;
    std::vector<engine::ui::Text*> labels;
    std::vector<std::shared_ptr<engine::Texture2D>> sheets;

    Hud() {
        // The canvas scales with the screen size, so this is set before the first tick. 1280 / 320
        // and 960 / 240 both give 4 pixels a unit.
        engine::Screen::width = 1280;
        engine::Screen::height = 960;
        engine::Scene& scene = engine.scene();
        engine::SceneObject& root = scene.CreateObject("Canvas");
        auto& canvas = root.AddComponent<engine::ui::Canvas>();
        canvas.uiScaleMode(engine::ui::Canvas::ScaleMode::ScaleWithScreenSize);
        canvas.referenceResolution({320, 240});
        events = &scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
        for (int s = 0; s < 4; ++s) {
            sheets.push_back(engine::Texture2D::Create(64, 64));
            sheets.back()->filterMode = engine::FilterMode::Point;
        }
        int widgets = 0;
        for (int p = 0; p < 20; ++p) {
            engine::SceneObject& panel = scene.CreateObject("Panel" + std::to_string(p), &root);
            auto& rect = panel.AddComponent<engine::ui::RectTransform>();
            rect.SetAnchors({0, 0}, {0, 0});
            rect.pivot({0, 0});
            // Five columns and four rows of 64 x 60 panels fill the canvas exactly: panel 7 sits
            // at column 2, row 1, so at (128, 60).
            rect.anchoredPosition({static_cast<float>(p % 5) * 64.0f, static_cast<float>(p / 5) * 60.0f});
            rect.sizeDelta({64, 60});
            panel.AddComponent<engine::ui::Image>().texture(sheets[0]);
            ++widgets;
            for (int i = 0; i < 16; ++i) {
                engine::SceneObject& icon = scene.CreateObject("Icon" + std::to_string(i), &panel);
                auto& r = icon.AddComponent<engine::ui::RectTransform>();
                r.SetAnchors({0, 0}, {0, 0});
                r.pivot({0, 0});
                // Icon 7 lands at (48, 10). The four rows take the lower 40 units of the panel and
                // leave the top 20 to the two labels.
                r.anchoredPosition({static_cast<float>(i % 4) * 16.0f, static_cast<float>(i / 4) * 10.0f});
                r.sizeDelta({15, 9});
                // Runs of four on one sheet, so batching has something to join.
                icon.AddComponent<engine::ui::Image>().texture(sheets[static_cast<size_t>(i / 4)]);
                // These are icons 0, 4, 8 and 12, the left column of each panel.
                if (i % 4 == 0) {
                    icon.AddComponent<engine::ui::Button>();
                }
                ++widgets;
            }
            engine::SceneObject& frame = scene.CreateObject("Frame", &panel);
            frame.AddComponent<engine::ui::RectTransform>().Stretch();
            auto& frameImage = frame.AddComponent<engine::ui::Image>();
            frameImage.texture(sheets[3]);
            // The frame stretches over the whole panel and is added after the icons, so as a
            // raycast target it could take the pointer from the buttons beneath.
            frameImage.raycastTarget = false;
            ++widgets;
            for (int t = 0; t < 2; ++t) {
                engine::SceneObject& label = scene.CreateObject("Label" + std::to_string(t), &panel);
                auto& r = label.AddComponent<engine::ui::RectTransform>();
                // Anchored along the panel's top edge, a width delta of 0 means the panel's full
                // width; the second label hangs 10 units below the first.
                r.SetAnchors({0, 1}, {1, 1});
                r.pivot({0.5f, 1});
                r.anchoredPosition({0, -10.0f * static_cast<float>(t)});
                r.sizeDelta({0, 10});
                auto& text = label.AddComponent<engine::ui::Text>();
                text.fontSize(8);
                text.raycastTarget = false;
                text.text("Gold 0 Weight 0");
                labels.push_back(&text);
                ++widgets;
            }
        }
        // 20 panels of 1 + 16 + 1 + 2 widgets make 400. The benchmark names promise these counts,
        // so a changed layout stops the run, in release builds too.
        if (widgets != 400 || labels.size() != 40) {
            std::abort();
        }
        engine.Tick(0.016f);
        events->SetPointer({10, 10});
        // Untimed frames take the first layout and the pointer's arrival on its widget, so the
        // timed loop starts from a settled HUD.
        Frame();
        Frame();
    }
    ~Hud() {
        // The screen size is static and outlives the Hud, so it is set to a fixed 1280 x 720 for
        // whatever runs next.
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
    }

    // One frame of interface work: layout, pointer routing and the draw batches.
    void Frame() {
        events->Process();
        const engine::UiDrawList& list = engine::ui::Canvas::BuildDrawList(1280, 960);
        benchmark::DoNotOptimize(list.vertices.data());
    }
};

} // namespace

static void BM_UiFrameUnchanged400Widgets(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) {
        hud.Frame();
    }
}
BENCHMARK(BM_UiFrameUnchanged400Widgets)->Unit(benchmark::kMicrosecond);

static void BM_UiFrameAll40LabelsChanged(benchmark::State& state) {
    Hud hud;
    int frame = 0;
    std::string text;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < hud.labels.size(); ++i) {
            text = "Gold ";
            text += std::to_string(frame);
            text += " Weight ";
            // Frame 1 gives label 7 "Gold 1 Weight 8". The pair of numbers differs for each label
            // and frame, so no text occurs twice in a run.
            text += std::to_string(frame + static_cast<int>(i));
            hud.labels[i]->text(text);
        }
        hud.Frame();
    }
}
BENCHMARK(BM_UiFrameAll40LabelsChanged)->Unit(benchmark::kMicrosecond);

#pragma once

#include "EngineTest.h"
#include "core/GKClass.h"
#include "core/GameModel.h"
#include "core/PaletteLoader.h"
#include "engine/render/Texture2D.h"
#include "fixtures/GameFolder.h"
#include "fixtures/PaletteWriter.h"
#include "world/GameWorldController.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

// A game folder with "PALS.DAT" and a world controller whose palette store the image readers draw with.
class ImageTest : public EngineTest {
protected:
    explicit ImageTest(const std::string& game = Hollowmark::GKClass::GAME_GK1)
        : savedGame_(Hollowmark::GKClass::_RES) {
        Hollowmark::GKClass::_RES = game;
        Hollowmark::GameModel::CurrentModel().BasePath = folder.BasePath();
        folder.Write("DATA/PALS.DAT", fixtures::StandardPalsDat());
    }
    ~ImageTest() override { Hollowmark::GKClass::_RES = savedGame_; }

    // Publishes the world controller with its palette store read from the folder.
    Hollowmark::PaletteLoader& UsePaletteStore() {
        auto& world = Scene().CreateObject("GameWorldController").AddComponent<Hollowmark::GameWorldController>();
        world.palLoader = std::make_unique<Hollowmark::PaletteLoader>(
            std::string("DATA") + Hollowmark::GKClass::sep + "PALS.DAT", -1);
        return *world.palLoader;
    }

    // Colour of entry j of the reader's palette n, as the standard "PALS.DAT" holds it.
    static engine::Color32 PalsColour(int n, int j, uint8_t alpha = 255) {
        const auto bytes = fixtures::StandardPalsDat();
        const size_t at = static_cast<size_t>(256 * n + 3 * j);
        return {static_cast<uint8_t>(4 * bytes[at]), static_cast<uint8_t>(4 * bytes[at + 1]),
                static_cast<uint8_t>(4 * bytes[at + 2]), alpha};
    }

    // Pixel (x, y) counted from the bottom-left.
    static engine::Color32 At(const std::shared_ptr<engine::Texture2D>& t, int x, int y) { return t->GetPixel32(x, y); }

    fixtures::GameFolder folder;

private:
    std::string savedGame_;
};

namespace engine {
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace engine

// The editor's texture-map panel: one button per texture-map entry that tiles and doors use, the lists of textures
// an entry can take, and the tile panel's floor and wall lists, whose options are the entries.
#include "tools/IngameEditor.h"
#include "tools/TextureMapButton.h"

#include "core/GKEBase.h"
#include "core/GameModel.h"
#include "core/StringController.h"
#include "core/TextureLoader.h"
#include "geometry/LevelMaterials.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Hollowmark {

// Shows which texture each texture-map entry of the level holds and lets the user put another in
// its place. The Update methods read the current tile map, make a button per entry and fill the
// lists of textures on offer. Clicking a button records the entry, its kind and the button in
// static members shared by all buttons, and brings up the list for that kind. AcceptChange then
// works from those statics: it writes the chosen texture into the map and asks for a full rebuild.
// Option numbers stand for entries or textures by position, so the ranges, the click and the
// accept step have to agree.
const engine::Color TextureMapButton::ColorOn{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color TextureMapButton::ColorOff{0.5f, 0.5f, 0.5f, 1.0f};
int16_t TextureMapButton::currentTextureType = TextureMapButton::TextureTypeFloor;
int TextureMapButton::SelectedTextureMapIndex = 0;
engine::Ref<TextureMapButton> TextureMapButton::selectedButton;

namespace {
// Runs during static initialization and hands over a function that restores the starting
// selection. Dropping the button reference matters most, as buttons are destroyed whenever the
// lists are made again.
const bool registered = engine::Statics::Register([] {
    TextureMapButton::currentTextureType = TextureMapButton::TextureTypeFloor;
    TextureMapButton::SelectedTextureMapIndex = 0;
    TextureMapButton::selectedButton = nullptr;
});

// The texture-map entries and the texture numbers each kind offers, by game.
struct Range {
    // Both ends are included, so {48, 57} covers ten entries; the loops over a range therefore
    // test with <=.
    int first;
    int last;
};
bool IsGK2() {
    return GKClass::_RES == GKClass::GAME_GK2;
}
// Outside GK2 the floors have their own ten entries after the 48 wall entries. In GK2 floors and
// walls share entries 0 to 63, so changing one there affects both.
Range FloorEntries() {
    return IsGK2() ? Range{0, 63} : Range{48, 57};
}
Range WallEntries() {
    return IsGK2() ? Range{0, 63} : Range{0, 47};
}
// Six entries in either case, placed directly after those of the floors and walls.
Range DoorEntries() {
    return IsGK2() ? Range{64, 69} : Range{58, 63};
}
// Outside GK2 the floor list starts at FloorTextureOffset, so its option 0 is that texture and not
// texture 0. OnClick subtracts the offset and AcceptChange adds it back; all three have to change
// together.
Range FloorTextures() {
    return IsGK2() ? Range{0, 255} : Range{TextureMapButton::FloorTextureOffset, 261};
}
Range WallTextures() {
    return IsGK2() ? Range{0, 255} : Range{0, 209};
}
int DoorMaterialCount() {
    return static_cast<int>(LevelMaterials::MaterialDoors.size());
}

// The number comes first, so textures with equal or empty names can still be told apart.
std::string TextureOption(int t) {
    const std::string name = StringController::instance ? StringController::instance->GetTextureName(t) : "";
    return std::to_string(t) + " " + name;
}
// Pads to two digits: 3 gives Door_03 and 12 gives Door_12.
std::string DoorOption(int t) {
    return fmt::format("Door_{:02}", t);
}

void ClearButtons(const engine::Ref<engine::SceneObject>& display) {
    if (!display) {
        return;
    }
    // The children are collected first, so that destroying them cannot disturb the list being
    // walked.
    std::vector<engine::SceneObject*> children;
    for (engine::Transform* child : display->transform().children()) {
        children.push_back(&child->sceneObject());
    }
    for (engine::SceneObject* child : children) {
        engine::Destroy(*child);
    }
}

// Rows of buttons from the display's top-left corner: GK2's 64 entries in rows of 20.
void LayOut(const engine::Ref<engine::SceneObject>& display) {
    auto* area = display ? display->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!area) {
        return;
    }
    const glm::vec2 size = area->sizeDelta();
    // In GK2 the cell is a twentieth of the width; otherwise it is 8 units and the width decides
    // how many fit. A GK2 display 200 wide has cells of 10 and 20 to a row, so button 21 lands in
    // column 1, row 1, with its centre at x = -100 + 1.5 * 10 = -85.
    const float cell = IsGK2() ? size.x / 20.0f : 8.0f;
    // At least one per row, because the count is used as a divisor below even when the display is
    // narrower than a cell.
    const int perRow = std::max(1, static_cast<int>(size.x / cell));
    int i = 0;
    for (engine::Transform* child : display->transform().children()) {
        // Buttons from the previous fill can still be among the children while they wait to be
        // destroyed. Counting them would push the new buttons out of the first cells.
        if (child->sceneObject().pendingDestroy()) {
            continue;
        }
        if (auto* rect = child->sceneObject().GetComponent<engine::ui::RectTransform>()) {
            // One unit less than the cell leaves a gap between neighbours.
            rect->sizeDelta({cell - 1.0f, cell - 1.0f});
            rect->anchoredPosition({-size.x / 2 + (static_cast<float>(i % perRow) + 0.5f) * cell,
                                    size.y / 2 - (static_cast<float>(i / perRow) + 0.5f) * cell});
        }
        ++i;
    }
}

// Each texture's picture, decoded once per game: the lists show every texture of a kind and are made again at
// each level change.
struct PictureCache {
    // The game and folder the pictures were made for; a change in either empties the cache.
    std::string game, folder;
    std::map<std::pair<int, int>, std::shared_ptr<engine::Texture>> pictures;
};
// The cache is built on first use, so it does not depend on the order in which static objects are
// initialized.
PictureCache& Cache() {
    static PictureCache cache;
    return cache;
}
const bool picturesRegistered = engine::Statics::Register([] { Cache() = {}; });
// Go through this function and not through Cache() to reach the pictures, since the check for a
// changed game or folder is made here. The same texture number can mean a different picture in
// another game.
std::map<std::pair<int, int>, std::shared_ptr<engine::Texture>>& Pictures() {
    PictureCache& cache = Cache();
    const std::string& folder = GameModel::CurrentModel().BasePath;
    if (cache.game != GKClass::_RES || cache.folder != folder) {
        cache = {GKClass::_RES, folder, {}};
    }
    return cache.pictures;
}

// The pictures are replaced together with the options, so a call without pictures also removes the
// old ones and the two cannot get out of step.
void Fill(const engine::Ref<engine::ui::Dropdown>& list, std::vector<std::string> options,
          std::vector<std::shared_ptr<engine::Texture>> pictures = {}) {
    if (list) {
        list->options = std::move(options);
        list->optionImages = std::move(pictures);
    }
}

} // namespace

// Floors and walls share the first key value 0, so a texture decoded for one list is reused by the
// other. Doors are taken from MaterialDoors on each call and are not stored in the cache. A door
// number outside the materials, or one whose material is not set, gives null.
std::shared_ptr<engine::Texture> TextureMapButton::Picture(int t, int16_t kind) {
    const std::pair<int, int> key{kind == TextureTypeDoor ? 1 : 0, t};
    if (const auto known = Pictures().find(key); known != Pictures().end() && kind != TextureTypeDoor) {
        return known->second;
    }
    if (kind == TextureTypeDoor) {
        if (t >= 0 && t < DoorMaterialCount() && LevelMaterials::MaterialDoors[static_cast<size_t>(t)]) {
            return LevelMaterials::MaterialDoors[static_cast<size_t>(t)]->mainTexture;
        }
        return nullptr;
    }
    GameWorldController* world = GameWorldController::instance;
    std::shared_ptr<engine::Texture2D> picture =
        world && world->texLoader ? world->texLoader->LoadImageAt(t) : nullptr;
    if (picture) {
        // The level draws a texture's colours without its alpha; on the panel every pixel shows.
        std::vector<engine::Color32> pixels = picture->GetPixels32();
        for (engine::Color32& p : pixels) {
            p.a = 255;
        }
        // The opaque pixels go into a new texture, which leaves the loader's own image with its
        // alpha untouched.
        auto opaque = engine::Texture2D::Create(picture->width(), picture->height());
        opaque->SetPixels32(pixels);
        opaque->Apply();
        picture = opaque;
    }
    Pictures()[key] = picture;
    return picture;
}

namespace {

// The tile panel's list of the entries of one kind, their buttons, and the list of the textures an entry can take.
void FillTextureLists(const engine::Ref<engine::ui::Dropdown>& entryList, const engine::Ref<engine::ui::Dropdown>& offer,
                      const engine::Ref<engine::SceneObject>& display, Range entries, Range textures, int16_t kind) {
    // Lists and buttons are emptied before anything new is made, so entries of the previous level
    // do not remain beside the new ones.
    Fill(entryList, {});
    Fill(offer, {});
    ClearButtons(display);
    TileMap* map = GKEBase::CurrentTileMap();
    std::vector<std::string> options;
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (; entries.first <= entries.last; ++entries.first) {
        // Without a tile map each entry counts as texture 0, which still gives the list its full
        // length.
        const int t = map ? map->texture_map[static_cast<size_t>(entries.first)] : 0;
        // Option k stands for entry first + k: outside GK2, option 2 of the floor list is entry
        // 50. An entry must not be skipped here, or later options would point at the wrong one.
        options.push_back(TextureOption(t));
        pictures.push_back(TextureMapButton::Picture(t, kind));
        // The button takes its picture from the vector before that is moved into the list below.
        if (display) {
            IngameEditor::CreateTextureMapButton(pictures.back(), entries.first, t, *display, kind);
        }
    }
    Fill(entryList, std::move(options), std::move(pictures));
    std::vector<std::string> offered;
    std::vector<std::shared_ptr<engine::Texture>> offeredPictures;
    // Here the options are the textures themselves, counted from the start of the range, whatever
    // the level's map holds.
    for (; textures.first <= textures.last; ++textures.first) {
        offered.push_back(TextureOption(textures.first));
        offeredPictures.push_back(TextureMapButton::Picture(textures.first, kind));
    }
    Fill(offer, std::move(offered), std::move(offeredPictures));
    // Placing waits until all the buttons exist, as each position follows from the button's place
    // among the children.
    LayOut(display);
    // The selected numbers are kept across the refill and set again without an event, so
    // refreshing the lists does not count as a choice by the user.
    for (const auto& list : {entryList, offer}) {
        if (list) {
            list->SetValueWithoutNotify(list->value());
        }
    }
}

} // namespace

void IngameEditor::UpdateFloorTexturesDropDown() {
    FillTextureLists(FloorTextureSelect, FloorTextureMapSelect, FloorTextureMapDisplay, FloorEntries(),
                     FloorTextures(), TextureMapButton::TextureTypeFloor);
}

void IngameEditor::UpdateWallTexturesDropDown() {
    FillTextureLists(WallTextureSelect, WallTextureMapSelect, WallTextureMapDisplay, WallEntries(), WallTextures(),
                     TextureMapButton::TextureTypeWall);
}

// Differs from the floor and wall fill in that the tile panel has no door list, so the entries
// become buttons only. The textures on offer are the loaded door materials, and their number
// decides the length of the list.
void IngameEditor::UpdateDoorTexturesGrid() {
    Fill(DoorTextureMapSelect, {});
    ClearButtons(DoorTextureMapDisplay);
    TileMap* map = CurrentTileMap();
    for (Range r = DoorEntries(); r.first <= r.last; ++r.first) {
        const int t = map ? map->texture_map[static_cast<size_t>(r.first)] : 0;
        if (DoorTextureMapDisplay) {
            CreateTextureMapButton(TextureMapButton::Picture(t, TextureMapButton::TextureTypeDoor), r.first, t,
                                   *DoorTextureMapDisplay, TextureMapButton::TextureTypeDoor);
        }
    }
    std::vector<std::string> offered;
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int t = 0; t < DoorMaterialCount(); ++t) {
        offered.push_back(DoorOption(t));
        pictures.push_back(TextureMapButton::Picture(t, TextureMapButton::TextureTypeDoor));
    }
    Fill(DoorTextureMapSelect, std::move(offered), std::move(pictures));
    LayOut(DoorTextureMapDisplay);
}

// Returns null, after logging, when the template cannot be made or has no TextureMapButton
// component. The caller positions the button afterwards with LayOut.
TextureMapButton* IngameEditor::CreateTextureMapButton(std::shared_ptr<engine::Texture> tex, int index,
                                                       int textureIndex, engine::SceneObject& parent,
                                                       int16_t textureType) {
    engine::SceneObject* made = engine::Resources::Instantiate("_TextureMapButton", parent.scene(), &parent);
    TextureMapButton* button = made ? made->GetComponent<TextureMapButton>() : nullptr;
    if (!button) {
        engine::LogError("IngameEditor.CreateTextureMapButton : no texture-map button template");
        return nullptr;
    }
    made->name("TextureMap_" + std::to_string(index));
    button->MapIndex = index;
    button->img = made->GetComponent<engine::ui::Image>();
    // With no picture the button keeps the image of its template and can still be clicked.
    if (button->img && tex) {
        button->img->texture(std::move(tex));
    }
    button->textureType = textureType;
    button->TextureIndex = textureIndex;
    return button;
}

// ---- The buttons.

void TextureMapButton::OnPointerClick(engine::ui::PointerEventData& data) {
    if (data.button == 0) {
        OnClick();
    }
}
void TextureMapButton::OnPointerEnter(engine::ui::PointerEventData&) {
    OnHoverEnter();
}
void TextureMapButton::OnPointerExit(engine::ui::PointerEventData&) {
    OnHoverExit();
}

// Records the selection before looking for the editor, so AcceptChange finds the entry, kind and
// button belonging to the same click.
void TextureMapButton::OnClick() {
    SelectedTextureMapIndex = MapIndex;
    selectedButton = this;
    currentTextureType = textureType;
    IngameEditor* editor = IngameEditor::instance;
    if (!editor) {
        return;
    }
    if (editor->SelectedTextureMap && img) {
        editor->SelectedTextureMap->texture(img->texture());
    }
    // A hidden list keeps its option, so the number passed along with false is not used. The shown
    // list is set without an event, because opening an entry is not yet a change to it.
    const auto show = [&](const engine::Ref<engine::ui::Dropdown>& list, bool shown, int option) {
        if (list) {
            list->sceneObject().SetActive(shown);
            if (shown) {
                list->SetValueWithoutNotify(option);
            }
        }
    };
    switch (textureType) {
    case TextureTypeFloor: {
        // Turns the texture number back into a list position: outside GK2, an entry holding
        // FloorTextureOffset + 4 selects option 4.
        const int option = IsGK2() ? TextureIndex : TextureIndex - FloorTextureOffset;
        show(editor->WallTextureMapSelect, false, 0);
        show(editor->DoorTextureMapSelect, false, 0);
        show(editor->FloorTextureMapSelect, true, option);
        break;
    }
    case TextureTypeWall:
        show(editor->FloorTextureMapSelect, false, 0);
        show(editor->DoorTextureMapSelect, false, 0);
        show(editor->WallTextureMapSelect, true, TextureIndex);
        break;
    case TextureTypeDoor:
        show(editor->FloorTextureMapSelect, false, 0);
        show(editor->WallTextureMapSelect, false, 0);
        show(editor->DoorTextureMapSelect, true, TextureIndex);
        break;
    default:
        break;
    }
}

// Full white shows the picture in its own colours; leaving dims it to half brightness.
void TextureMapButton::OnHoverEnter() {
    if (img) {
        img->color(ColorOn);
    }
}

void TextureMapButton::OnHoverExit() {
    if (img) {
        img->color(ColorOff);
    }
}

// Uses the static selection and not this button's own members, so the change goes to the entry
// clicked last. Before a first click, or without an editor or tile map, it does nothing.
void TextureMapButton::AcceptChange() {
    IngameEditor* editor = IngameEditor::instance;
    TileMap* map = CurrentTileMap();
    if (!selectedButton || !editor || !map) {
        return;
    }
    const auto option = [](const engine::Ref<engine::ui::Dropdown>& list) { return list ? list->value() : 0; };
    int t = 0;
    // Floors keep the wall kind too: Picture treats the two alike and sets just the doors apart.
    int16_t kind = TextureTypeWall;
    switch (currentTextureType) {
    case TextureTypeDoor:
        t = option(editor->DoorTextureMapSelect);
        kind = TextureTypeDoor;
        break;
    case TextureTypeWall:
        t = option(editor->WallTextureMapSelect);
        break;
    case TextureTypeFloor:
        // The reverse of the step in OnClick: outside GK2, option 4 becomes texture
        // FloorTextureOffset + 4.
        t = option(editor->FloorTextureMapSelect) + (IsGK2() ? 0 : FloorTextureOffset);
        break;
    default:
        break;
    }
    if (SelectedTextureMapIndex >= 0 && SelectedTextureMapIndex < TileMap::TEXTURE_MAP_ENTRIES) {
        map->texture_map[static_cast<size_t>(SelectedTextureMapIndex)] = static_cast<int16_t>(t);
    }
    if (selectedButton->img) {
        if (auto picture = Picture(t, kind)) {
            selectedButton->img->texture(std::move(picture));
        }
    }
    // Keeps the button in step with the map, so that clicking it again opens the list at the new
    // texture.
    selectedButton->TextureIndex = t;
    // Many tiles and doors can use the same entry, so the whole level is marked, objects included,
    // and not one tile. Setting the flags leaves the rebuilding to the world controller.
    GameWorldController::WorldReRenderPending = true;
    GameWorldController::ObjectReRenderPending = true;
    GameWorldController::FullReRender = true;
}

} // namespace Hollowmark

/*
 * Runs the map panel: it shows one level's automap with its notes, pages within a world, and takes
 * clicks for writing and erasing notes. Show does the drawing and is reached through UpdateMap,
 * from the paging methods and from a world's gem. The static MapNo names the shown level, and the
 * static InteractionMode decides what a click means to the panel and to a note label. A new note
 * lives first as a bare label with its place in pos, and OnNoteComplete turns it into a MapNote. A
 * guid shared by note and label lets the eraser find the right note.
 */
#include "hud/MapInteraction.h"

#include "core/GRLoader.h"
#include "cutscenes/MusicController.h"
#include "hud/AutoMap.h"
#include "hud/GKHUD.h"
#include "hud/HudArt.h"
#include "hud/InventorySlot.h"
#include "hud/MapClose.h"
#include "hud/MapNoteId.h"
#include "hud/MapWorldSelect.h"
#include "hud/WindowDetect.h"
#include "player/GKCharacter.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Hollowmark {

MapInteraction* MapInteraction::instance = nullptr;
int MapInteraction::MapNo = 0;
int MapInteraction::InteractionMode = MapInteraction::MapInteractionNormal;

namespace {

// Puts the statics back to their starting values when engine::Statics runs the callback, so that
// no panel pointer, level or mode is carried over.
const bool registered = engine::Statics::Register([] {
    MapInteraction::instance = nullptr;
    MapInteraction::MapNo = 0;
    MapInteraction::InteractionMode = MapInteraction::MapInteractionNormal;
});

using Worlds = GameWorldController::Worlds;

const char* WorldName(Worlds world) {
    switch (world) {
    case Worlds::Velmora: return "Velmora";
    case Worlds::PrisonTower: return "PrisonTower";
    case Worlds::Vazarir: return "Vazarir";
    case Worlds::Ice: return "Ice";
    case Worlds::Vizuvov: return "Vizuvov";
    case Worlds::Academy: return "Academy";
    case Worlds::Tomb: return "Tomb";
    case Worlds::Pits: return "Pits";
    case Worlds::Ethereal: return "Ethereal";
    }
    // Reached for a value that is none of the enumerators; the label then has an empty name.
    return "";
}

// Gives -1 without a world controller and also with no automaps (0 - 1), so MapDown finds no level
// to go to from level 0.
int LastAutoMap() {
    const GameWorldController* world = GameWorldController::instance;
    return world ? static_cast<int>(world->AutoMaps.size()) - 1 : -1;
}

// The range is tested on the signed number before the cast to size_t, since -1 would turn into a
// huge index. The result is also null when the entry itself holds no map, so callers test it.
AutoMap* AutoMapOf(int levelNo) {
    GameWorldController* world = GameWorldController::instance;
    if (!world || levelNo < 0 || levelNo >= static_cast<int>(world->AutoMaps.size())) {
        return nullptr;
    }
    return world->AutoMaps[static_cast<size_t>(levelNo)].get();
}

// Takes a pointer to member so that callers can name a cursor picture without touching the HUD; it
// is read only once the HUD is known to exist.
void SetCursor(const HUD::TexturePtr GKHUD::*which) {
    if (GKHUD* hud = GKHUD::instance) {
        hud->CursorIcon(hud->*which);
    }
}

// True for an empty string too: with no character outside the set, the search gives npos.
bool Blank(const std::string& text) {
    return text.find_last_not_of(" \t\r\n\f\v") == std::string::npos;
}

} // namespace

void MapInteraction::Awake() {
    instance = this;
}

void MapInteraction::OnDestroy() {
    // Another panel may have registered itself in Awake since; its pointer must survive the end of
    // this one.
    if (instance == this) {
        instance = nullptr;
    }
}

void MapInteraction::Start() {
    GuiBase::Start();
    SetUpGems();
}

void MapInteraction::SetUpGems() {
    // Both Start and Show come here, because UpdateMap can reach the panel before its Start has
    // run. The flag keeps the art from being loaded twice.
    if (gemsReady_) {
        return;
    }
    gemsReady_ = true;
    if (_RES == GAME_GK2) {
        InitMapButtons(MapSelectButtons);
        return;
    }
    for (const engine::Ref<MapWorldSelect>& gem : MapSelectButtons) {
        GKHUD::EnableDisableControl(gem.get(), false);
    }
}

void MapInteraction::Update() {
    GuiBase::Update();
    // Holds the keyboard on the note field for as long as a note is being written, even if the
    // field loses focus in between.
    if (InteractionMode == MapInteractionWriting && MapNoteInput && !MapNoteInput->isFocused()) {
        MapNoteInput->ActivateInputField();
    }
}

void MapInteraction::InitMapButtons(std::span<const engine::Ref<MapWorldSelect>> buttons) {
    GRLoader gems(GRLoader::GEMPT_GR, 3);
    for (const engine::Ref<MapWorldSelect>& button : buttons) {
        if (!button) {
            continue;
        }
        const int world = static_cast<int>(button->world);
        // Velmora's gem lies outside the pattern of the others: it has a blank picture when off
        // and picture 16 when on.
        if (world == static_cast<int>(Worlds::Velmora)) {
            button->ButtonOff = ArtLoader::CreateBlankImage(29, 29);
            button->ButtonOn = gems.LoadImageAt(16);
        } else if (world >= 8 && world <= 64 && world % 8 == 0) {
            // Off pictures are 0 to 7 and on pictures 8 to 15. World 24 gives n = 24 / 8 - 1 = 2,
            // so off is picture 2 and on is picture 10. Values that are not multiples of 8 up to
            // 64 leave the button's pictures as they were.
            const int n = world / 8 - 1; // PrisonTower 0 to Ethereal 7
            button->ButtonOff = gems.LoadImageAt(n);
            button->ButtonOn = gems.LoadImageAt(n + 8);
        }
    }
}

std::string MapInteraction::LevelLabel(int LevelNo) {
    const Worlds world = GameWorldController::GetWorld(LevelNo);
    // A world's enum value is the number of its first level. Level 10 in PrisonTower, which starts
    // at 8, gives 10 - 8 + 1 = 3 and the label "3 PrisonTower (10)".
    return std::to_string(LevelNo - static_cast<int>(world) + 1) + " " + WorldName(world) + " (" +
           std::to_string(LevelNo) + ")";
}

// The fixed numbers do not depend on how many automaps are loaded, which is why MapDown also
// checks LastAutoMap. Ethereal has no number of its own and runs to the last automap.
int MapInteraction::MaxWorld(int levelNo) {
    switch (GameWorldController::GetWorld(levelNo)) {
    case Worlds::Velmora: return _RES == GAME_GK2 ? 4 : LastAutoMap();
    case Worlds::PrisonTower: return 15;
    case Worlds::Vazarir: return 17;
    case Worlds::Ice: return 25;
    case Worlds::Vizuvov: return 33;
    case Worlds::Academy: return 47;
    case Worlds::Tomb: return 51;
    case Worlds::Pits: return 58;
    default: return LastAutoMap();
    }
}

void MapInteraction::UpdateMap(int LevelNo) {
    if (instance) {
        instance->Show(LevelNo);
    }
}

AutoMap* MapInteraction::ShownMap() const {
    return AutoMapOf(MapNo);
}

void MapInteraction::Show(int LevelNo) {
    GKHUD* hud = GKHUD::instance;
    // Must come before the gems are switched below, as SetOn and SetOff show the pictures loaded
    // here.
    SetUpGems();
    WindowDetect::InMap = true;
    CurrentWorld = GameWorldController::GetWorld(LevelNo);
    if (hud && hud->LevelNoDisplay) {
        hud->LevelNoDisplay->text(LevelLabel(LevelNo));
    }
    if (_RES == GAME_GK2) {
        for (const engine::Ref<MapWorldSelect>& gem : MapSelectButtons) {
            if (gem && gem->world == CurrentWorld) {
                gem->SetOn();
            } else if (gem) {
                gem->SetOff();
            }
        }
    }
    // Set before ShownMap is called, because that looks the map up by MapNo.
    MapNo = LevelNo;
    SetCursor(&GKHUD::MapQuill);
    AutoMap* map = ShownMap();
    if (hud && map) {
        ShowPicture(hud->MapDisplay, map->TileMapImage());
    }
    if (!_mapNotesParent) {
        return;
    }
    // The labels are gathered first and destroyed afterwards, so the walk over the children does
    // not depend on what Destroy does to that list.
    std::vector<engine::SceneObject*> stale;
    for (engine::Transform* child : _mapNotesParent->transform().children()) {
        if (child->sceneObject().name().starts_with("_Map")) {
            stale.push_back(&child->sceneObject());
        }
    }
    for (engine::SceneObject* label : stale) {
        scene().Destroy(*label);
    }
    // Tested only after the old labels are gone, so a level without a map does not keep the notes
    // of the level shown before.
    if (!map) {
        return;
    }
    for (size_t i = 0; i < map->MapNotes.size(); ++i) {
        const MapNote& note = map->MapNotes[i];
        engine::SceneObject* label = engine::Resources::Instantiate(NoteTemplate, scene(), _mapNotesParent.get());
        if (!label) {
            engine::Logf("MapInteraction: there is no note template {}", NoteTemplate);
            return;
        }
        // The "_Map" prefix is what the next Show looks for when it clears old labels; a label
        // named otherwise would stay on the panel.
        label->name("_Map-Note Number " + std::to_string(i));
        if (auto* text = label->GetComponent<engine::ui::Text>()) {
            text->text(note.NoteText);
        }
        if (auto* rect = label->GetComponent<engine::ui::RectTransform>()) {
            // Stored heights run from 0 to 200 and label heights from -100 to 100, so 150 is shown
            // at 50. OnNoteComplete adds the same 100 when it stores a note.
            rect->anchoredPosition({static_cast<float>(note.PosX), static_cast<float>(note.PosY - 100)});
        }
        if (auto* id = label->GetComponent<MapNoteId>()) {
            id->guid = note.guid;
        }
        label->transform().SetSiblingIndex(4);
    }
}

void MapInteraction::MapUp() {
    // CurrentWorld's value is the world's first level, so paging stops there: in a world starting
    // at 8, level 9 goes to 8 and level 8 stays.
    if (MapNo > 0 && static_cast<int>(CurrentWorld) < MapNo) {
        --MapNo;
        UpdateMap(MapNo);
    }
}

void MapInteraction::MapDown() {
    if (MapNo < LastAutoMap() && MapNo < MaxWorld(MapNo)) {
        ++MapNo;
        UpdateMap(MapNo);
    }
}

// A click starts a note in normal mode, puts the eraser away in delete mode, and finishes the note
// in writing mode.
void MapInteraction::OnClick(const engine::ui::PointerEventData& event) {
    switch (InteractionMode) {
    case MapInteractionNormal: {
        InteractionMode = MapInteractionWriting;
        SetCursor(&GKHUD::MapQuillWriting);
        glm::vec2 local{0.0f};
        if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
            rect->ScreenPointToLocalPoint(event.pressPosition, local);
        }
        // Kept in the member because the note itself is made only in OnNoteComplete, which
        // computes the stored position from it.
        pos = local + glm::vec2(150.0f, -4.0f);
        engine::SceneObject* label =
            _mapNotesParent ? engine::Resources::Instantiate(NoteTemplate, scene(), _mapNotesParent.get()) : nullptr;
        if (!label) {
            mapNoteCurrent = nullptr;
            return;
        }
        if (auto* rect = label->GetComponent<engine::ui::RectTransform>()) {
            rect->anchoredPosition(pos);
        }
        label->transform().SetSiblingIndex(4);
        mapNoteCurrent = label->GetComponent<engine::ui::Text>();
        if (MapNoteInput) {
            // Ties the input field to the new label, so the text appears on the map while it is
            // typed.
            MapNoteInput->textComponent = mapNoteCurrent;
            MapNoteInput->text("");
            MapNoteInput->ActivateInputField();
        }
        break;
    }
    case MapInteractionDelete:
        InteractionMode = MapInteractionNormal;
        SetCursor(&GKHUD::MapQuill);
        break;
    default:
        OnNoteComplete();
        break;
    }
}

void MapInteraction::OnNoteComplete() {
    InteractionMode = MapInteractionNormal;
    // Copied before the field is let go, as the text is needed below for the stored note.
    const std::string text = MapNoteInput ? MapNoteInput->text() : "";
    if (MapNoteInput) {
        MapNoteInput->textComponent = nullptr; // later typing no longer reaches this label
    }
    engine::SceneObject* label = mapNoteCurrent ? &mapNoteCurrent->sceneObject() : nullptr;
    AutoMap* map = ShownMap();
    // Nothing is stored for a blank text or a level without a map, and the label made by the click
    // goes away again.
    if (Blank(text) || !map) {
        if (label) {
            scene().Destroy(*label);
        }
    } else {
        // Undoes the shift of the label: pos.y 50 is stored as 150. The constructor clamps, so
        // pos.y 120 becomes 220, is held at 200, and the label moves to 100.
        const MapNote& note =
            map->MapNotes.emplace_back(static_cast<int>(pos.x), static_cast<int>(pos.y + 100.0f), text);
        if (label) {
            if (auto* id = label->GetComponent<MapNoteId>()) {
                // Lets the eraser find this note at once, without the panel being drawn again.
                id->guid = note.guid;
            }
            // The note is kept inside the map screen; its label shows where it was kept.
            if (auto* rect = label->GetComponent<engine::ui::RectTransform>()) {
                rect->anchoredPosition({static_cast<float>(note.PosX), static_cast<float>(note.PosY - 100)});
            }
        }
    }
    mapNoteCurrent = nullptr;
    SetCursor(&GKHUD::MapQuill);
}

void MapInteraction::ClickEraser() {
    if (InteractionMode == MapInteractionNormal) {
        InteractionMode = MapInteractionDelete;
        SetCursor(&GKHUD::MapEraser);
    } else {
        InteractionMode = MapInteractionNormal;
        SetCursor(&GKHUD::MapQuill);
    }
}

namespace {
// What both close operations do: play runs again, tracking and the music's situation come back, and the HUD
// shows the inventory.
void ResumePlay() {
    engine::Time::timeScale = 1.0f;
    WindowDetect::InMap = false;
    if (MusicController::instance) {
        MusicController::instance->InMap = false;
    }
    if (GKHUD::instance) {
        GKHUD::instance->RefreshPanels(GKHUD::HUD_MODE_INVENTORY);
    }
}
} // namespace

void MapInteraction::MapClose() {
    ResumePlay();
    if (GKCharacter* player = GKCharacter::Instance; player && player->playerMotor) {
        player->playerMotor->jumping.enabled = true;
    }
    InventorySlot::Hovering = false;
    SetCursor(&GKHUD::CursorIconDefault);
}

// The quill or the eraser would otherwise stay on as the cursor of play: the button closes as the panel does.
void MapClose::OnClick() {
    if (MapInteraction::instance) {
        // This calls the panel's method of the same name, which also restores jumping, slot
        // hovering and the default cursor.
        MapInteraction::instance->MapClose();
    } else {
        ResumePlay();
    }
}

void MapClose::OnPointerClick(engine::ui::PointerEventData& data) {
    if (data.button == 0) {
        OnClick();
    }
}

void MapNoteId::OnClick() {
    if (MapInteraction::InteractionMode != MapInteraction::MapInteractionDelete) {
        return;
    }
    AutoMap* map = AutoMapOf(MapInteraction::MapNo);
    if (!map) {
        return;
    }
    for (auto it = map->MapNotes.begin(); it != map->MapNotes.end(); ++it) {
        // Matched by guid and not by place in the list, since erasing one note shifts the numbers
        // of those after it while their labels keep the old names.
        if (it->guid == guid) {
            map->MapNotes.erase(it);
            scene().Destroy(sceneObject());
            // The erase has made the iterator invalid, so the loop must end here.
            return;
        }
    }
}

void MapNoteId::OnPointerClick(engine::ui::PointerEventData& data) {
    if (data.button == 0) {
        OnClick();
    }
}

void MapWorldSelect::SetOn() {
    ShowPicture(GetComponent<engine::ui::Image>(), ButtonOn);
}

void MapWorldSelect::SetOff() {
    ShowPicture(GetComponent<engine::ui::Image>(), ButtonOff);
}

void MapWorldSelect::OnClick() {
    if (MapInteraction* panel = MapInteraction::instance) {
        panel->CurrentWorld = world;
        // The enum value serves as a level number, so the gem opens the world's first level.
        MapInteraction::UpdateMap(static_cast<int>(world));
    }
}

// World travel is the world-travel trap's, which has no rules yet: the gem does nothing.
void MapWorldSelect::TravelToWorld() {}

void MapWorldSelect::OnPointerClick(engine::ui::PointerEventData& data) {
    if (data.button != 0) {
        return;
    }
    if (travels) {
        TravelToWorld();
    } else {
        OnClick();
    }
}

} // namespace Hollowmark

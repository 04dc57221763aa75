// The editor's object panel (any record of the level's object list, shown, changed and made again in the world),
// its teleport control and its level change.
#include "tools/IngameEditor.h"

#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace Hollowmark {

// Moves data between one record of the current level's object list and the panel's controls, in
// both directions. RefreshObjectInfo picks the record by the number selected in ObjectSelect,
// keeps a pointer to it in currObj and fills the controls. ObjectEditorApplyChanges writes the
// controls back through that pointer and makes the object again in the world, so a refresh has to
// come first. Teleport also reads currObj while the object panel is shown, and otherwise goes to
// the selected tile. ChangeLevel switches the level and then refills the lists that depend on it.
const char* const IngameEditor::GoalNames[IngameEditor::GoalCount] = {
    "0-Stand Still",     "1-Random Movement", "2-Random Movement", "3-Follow Target", "4-Random Movement",
    "5-Attack Target",   "6-Flee Target",     "7-Stand Still",     "8-Random Movement", "9-Attack Target",
    "10-Begin Conversation", "11-Stand Still", "12-Stand Still"};

namespace {

// Records with an index below this have their NPC fields shown and stored: index 255 does, index
// 256 does not.
constexpr int kMobileRecords = 256;
// Tile coordinate of a record that has no place on the map. It lies outside the valid 0 to 63, so
// one comparison tells the two apart.
constexpr int kOffMap = 99;

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void Write(const engine::Ref<engine::ui::InputField>& field, int value) {
    if (field) {
        field->SetTextWithoutNotify(std::to_string(value));
    }
}

void Tick(const engine::Ref<engine::ui::Toggle>& toggle, bool on) {
    if (toggle) {
        toggle->SetIsOnWithoutNotify(on);
    }
}

// A toggle that is not set counts as off, so applying stores 0 for its flag.
int16_t Flag(const engine::Ref<engine::ui::Toggle>& toggle) {
    return toggle && toggle->isOn() ? 1 : 0;
}

// A field that reads as a decimal integer stores the value made of it and shows what was stored; any other text
// leaves the record as it was.
template <typename T, typename Make>
void Store(const engine::Ref<engine::ui::InputField>& field, T& into, Make make) {
    if (!field) {
        return;
    }
    if (const std::optional<int> v = IngameEditor::ParseInt(field->text())) {
        into = static_cast<T>(make(*v));
        Write(field, static_cast<int>(into));
    }
}

void Say(const std::string& text) {
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Add(text);
    }
}

bool ObjectPanelShown(const IngameEditor& editor) {
    return editor.ObjectDetailsPanel && editor.ObjectDetailsPanel->activeInHierarchy();
}

} // namespace

void IngameEditor::UpdateObjectTypes() {
    if (!ObjectItemIds) {
        return;
    }
    // One option per row of objProp, in row order, because the option number itself is used as the
    // item_id when a record is shown or applied. Sorting or filtering the options would break that
    // match.
    std::vector<std::string> options;
    const GameWorldController* world = GameWorldController::instance;
    if (world && world->objectMaster) {
        for (const ObjectMasters::ObjectProperties& row : world->objectMaster->objProp) {
            options.push_back(row.desc);
        }
    }
    ObjectItemIds->options = std::move(options);
    ObjectItemIds->RefreshShownValue();
}

void IngameEditor::UpdateNPCGoals() {
    if (!npc_goal) {
        return;
    }
    npc_goal->options.assign(std::begin(GoalNames), std::end(GoalNames));
    npc_goal->RefreshShownValue();
}

void IngameEditor::UpdateObjectsDropDown() {
    if (!ObjectSelect) {
        return;
    }
    // Options follow the order of objInfo, so option k stands for record k, which is how
    // RefreshObjectInfo finds it. Without a list the dropdown is left empty.
    std::vector<std::string> options;
    if (const ObjectLoader* list = CurrentObjectList()) {
        options.reserve(list->objInfo.size());
        for (const ObjectLoaderInfo& record : list->objInfo) {
            options.push_back(ObjectLoader::UniqueObjectNameEditor(record));
        }
    }
    ObjectSelect->options = std::move(options);
    // Sets the same number again so that the control works from the new options, without raising a
    // change event.
    ObjectSelect->SetValueWithoutNotify(ObjectSelect->value());
}

void IngameEditor::RefreshObjectInfo() {
    ObjectLoader* list = CurrentObjectList();
    // An unset dropdown means record 0. A number outside the list clears currObj, which makes a
    // later apply do nothing.
    const int index = ObjectSelect ? ObjectSelect->value() : 0;
    if (!list || index < 0 || static_cast<size_t>(index) >= list->objInfo.size()) {
        currObj = nullptr;
        return;
    }
    currObj = &list->objInfo[static_cast<size_t>(index)];
    ObjectLoaderInfo& r = *currObj;
    if (ObjectItemIds) {
        ObjectItemIds->SetValueWithoutNotify(r.item_id);
    }
    Tick(ObjectFlagDoorDir, r.doordir == 1);
    Tick(ObjectFlagEnchant, r.enchantment == 1);
    Tick(ObjectFlaginVis, r.invis == 1);
    Tick(ObjectFlagisQuant, r.is_quant == 1);
    Write(ObjectFlagValue, r.flags);
    Write(ObjectOwner, r.owner);
    Write(ObjectLink, r.link);
    Write(ObjectNext, r.next);
    Write(ObjectQuality, r.quality);
    // An object that stands in the world updates its position first, ahead of the tile and
    // position fields read from the record below.
    if (r.instance) {
        r.instance->UpdatePosition();
    }
    Write(ObjectTileX, r.ObjectTileX);
    Write(ObjectTileY, r.ObjectTileY);
    Write(ObjectXPos, r.xpos);
    Write(ObjectYPos, r.ypos);
    Write(ObjectZPos, r.zpos);
    const bool mobile = r.index < kMobileRecords;
    Show(MobileObjectDetailsPanel, mobile);
    if (mobile) {
        Write(npc_whoami, r.npc_whoami);
        Write(npc_xhome, r.npc_xhome);
        Write(npc_yhome, r.npc_yhome);
        Write(npc_hp, r.npc_hp);
        Write(npc_goaltarget, r.npc_gtarg);
        Write(npc_attitude, r.npc_attitude);
        Write(npc_talkedto, r.npc_talkedto);
        if (npc_goal) {
            npc_goal->SetValueWithoutNotify(r.npc_goal);
        }
    }
}

// currObj points into the level's list and is not a copy, so each store below changes the level's
// data at once. The record is completed first and the world object made last, from the finished
// values.
void IngameEditor::ObjectEditorApplyChanges() {
    ObjectLoader* list = CurrentObjectList();
    if (!currObj || !list) {
        return;
    }
    ObjectLoaderInfo& r = *currObj;
    if (ObjectItemIds) {
        r.item_id = ObjectItemIds->value();
    }
    r.is_quant = Flag(ObjectFlagisQuant);
    r.invis = Flag(ObjectFlaginVis);
    r.doordir = Flag(ObjectFlagDoorDir);
    r.enchantment = Flag(ObjectFlagEnchant);
    // The masks keep the low bits of what was typed, so values wrap instead of being clamped: an
    // owner of 70 is stored as 70 & 63 = 6, and the field then shows 6. A negative number wraps
    // too: -1 becomes 63.
    Store(ObjectFlagValue, r.flags, [](int v) { return v & 7; });
    Store(ObjectOwner, r.owner, [](int v) { return v & 63; });
    Store(ObjectLink, r.link, [](int v) { return v & 1023; });
    Store(ObjectQuality, r.quality, [](int v) { return v & 63; });
    if (r.index < kMobileRecords) {
        const auto word = [](int v) { return static_cast<int16_t>(v); };
        Store(npc_whoami, r.npc_whoami, word);
        Store(npc_xhome, r.npc_xhome, word);
        Store(npc_yhome, r.npc_yhome, word);
        Store(npc_hp, r.npc_hp, word);
        if (npc_goal) {
            r.npc_goal = static_cast<int16_t>(npc_goal->value());
        }
        Store(npc_goaltarget, r.npc_gtarg, word);
        Store(npc_attitude, r.npc_attitude, word);
        Store(npc_talkedto, r.npc_talkedto, [](int v) { return v & 1; });
    }
    // The type is asked for after item_id has been stored. For types other than these two, a typed
    // next value is ignored and the record keeps its own.
    const int type = r.GetItemType();
    if (type == ObjectInteraction::LOCK || type == ObjectInteraction::A_USE_TRIGGER) {
        Store(ObjectNext, r.next, [](int v) { return v & 1023; });
    }
    // Unlike the masked fields, a tile outside 0 to 63 does not wrap onto another tile: 64 and -1
    // both become 99, which takes the object off the map.
    const auto tile = [](int v) { return v >= 0 && v <= 63 ? v : kOffMap; };
    Store(ObjectTileX, r.ObjectTileX, tile);
    Store(ObjectTileY, r.ObjectTileY, tile);
    Store(ObjectXPos, r.xpos, [](int v) { return v & 7; });
    Store(ObjectYPos, r.ypos, [](int v) { return v & 7; });
    Store(ObjectZPos, r.zpos, [](int v) { return v & 127; });

    // The old world object has to go before a new one is made from the record, or the record would
    // be shown twice. The pointer is cleared along with it so that it does not refer to a
    // destroyed object.
    if (r.instance) {
        engine::Destroy(r.instance->sceneObject());
        r.instance = nullptr;
    } else {
        // A record without a world object that is still off the map keeps its edits but gets no
        // object. Once it has a tile, it is marked as in use and created below.
        if (r.ObjectTileX >= 64) {
            return;
        }
        r.InUseFlag = 1;
    }
    GameWorldController* world = GameWorldController::instance;
    const glm::vec3 position = ObjectLoader::CalcObjectXYZ(r.index, 1);
    ObjectInteraction::CreateNewObject(CurrentTileMap(), r, list->objInfo, world ? world->_ObjectMarker.get() : nullptr,
                                       position);
}

// Column and row are replaced separately, so an object with just one coordinate at 99 takes the
// other from the selected tile.
void IngameEditor::Teleport() {
    int column = TileX;
    int row = TileY;
    if (ObjectPanelShown(*this) && currObj) {
        if (currObj->ObjectTileX != kOffMap) {
            column = currObj->ObjectTileX;
        }
        if (currObj->ObjectTileY != kOffMap) {
            row = currObj->ObjectTileY;
        }
    }
    GKCharacter* player = GKCharacter::Instance;
    const TileMap* map = CurrentTileMap();
    if (!player) {
        return;
    }
    const int h = map ? map->GetFloorHeight(column, row) : 0;
    // A tile is 1.2 units wide and 0.6 reaches its middle; a height step is 0.15 and 0.3 lifts the
    // player above the floor. Column 10, row 20 at height 4 gives (12.6, 0.9, 24.6).
    player->transform().position(glm::vec3(static_cast<float>(column) * 1.2f + 0.6f, static_cast<float>(h) * 0.15f + 0.3f,
                                           static_cast<float>(row) * 1.2f + 0.6f));
}

void IngameEditor::ChangeLevel() {
    const std::optional<int> n = ParseInt(LevelNoToLoad ? LevelNoToLoad->text() : std::string());
    GameWorldController* world = GameWorldController::instance;
    if (!n || !world) {
        return;
    }
    // The sign is tested before the cast, since a negative number would turn into a huge size_t.
    // With 9 tilemaps, 0 to 8 are accepted and 9 brings the message, while text that is no integer
    // is ignored silently.
    if (*n < 0 || static_cast<size_t>(*n) >= world->Tilemaps.size()) {
        Say("Invalid Level No");
        return;
    }
    world->SwitchLevel(static_cast<int16_t>(*n));
    // These read the current level, so they have to follow the switch.
    RefreshTileMap();
    RefreshTileInfo();
    UpdateFloorTexturesDropDown();
    UpdateWallTexturesDropDown();
    UpdateObjectsDropDown();
}

} // namespace Hollowmark

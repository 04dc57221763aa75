/*
 * Builds the in-game editor's interface in code: a column on the right of the screen with tile,
 * object and texture panels, plus an overhead camera. Small helpers make the captioned buttons,
 * fields, lists and switches; the panel builders place them and store references in the
 * IngameEditor component, which does the actual work. Build has to create that component and its
 * background first, since the panel buttons hang on the background and the handlers keep a
 * reference to the editor. Each handler that goes through such a reference tests it before the
 * call, so a click does nothing once the reference is empty.
 */
#include "hud/EditorScene.h"

#include "hud/GKHUD.h"
#include "hud/HudBuilder.h"
#include "tools/IngameEditor.h"
#include "tools/LevelTeleportButton.h"
#include "tools/TextureMapButton.h"

#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Hollowmark {

using namespace hud_layout;

namespace {

// A plain coloured face that takes the pointer.
engine::ui::Image& Face(engine::SceneObject& object, engine::Color colour) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.color(colour);
    image.raycastTarget = true;
    return image;
}

// The column the editor takes on the right of the screen, and its panels under the panel buttons.
constexpr Box kColumn{224, 0, 96, 200};
// Starts 10 units down, because the panel buttons take the strip from 1 to 9 at the top of the
// column, and ends with the column at 200.
constexpr Box kPanel{224, 10, 96, 190};
const engine::Color kBack{0.12f, 0.13f, 0.16f, 0.92f};
const engine::Color kControl{0.3f, 0.32f, 0.38f, 1.0f};
const engine::Color kField{0.85f, 0.8f, 0.65f, 1.0f};
const engine::Color kInkDark{0.1f, 0.08f, 0.05f, 1.0f};
constexpr int kFont = 5;

using EditorOp = void (IngameEditor::*)();

// The label covers the whole face and its box starts at (0, 0), since a child's box is measured
// from its parent. The Button comes back without a handler; the caller adds one, mostly through
// Bind.
engine::ui::Button& Button(Builder& b, const std::string& name, engine::SceneObject& parent, const Box& box,
                           const std::string& text) {
    engine::SceneObject& object = b.Node(name, parent, box);
    Face(object, kControl);
    b.Label("Label", object, {0, 0, box.w, box.h}, kFont, engine::ui::TextAnchor::MiddleCenter).text(text);
    return object.AddComponent<engine::ui::Button>();
}

// Takes only member functions without arguments or result; a handler that needs a value, such as a
// tile step, writes its own lambda instead. Reference and function pointer are captured by value
// because the handler outlives this call.
void Bind(engine::ui::Button& button, IngameEditor& editor, EditorOp op) {
    engine::Ref<IngameEditor> target = &editor;
    button.onClick.Add([target, op] {
        if (target) {
            ((*target).*op)();
        }
    });
}

void Caption(Builder& b, engine::SceneObject& parent, const Box& box, const std::string& text) {
    b.Label("Caption", parent, box, kFont, engine::ui::TextAnchor::MiddleLeft).text(text);
}

// A light face with dark text on it, the look of the fields and the lists.
engine::ui::Text& Entry(Builder& b, engine::SceneObject& object, const Box& box, const char* textName) {
    Face(object, kField);
    engine::ui::Text& text =
        b.Label(textName, object, {1, 0, box.w - 2, box.h}, kFont, engine::ui::TextAnchor::MiddleLeft);
    text.color(kInkDark);
    return text;
}

// The typed text is a child label that the input field writes to, so it is made first and then
// attached. Input stops at six characters unless the caller passes another limit.
engine::Ref<engine::ui::InputField> Field(Builder& b, const std::string& name, engine::SceneObject& parent,
                                          const Box& box, int limit = 6) {
    engine::SceneObject& object = b.Node(name, parent, box);
    engine::ui::Text& typed = Entry(b, object, box, "Text");
    auto& input = object.AddComponent<engine::ui::InputField>();
    input.textComponent = &typed;
    input.characterLimit = limit;
    return &input;
}

// The list starts without entries; of the lists made here, only TileTypeSelect gets its options
// while the panels are built.
engine::Ref<engine::ui::Dropdown> List(Builder& b, const std::string& name, engine::SceneObject& parent,
                                       const Box& box) {
    engine::SceneObject& object = b.Node(name, parent, box);
    engine::ui::Text& caption = Entry(b, object, box, "Caption");
    auto& list = object.AddComponent<engine::ui::Dropdown>();
    list.captionText = &caption;
    list.itemHeight = 7.0f;
    list.itemFontSize = kFont;
    return &list;
}

// A switch whose inner square shows while it is on.
engine::Ref<engine::ui::Toggle> Check(Builder& b, const std::string& name, engine::SceneObject& parent,
                                      const Box& box, const std::string& text) {
    engine::SceneObject& object = b.Node(name, parent, box);
    Face(object, kControl);
    // The mark is a square taken from the height: a switch 8 high has a mark of 6 by 6, and its
    // text starts at x = 8, right after the square part.
    engine::ui::Image& mark = b.Colour("Checkmark", object, {1, 1, box.h - 2, box.h - 2}, {0.9f, 0.8f, 0.2f, 1.0f});
    b.Label("Label", object, {box.h, 0, box.w - box.h, box.h}, kFont, engine::ui::TextAnchor::MiddleLeft).text(text);
    auto& toggle = object.AddComponent<engine::ui::Toggle>();
    toggle.graphic = &mark;
    return &toggle;
}

// A caption and a field side by side, in one of the panel's two columns.
engine::Ref<engine::ui::InputField> Pair(Builder& b, const std::string& name, engine::SceneObject& parent,
                                         int column, float y, const std::string& text) {
    // Column 0 has its caption at 1 to 23 and its field at 23 to 47; column 1 has them at 49 to 71
    // and 71 to 95, which just fits the panel's width of 96.
    const float x = column == 0 ? 1.0f : 49.0f;
    Caption(b, parent, {x, y, 22, 8}, text);
    return Field(b, name, parent, {x + 22, y, 24, 8});
}

// The texture-map button template: a picture that takes taps and hovers.
engine::SceneObject& TextureMapButtonTemplate(engine::Scene& scene, engine::SceneObject* parent) {
    // Made directly in the scene and not through Builder, so the layer, the rectangle and its size
    // have to be set here.
    engine::SceneObject& object = scene.CreateObject("_TextureMapButton", parent);
    object.layer(kUiLayer);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta({7, 7});
    auto& image = object.AddComponent<engine::ui::Image>();
    image.raycastTarget = true;
    image.color(TextureMapButton::ColorOff);
    object.AddComponent<TextureMapButton>().img = &image;
    return object;
}

// The parent passed as column is the whole editor panel, not the background, which is why kPanel
// carries the column's offset of 224 itself. Boxes inside the panel count from the panel's own
// corner.
void BuildTilePanel(Builder& b, IngameEditor& editor, engine::SceneObject& column) {
    engine::SceneObject& panel = b.Node("TileMapDetailsPanel", column, kPanel);
    editor.TileMapDetailsPanel = &panel;
    editor.TileMapView = &b.PictureNode("TileMapView", panel, {1, 0, 62, 62});
    editor.LevelDetails = &b.Label("LevelDetails", panel, {64, 0, 31, 7}, kFont);
    editor.TileDetails = &b.Label("TileDetails", panel, {64, 7, 31, 7}, kFont);
    // Makes one arrow button that moves the selected tile along one axis. The outer lambda may
    // capture by reference because it is used only in this function; the click handler runs later
    // and so copies the axis and the offset.
    const auto step = [&](const char* name, const Box& box, const char* text, bool x, int offset) {
        engine::Ref<IngameEditor> target = &editor;
        Button(b, name, panel, box, text).onClick.Add([target, x, offset] {
            if (target) {
                x ? target->ChangeTileX(offset) : target->ChangeTileY(offset);
            }
        });
    };
    step("TileXMinus", {64, 15, 15, 8}, "X-", true, -1);
    step("TileXPlus", {80, 15, 15, 8}, "X+", true, 1);
    step("TileYMinus", {64, 24, 15, 8}, "Y-", false, -1);
    step("TileYPlus", {80, 24, 15, 8}, "Y+", false, 1);
    Bind(Button(b, "SelectCurrentTileButton", panel, {64, 33, 31, 8}, "Here"), editor,
         &IngameEditor::SelectCurrentTile);
    Bind(Button(b, "FollowMeButton", panel, {64, 42, 31, 8}, "Follow"), editor, &IngameEditor::ToggleFollowMeMode);
    Bind(Button(b, "CameraButton", panel, {64, 51, 31, 8}, "Camera"), editor, &IngameEditor::ToggleCamera);

    // From here down the rows are 9 apart and 8 high: caption at 1, control at 17, and the lock
    // switch, where a row has one, at 81.
    Caption(b, panel, {1, 64, 16, 8}, "Type");
    editor.TileTypeSelect = List(b, "TileTypeSelect", panel, {17, 64, 62, 8});
    // Each text begins with its own position in the list, 0 to 17, so an entry that is moved or
    // inserted would put number and position out of step.
    editor.TileTypeSelect->options = {"0 Solid",    "1 Open",     "2 Diag SE",  "3 Diag SW",  "4 Diag NE",
                                      "5 Diag NW",  "6 Slope N",  "7 Slope S",  "8 Slope E",  "9 Slope W",
                                      "10 Valley NW", "11 Valley NE", "12 Valley SE", "13 Valley SW",
                                      "14 Ridge SE", "15 Ridge SW", "16 Ridge NW", "17 Ridge NE"};
    editor.LockTileType = Check(b, "LockTileType", panel, {81, 64, 14, 8}, "L");
    Caption(b, panel, {1, 73, 16, 8}, "Hgt");
    editor.TileHeightDetails = Field(b, "TileHeightDetails", panel, {17, 73, 30, 8});
    editor.LockTileHeight = Check(b, "LockTileHeight", panel, {81, 73, 14, 8}, "L");
    Caption(b, panel, {1, 82, 16, 8}, "Floor");
    editor.FloorTextureSelect = List(b, "FloorTextureSelect", panel, {17, 82, 62, 8});
    editor.LockFloorTextures = Check(b, "LockFloorTextures", panel, {81, 82, 14, 8}, "L");
    Caption(b, panel, {1, 91, 16, 8}, "Wall");
    editor.WallTextureSelect = List(b, "WallTextureSelect", panel, {17, 91, 62, 8});
    editor.LockWallTextures = Check(b, "LockWallTextures", panel, {81, 91, 14, 8}, "L");
    Caption(b, panel, {1, 100, 16, 8}, "Rng");
    editor.TileRangeX = Field(b, "TileRangeX", panel, {17, 100, 30, 8});
    editor.TileRangeY = Field(b, "TileRangeY", panel, {49, 100, 30, 8});
    // The cast names the form of UpdateTile without arguments or result, the one kind that Bind
    // can store.
    Bind(Button(b, "ApplyButton", panel, {1, 110, 46, 9}, "Apply"), editor,
         static_cast<EditorOp>(&IngameEditor::UpdateTile));
    Bind(Button(b, "TeleportButton", panel, {49, 110, 46, 9}, "Teleport"), editor, &IngameEditor::Teleport);
    // Eleven characters leave room for a minus sign and ten digits; the usual six would cut such a
    // seed short.
    editor.seed = Field(b, "seed", panel, {1, 121, 46, 9}, 11);
    Bind(Button(b, "GenerateRandomLevelButton", panel, {49, 121, 46, 9}, "Generate"), editor,
         &IngameEditor::GenerateRandomLevel);
}

// Lays out the selected object's properties, with a nested panel for the values that only mobile
// objects have. The two Apply buttons of the editor differ: this one calls
// ObjectEditorApplyChanges, the tile panel's calls UpdateTile.
void BuildObjectPanel(Builder& b, IngameEditor& editor, engine::SceneObject& column) {
    engine::SceneObject& panel = b.Node("ObjectDetailsPanel", column, kPanel, false);
    editor.ObjectDetailsPanel = &panel;
    editor.ObjectSelect = List(b, "ObjectSelect", panel, {1, 0, 94, 8});
    engine::Ref<IngameEditor> target = &editor;
    // The new position is ignored and RefreshObjectInfo gets no argument, so the editor has to
    // find the selection by itself.
    editor.ObjectSelect->onValueChanged.Add([target](int) {
        if (target) {
            target->RefreshObjectInfo();
        }
    });
    editor.ObjectItemIds = List(b, "ObjectItemIds", panel, {1, 9, 94, 8});
    editor.ObjectFlagisQuant = Check(b, "ObjectFlagisQuant", panel, {1, 18, 23, 8}, "Qty");
    editor.ObjectFlaginVis = Check(b, "ObjectFlaginVis", panel, {25, 18, 23, 8}, "Inv");
    editor.ObjectFlagDoorDir = Check(b, "ObjectFlagDoorDir", panel, {49, 18, 23, 8}, "Dir");
    editor.ObjectFlagEnchant = Check(b, "ObjectFlagEnchant", panel, {73, 18, 22, 8}, "Ench");
    editor.ObjectFlagValue = Pair(b, "ObjectFlagValue", panel, 0, 27, "Flags");
    editor.ObjectOwner = Pair(b, "ObjectOwner", panel, 1, 27, "Owner");
    editor.ObjectLink = Pair(b, "ObjectLink", panel, 0, 36, "Link");
    editor.ObjectNext = Pair(b, "ObjectNext", panel, 1, 36, "Next");
    editor.ObjectQuality = Pair(b, "ObjectQuality", panel, 0, 45, "Quality");
    editor.ObjectZPos = Pair(b, "ObjectZPos", panel, 1, 45, "Z");
    editor.ObjectTileX = Pair(b, "ObjectTileX", panel, 0, 54, "Tile X");
    editor.ObjectTileY = Pair(b, "ObjectTileY", panel, 1, 54, "Tile Y");
    editor.ObjectXPos = Pair(b, "ObjectXPos", panel, 0, 63, "X");
    editor.ObjectYPos = Pair(b, "ObjectYPos", panel, 1, 63, "Y");

    // Fills the gap between the last pair, which ends at 71, and the Apply row at 120: 73 plus 46
    // gives 119. Boxes inside count from this panel's corner, so its first row is at y = 0 again,
    // and its last one ends at 44.
    engine::SceneObject& mobile = b.Node("MobileObjectDetailsPanel", panel, {0, 73, 96, 46}, false);
    editor.MobileObjectDetailsPanel = &mobile;
    editor.npc_whoami = Pair(b, "npc_whoami", mobile, 0, 0, "Who");
    editor.npc_hp = Pair(b, "npc_hp", mobile, 1, 0, "HP");
    editor.npc_xhome = Pair(b, "npc_xhome", mobile, 0, 9, "Home X");
    editor.npc_yhome = Pair(b, "npc_yhome", mobile, 1, 9, "Home Y");
    editor.npc_goaltarget = Pair(b, "npc_goaltarget", mobile, 0, 18, "Target");
    editor.npc_attitude = Pair(b, "npc_attitude", mobile, 1, 18, "Attitude");
    editor.npc_talkedto = Pair(b, "npc_talkedto", mobile, 0, 27, "Talked");
    Caption(b, mobile, {1, 36, 22, 8}, "Goal");
    editor.npc_goal = List(b, "npc_goal", mobile, {23, 36, 72, 8});

    Bind(Button(b, "ApplyObjectButton", panel, {1, 120, 30, 9}, "Apply"), editor,
         &IngameEditor::ObjectEditorApplyChanges);
    Bind(Button(b, "TeleportObjectButton", panel, {33, 120, 30, 9}, "Teleport"), editor, &IngameEditor::Teleport);
    // Three characters are enough for a level number up to 999.
    editor.LevelNoToLoad = Field(b, "LevelNoToLoad", panel, {1, 131, 30, 9}, 3);
    Bind(Button(b, "ChangeLevelButton", panel, {33, 131, 30, 9}, "Go to level"), editor, &IngameEditor::ChangeLevel);
    // The developer's jump to a fixed level.
    engine::SceneObject& jump = b.Node("LevelTeleportButton", panel, {65, 131, 30, 9});
    Face(jump, kControl);
    b.Label("Label", jump, {0, 0, 30, 9}, kFont, engine::ui::TextAnchor::MiddleCenter).text("Level 1");
    // This button works through a component of its own and not through the editor, so it ignores
    // what stands in LevelNoToLoad. The handler therefore keeps a reference to that component.
    auto& teleport = jump.AddComponent<LevelTeleportButton>();
    teleport.levelToLoad = 1;
    engine::Ref<LevelTeleportButton> button = &teleport;
    jump.AddComponent<engine::ui::Button>().onClick.Add([button] {
        if (button) {
            button->Load();
        }
    });
}

void BuildTextureMapPanel(Builder& b, IngameEditor& editor, engine::SceneObject& column) {
    // Registers the function that makes a map button under a name, so that buttons can be created
    // from it later. The three display nodes below get no buttons here.
    engine::Resources::Register("_TextureMapButton", &TextureMapButtonTemplate);
    engine::SceneObject& panel = b.Node("TextureMapDetailsPanel", column, kPanel, false);
    editor.TextureMapDetailsPanel = &panel;
    Caption(b, panel, {1, 0, 60, 7}, "Floors");
    editor.FloorTextureMapDisplay = &b.Node("FloorTextureMapDisplay", panel, {1, 7, 94, 18});
    Caption(b, panel, {1, 26, 60, 7}, "Walls");
    editor.WallTextureMapDisplay = &b.Node("WallTextureMapDisplay", panel, {1, 33, 94, 40});
    Caption(b, panel, {1, 74, 60, 7}, "Doors");
    editor.DoorTextureMapDisplay = &b.Node("DoorTextureMapDisplay", panel, {1, 81, 94, 9});
    editor.SelectedTextureMap = &b.PictureNode("SelectedTextureMap", panel, {1, 92, 24, 24});
    // The three lists share one box, so only one may be active at a time; the floor list is the
    // one left on at the start.
    editor.FloorTextureMapSelect = List(b, "FloorTextureMapSelect", panel, {27, 92, 68, 8});
    editor.WallTextureMapSelect = List(b, "WallTextureMapSelect", panel, {27, 92, 68, 8});
    editor.DoorTextureMapSelect = List(b, "DoorTextureMapSelect", panel, {27, 92, 68, 8});
    editor.WallTextureMapSelect->sceneObject().SetActive(false);
    editor.DoorTextureMapSelect->sceneObject().SetActive(false);
    // AcceptChange is static, so this handler needs no reference to the editor or to a button.
    Button(b, "AcceptTextureButton", panel, {27, 104, 40, 9}, "Accept").onClick.Add([] {
        TextureMapButton::AcceptChange();
    });
}

// Looks straight down on the whole level; off until the editor's camera control switches to it.
engine::Camera& OverheadCamera(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("OverheadCam");
    // Sits at 38.4 on both ground axes. With an orthographic half height of the same 38.4, the
    // view covers z from 0 to 76.8; the width follows the shape of the window.
    object.transform().position({32 * 1.2f, 40.0f, 32 * 1.2f});
    // A quarter turn about x tips the forward axis from +z to -y and the up axis from +y to +z, so
    // the top of the picture is +z.
    object.transform().rotation(glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f))));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 32 * 1.2f;
    // From a height of 40 this reaches 60 units below y = 0, so the ground is not clipped.
    camera.farClipPlane = 100.0f;
    camera.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    camera.enabled(false);
    return camera;
}

} // namespace

// Expects a HUD and a parent for the interface, and fills the HUD's two editor fields with the
// same panel object.
void EditorScene::Build(Builder& b, GKHUD& hud, engine::SceneObject& ui) {
    engine::SceneObject& panel = b.Fill("EditorPanel", ui, false);
    hud.editorPanel = &panel;
    hud.editor = &panel;
    auto& editor = panel.AddComponent<IngameEditor>();
    // Has to be set before the first panelButton call, which uses the background as the parent.
    editor.EditorBackground = &b.Colour("EditorBackground", panel, kColumn, kBack).sceneObject();
    editor.rectT = {panel.GetComponent<engine::ui::RectTransform>()};
    // The number goes to SwitchPanel unchanged: 0 for tiles, 1 for objects, 2 for textures. The x
    // positions count from the background's left edge, and buttons 23 wide at steps of 24 leave a
    // gap of one unit.
    const auto panelButton = [&](const char* name, float x, const char* text, int which) {
        engine::Ref<IngameEditor> target = &editor;
        Button(b, name, *editor.EditorBackground, {x, 1, 23, 8}, text).onClick.Add([target, which] {
            if (target) {
                target->SwitchPanel(which);
            }
        });
    };
    // The panel buttons lie on the background, so that they hide with it; the hide control stays.
    panelButton("TilesButton", 0, "Tiles", 0);
    panelButton("ObjectsButton", 24, "Objects", 1);
    panelButton("TexturesButton", 48, "Textures", 2);
    // Its parent is the full panel, so the column's offset is added: 224 + 72 = 296, the fourth
    // place in the row, ending at 319.
    Bind(Button(b, "TogglePanelsButton", panel, {kColumn.x + 72, 1, 23, 8}, "Hide"), editor,
         &IngameEditor::TogglePanels);
    // The builders get the full panel as their parent, so the three panels are not children of the
    // background.
    BuildTilePanel(b, editor, panel);
    BuildObjectPanel(b, editor, panel);
    BuildTextureMapPanel(b, editor, panel);
    editor.OverheadCam = &OverheadCamera(panel.scene());
}

} // namespace Hollowmark

/*
 * Creates the HUD's object tree in code and stores references to its parts in the GKHUD that Build
 * returns. Build makes a canvas and a 320 x 200 root, then passes a Builder to one function per
 * region, which places nodes by the Box constants and links the widgets to each other. Creation
 * order is also drawing order, later siblings lying over earlier ones, so moving a call can cover
 * a widget. Most boxes describe the GK1 layout; pieces meant for GK2 are built beside them and
 * start hidden. The search for draggable widgets comes last because it reads the finished tree.
 */
#include "hud/HudScene.h"

#include "core/ArtLoader.h"
#include "cutscenes/CutsAnimator.h"
#include "cutscenes/CutsceneAnimation.h"
#include "cutscenes/CutsceneAnimationFullscreen.h"
#include "hud/Compass.h"
#include "hud/DataErrorPanel.h"
#include "hud/Dragons.h"
#include "hud/EditorScene.h"
#include "hud/Eyes.h"
#include "hud/GKHUD.h"
#include "hud/GuiBase_Draggable.h"
#include "hud/HealthFlask.h"
#include "hud/HudAnimation.h"
#include "hud/HudBuilder.h"
#include "hud/ConversationButton.h"
#include "hud/TradeSlot.h"
#include "hud/InputHandler.h"
#include "hud/InteractionModeControl.h"
#include "hud/InventorySlot.h"
#include "hud/KeyBindings.h"
#include "hud/MainMenuHud.h"
#include "hud/AutoMap.h"
#include "hud/MapClose.h"
#include "hud/MapInteraction.h"
#include "hud/MapNoteId.h"
#include "hud/MapWorldSelect.h"
#include "hud/MenuScene.h"
#include "hud/Power.h"
#include "hud/ScrollController.h"
#include "hud/Scrollbutton.h"
#include "hud/StatsDisplay.h"
#include "hud/WeaponAnimationPlayer.h"
#include "hud/WindowDetectGK.h"
#include "hud/chains.h"
#include "player/ContainerOpened.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <numbers>
#include <string>

namespace Hollowmark {

namespace {

using namespace hud_layout;

// The GK1 layout, from the sizes of the sample art (and of the games' fixed 83 x 114 side panels): the 3D view in
// the upper left with the mode buttons in a column beside it and the eyes above it, the message scroll under it
// between the two dragons, the side panels on the right with the chain pull at their left edge, and the flasks
// with the compass and power gem between them under the panels.
constexpr Box kView{52, 19, 172, 112};
// Starts at y 132, one pixel below the view, whose bottom is 19 + 112 = 131. It shares the view's
// x and width, so centred text is centred under the view.
constexpr Box kContext{52, 132, 172, 9};
constexpr Box kEyes{118, 5, 40, 12};
constexpr Box kModeColumn{6, 19, 40, 112};
constexpr float kModeButtonHeight = 16;
// Six buttons at this step end at 5 * 19 + 16 = 111, just inside the column's height of 112. A
// larger step or another button needs a taller column.
constexpr float kModeButtonStep = 19;
// Leaves a margin of 4 pixels inside the parchment on every side. Its x range, 44 to 276, is
// exactly the gap between the two dragon panels.
constexpr Box kScroll{44, 150, 232, 44};
constexpr Box kScrollBackground{40, 146, 240, 52};
// The edge strips straddle the sides of the parchment: this one covers 38 to 42 over the side at
// 40, the right one 278 to 282 over the side at 280.
constexpr Box kScrollEdgeLeft{38, 146, 4, 52};
constexpr Box kScrollEdgeRight{278, 146, 4, 52};
constexpr Box kDragonLeft{0, 136, 44, 64};
constexpr Box kDragonRight{276, 136, 44, 64};
// Within a dragon's panel: body, head, tail.
constexpr Box kDragonLeftParts[3] = {{2, 28, 30, 34}, {0, 4, 37, 23}, {20, 50, 24, 12}};
// The left dragon mirrored within a panel 44 wide: x becomes 44 - x - w. The body at 2 with width
// 30 goes to 12, the head to 7 and the tail to 0; y and sizes stay the same.
constexpr Box kDragonRightParts[3] = {{12, 28, 30, 34}, {7, 4, 37, 23}, {0, 50, 24, 12}};
// The inventory, statistics and rune bag panels all use this box, so they lie on the same spot.
// Only the inventory starts visible.
constexpr Box kSidePanel{236, 4, 83, 114};
constexpr Box kChains{225, 88, 10, 30};
constexpr Box kFlaskHealth{238, 124, 12, 24};
constexpr Box kCompass{253, 126, 52, 26};
// Centred on the compass: 272 + 7 and 253 + 26 both give 279. It ends at y 125, one pixel above
// the compass.
constexpr Box kPowerGem{272, 119, 14, 6};
constexpr Box kFlaskMana{307, 124, 12, 24};
// Within the inventory panel.
constexpr Box kBody{22, 4, 39, 70};
// The character's right side is on the panel's left. The slots start at 2 and 65, which leaves 2
// pixels free at both sides, since 65 + 16 = 81 of the panel's 83.
constexpr Box kRightShoulder{2, 4, 16, 16};
constexpr Box kLeftShoulder{65, 4, 16, 16};
constexpr Box kRightHand{2, 24, 16, 16};
constexpr Box kLeftHand{65, 24, 16, 16};
constexpr Box kRightRing{6, 45, 8, 8};
constexpr Box kLeftRing{69, 45, 8, 8};
constexpr Box kContainerOpened{2, 58, 16, 16};
constexpr Box kEncumbrance{22, 75, 39, 6};
// Cells are 17 apart in both directions, 16 for the cell and 1 for the gap, so the grid covers 67
// x 33. BuildInventory writes that size out for the row background, so a change here must be
// repeated there.
constexpr float kBackpackX[4] = {2, 19, 36, 53};
constexpr float kBackpackY[2] = {80, 97};
constexpr Box kInvUp{72, 82, 9, 9};
constexpr Box kInvDown{72, 99, 9, 9};
// The armour over the body (screen pixels: the paper dolls fill the screen).
constexpr Box kHelm{268, 8, 20, 20};
// The body picture covers x 258 to 297 and y 8 to 78 on the screen, which is kBody shifted by the
// side panel's corner, and the armour boxes lie inside that area. They are absolute, so moving
// kSidePanel or kBody does not move them.
constexpr Box kChest{260, 26, 35, 30};
constexpr Box kGloves{258, 40, 39, 12};
constexpr Box kLegs{268, 48, 20, 22};
constexpr Box kBoots{266, 64, 24, 12};
// Within the statistics panel.
constexpr Box kStatName{4, 4, 75, 8};
constexpr Box kStatClass{4, 13, 50, 8};
constexpr Box kStatLevel{56, 13, 23, 8};
// One row per entry of kStatCaptions, in the same order. BuildStats reuses each row for the
// caption, changing only x and width.
constexpr Box kStatValues[6] = {{40, 23, 39, 7}, {40, 30, 39, 7}, {40, 37, 39, 7},
                                {40, 44, 39, 7}, {40, 51, 39, 7}, {40, 58, 39, 7}};
constexpr const char* kStatCaptions[6] = {"STR", "DEX", "INT", "VIT", "MANA", "EXP"};
// Has the same top and height as the values box, and both labels use font size 6, so the lines of
// the two columns stay level.
constexpr Box kStatSkillNames{4, 68, 50, 42};
constexpr Box kStatSkillValues{56, 68, 18, 42};
constexpr Box kStatUp{74, 68, 8, 8};
constexpr Box kStatDown{74, 102, 8, 8};
// The conversation over the view.
constexpr Box kConvPaper{52, 19, 172, 112};
constexpr Box kConvScrollTop{54, 62, 168, 6};
constexpr Box kConvScrollBottom{54, 124, 168, 6};
constexpr Box kConvText{58, 68, 160, 31}; // above the answers
// The order is fixed by the edges array in BuildConversation: three left pieces from the top down,
// then three right ones. On each side they stack without gaps from y 62 to 130 (22 + 22 + 24),
// along the paper's sides at 52 and 224.
constexpr Box kConvEdges[6] = {{52, 62, 2, 22},  {52, 84, 2, 22},  {52, 106, 2, 24},
                               {222, 62, 2, 22}, {222, 84, 2, 22}, {222, 106, 2, 24}};
// NPC boxes on the left mirror the PC boxes on the right about the paper's middle, x 138. The
// portraits, for example, run from 54 to 90 and from 186 to 222.
constexpr Box kConvNPCPortrait{54, 21, 36, 36};
constexpr Box kConvPCPortrait{186, 21, 36, 36};
constexpr Box kConvNPCTitle{92, 21, 44, 9};
constexpr Box kConvPCTitle{140, 21, 44, 9};
constexpr Box kConvNPCTrade{92, 31, 44, 30};
constexpr Box kConvPCTrade{140, 31, 44, 30};
// Starts one pixel below the text box, which ends at 68 + 31 = 99.
constexpr Box kAnswers{58, 100, 160, 24};
// Trade slots: two by two in each trade area (GK2 places six a side).
constexpr float kTradeColumns[2] = {2, 24};
// Slot i takes column i % 2 and row i / 2. The first two rows end at 14 + 16 = 30, the height of a
// trade area; the third row holds slots 4 and 5, which start hidden. The columns are 22 apart to
// fit a 16-pixel slot and the 5-pixel mark beside it.
constexpr float kTradeRows[3] = {0, 14, 28};

const engine::Color kStone{0.23f, 0.21f, 0.19f, 1.0f};
const engine::Color kSlate{0.16f, 0.17f, 0.2f, 1.0f};
// Where GK2 puts the view (its layout table, from the screen's centre, as a box from the top-left).
constexpr Box kViewGK2{14.2f, 16, 210, 128};

// The frame round the view: four bands that leave the view open.
engine::SceneObject& Frame(Builder& b, const char* name, engine::SceneObject& ui, const Box& view, engine::Color colour,
                           bool active) {
    const float w = HudScene::Width;
    const float h = HudScene::Height;
    // The top and bottom bands take the full width and the side bands only the view's height, so
    // no corner is drawn twice. For kView the top is 19 high, the bottom 69 from y 131, the left
    // 52 wide and the right 96 wide from x 224. Hiding the returned parent hides all four.
    engine::SceneObject& frame = b.Fill(name, ui, active);
    b.Colour("Top", frame, {0, 0, w, view.y}, colour);
    b.Colour("Bottom", frame, {0, view.y + view.h, w, h - view.y - view.h}, colour);
    b.Colour("Left", frame, {0, view.y, view.x, view.h}, colour);
    b.Colour("Right", frame, {view.x + view.w, view.y, w - view.x - view.w, view.h}, colour);
    return frame;
}
const engine::Color kParchment{0.78f, 0.70f, 0.52f, 1.0f};
const engine::Color kDarkEdge{0.12f, 0.10f, 0.09f, 1.0f};

engine::Ref<InteractionModeControl> ModeButtons(Builder& b, const char* name, engine::SceneObject& parent,
                                                bool gk2Row) {
    // GK2: a row of 25 x 14 buttons under its background; GK1: a column beside the view.
    const Box row = gk2Row ? Box{226, 170, 80, 30} : kModeColumn;
    engine::SceneObject& object = b.Node(name, parent, row);
    auto& control = object.AddComponent<InteractionModeControl>();
    // Only the parent's rectangle is listed: the buttons are its children and move with it.
    control.rectT = {object.GetComponent<engine::ui::RectTransform>()};
    for (int mode = 0; mode < 6; ++mode) {
        // Mode 4 in the GK2 grid is column 1 of the second line, at x 2 + 26 = 28 and y 1 + 15 =
        // 16. In the GK1 column it sits at y 4 * 19 = 76.
        const Box box =
            gk2Row ? Box{static_cast<float>(2 + (mode % 3) * 26), static_cast<float>(1 + (mode / 3) * 15), 25, 14}
                   : Box{0, mode * kModeButtonStep, 40, kModeButtonHeight};
        engine::SceneObject& button = b.Node("Mode_" + std::to_string(mode), object, box);
        // Controls and ControlItems both use the mode as their index, and each item points back to
        // the set through imc. The three links must agree, or a press would act on another
        // button's picture.
        control.Controls[static_cast<size_t>(mode)] = &b.Picture(button, true);
        auto& item = button.AddComponent<InteractionModeControlItem>();
        item.InteractionMode = mode;
        item.imc = &control;
        control.ControlItems[static_cast<size_t>(mode)] = &item;
    }
    return &control;
}

engine::Ref<engine::SceneObject> Slot(Builder& b, const char* name, engine::SceneObject& parent, const Box& box,
                                      int slotIndex, int16_t category = InventorySlot::GeneralItems) {
    // Slot numbers name positions: 0 to 4 armour, 5 and 6 shoulders, 7 and 8 hands, 9 and 10
    // rings, 11 to 18 the backpack. The two paper dolls share 0 to 4, as only one doll is meant to
    // be worn at a time.
    engine::SceneObject& slot = b.Node(name, parent, box);
    b.Picture(slot, true);
    auto& widget = slot.AddComponent<InventorySlot>();
    widget.slotIndex = static_cast<int16_t>(slotIndex);
    widget.SlotCategory = category;
    return &slot;
}

ArtLoader::TexturePtr SolidPicture(engine::Color32 colour) {
    // One pixel is enough, since an image draws its texture over its whole rectangle.
    auto texture = engine::Texture2D::Create(1, 1);
    texture->Fill(colour);
    texture->Apply();
    return texture;
}

// A cutscene animator drawing into a picture that fills `panel`; its base image is see-through.
CutsAnimator& Animator(Builder& b, engine::SceneObject& panel, bool blocksPointer = false) {
    // The picture is a child of the panel, so hiding the panel hides it too. With blocksPointer
    // false, as for the small cutscene, presses pass through to the view behind; the full-screen
    // one passes true and takes them.
    engine::ui::Image& picture = b.PictureNode("CutsAnimator", panel, {0, 0, SizeOf(panel).x, SizeOf(panel).y},
                                               true, blocksPointer);
    auto& animator = picture.sceneObject().AddComponent<CutsAnimator>();
    animator.TargetControl = &picture;
    animator.anim_base = ArtLoader::CreateBlankImage(1, 1);
    animator.black = SolidPicture({0, 0, 0, 255});
    animator.red = SolidPicture({255, 0, 0, 255});
    return animator;
}

// The full-screen cutscene panel (pictures that take the pointer's presses, the subtitles beneath) and its
// player, which stays active while the panel is hidden so that subtitles and voices play on.
void BuildFullScreenCutscenes(Builder& b, GKHUD& hud, engine::SceneObject& ui) {
    engine::SceneObject& full = b.Fill("CutsceneFullPanel", ui);
    hud.CutsceneFullPanel = &full;
    CutsAnimator& animator = Animator(b, full, true);
    // Comes after the animator's picture in the same panel, so the text is drawn over the
    // cutscene.
    engine::ui::Text& subtitles = b.Label("CutsceneSubtitles", full, {8, 168, 304, 30}, 8,
                                          engine::ui::TextAnchor::MiddleCenter);
    // A sibling of the panel, not its child, because a child would go inactive with it. It has
    // nothing to draw, so its size does not matter.
    engine::SceneObject& player = b.Node("CutScenesFull", ui, {0, 0, 1, 1});
    hud.CutScenesFull = &player.AddComponent<CutsceneAnimationFullscreen>();
    hud.CutScenesFull->anim = &animator;
    // This controller writes through NewUIOUt, while the message and conversation scrolls are
    // given TextOutput.
    hud.CutScenesFull->mlCuts = &subtitles.sceneObject().AddComponent<ScrollController>();
    hud.CutScenesFull->mlCuts->NewUIOUt = &subtitles;
    hud.CutScenesFull->aud = &player.AddComponent<engine::AudioSource>();
}

void BuildScroll(Builder& b, GKHUD& hud, engine::SceneObject& ui) {
    // The parchment is made first so that the edges, the lines and the input field are drawn on
    // top of it.
    hud.MessageScrollBackground = &b.Colour("MessageScrollBackground", ui, kScrollBackground, kParchment).sceneObject();
    hud.MessageLogScrollEdgeLeft = &b.Colour("ScrollEdgeLeft", ui, kScrollEdgeLeft, kDarkEdge).sceneObject();
    hud.MessageLogScrollEdgeRight = &b.Colour("ScrollEdgeRight", ui, kScrollEdgeRight, kDarkEdge).sceneObject();
    hud.MessageScrollDrag = &b.Node("MessageScrollDrag", ui, kScrollBackground);
    engine::ui::Text& lines = b.Label("MessageScroll", ui, kScroll, 7, engine::ui::TextAnchor::LowerLeft);
    // Replaces the pale colour that Label gives, which would hardly show on parchment.
    lines.color(engine::Color(0.15f, 0.1f, 0.05f, 1.0f));
    hud.MessageScroll = &lines.sceneObject().AddComponent<ScrollController>();
    hud.MessageScroll->TextOutput = &lines; // rich text: the conversation colours its lines
    hud.MessageScroll->useDragon = true;
    // Occupies the same box as the message lines and stays inactive until typed input is wanted.
    engine::SceneObject& input = b.Node("InputControl", ui, kScroll, false);
    hud.InputControl = &input.AddComponent<engine::ui::InputField>();
    input.AddComponent<InputHandler>();
    // The scroll holds the field, and the field calls the scroll on each change, so both must
    // exist before this wiring.
    hud.MessageScroll->InputCtrl = hud.InputControl;
    // The handler keeps its own copy of the reference and tests it on each change, so it does not
    // depend on hud still being in reach.
    hud.InputControl->onValueChanged.Add([scroll = hud.MessageScroll](const std::string&) {
        if (scroll) {
            scroll->InputCtrlChange();
        }
    });
}

void BuildDragon(Builder& b, Dragons& dragons, engine::SceneObject& panel, const Box (&parts)[3], bool right) {
    // Fixed body, then the animated head and tail (channels: tail, head per side).
    dragons.targetControls[right ? 5u : 4u] = &b.PictureNode("Body", panel, parts[0]);
    // The left side fills entries 0 (tail), 1 (head) and 4 (body), the right side 2, 3 and 5. Both
    // calls write to the same Dragons object, so the indices must not overlap. The body is created
    // first and lies under the head and tail.
    dragons.targetControls[right ? 3u : 1u] = &b.PictureNode("Head", panel, parts[1]);
    dragons.targetControls[right ? 2u : 0u] = &b.PictureNode("Tail", panel, parts[2]);
}

void BuildInventory(Builder& b, GKHUD& hud, engine::SceneObject& ui) {
    engine::SceneObject& panel = b.Node("InventoryPanel", ui, kSidePanel);
    b.Picture(panel);
    hud.InventoryPanel = &panel;
    hud.playerBody = &b.PictureNode("PlayerBody", panel, kBody);
    // These slots are children of the panel and hide with it, unlike the armour further down,
    // which hangs on the paper dolls.
    hud.RightShoulder_Slot = Slot(b, "RightShoulder_Slot", panel, kRightShoulder, 5);
    hud.LeftShoulder_Slot = Slot(b, "LeftShoulder_Slot", panel, kLeftShoulder, 6);
    hud.RightHand_Slot = Slot(b, "RightHand_Slot", panel, kRightHand, 7);
    hud.LeftHand_Slot = Slot(b, "LeftHand_Slot", panel, kLeftHand, 8);
    hud.RightRing_Slot = Slot(b, "RightRing_Slot", panel, kRightRing, 9, InventorySlot::RING);
    hud.LeftRing_Slot = Slot(b, "LeftRing_Slot", panel, kLeftRing, 10, InventorySlot::RING);
    engine::SceneObject& opened = b.PictureNode("ContainerOpened", panel, kContainerOpened, true, true).sceneObject();
    hud.ContainerOpened = &opened;
    auto& openedPanel = opened.AddComponent<ContainerOpened>();
    openedPanel.rectT = {opened.GetComponent<engine::ui::RectTransform>()};
    hud.Encumberance = &b.Label("Encumberance", panel, kEncumbrance, 5, engine::ui::TextAnchor::MiddleCenter);
    // The row background lies under the backpack cells, shown while a bag is open.
    openedPanel.BackpackBg =
        &b.PictureNode("BackpackBg", panel, {kBackpackX[0], kBackpackY[0], 67, 33}, false).sceneObject();
    for (int i = 0; i < 8; ++i) {
        // Cell 5 is column 1 of the second row: x 19, y 97, slot number 11 + 5 = 16.
        const Box box{kBackpackX[i % 4], kBackpackY[i / 4], 16, 16};
        hud.BackPack_Slot[static_cast<size_t>(i)] =
            Slot(b, ("BackPack_Slot_" + std::to_string(i)).c_str(), panel, box, 11 + i);
        // The quantity is a child of its cell, in the lower right corner (8 + 8 and 10 + 6 both
        // reach 16). Labels take no pointer hits, so a press on the number still reaches the slot.
        hud.Backpack_Slot_Qty[static_cast<size_t>(i)] =
            &b.Label("Qty", *hud.BackPack_Slot[static_cast<size_t>(i)], {8, 10, 8, 6}, 5);
    }
    hud.RightShoulder_Qty = &b.Label("Qty", *hud.RightShoulder_Slot, {8, 10, 8, 6}, 5);
    hud.LeftShoulder_Qty = &b.Label("Qty", *hud.LeftShoulder_Slot, {8, 10, 8, 6}, 5);
    hud.RightHand_Qty = &b.Label("Qty", *hud.RightHand_Slot, {8, 10, 8, 6}, 5);
    hud.LeftHand_Qty = &b.Label("Qty", *hud.LeftHand_Slot, {8, 10, 8, 6}, 5);
    // A step of 4 is one backpack row. Each arrow is stored twice: GKHUD keeps the button
    // component, and the opened-container widget keeps the object.
    for (const auto& [name, box, step] : {std::tuple{"InvUp", kInvUp, -4}, std::tuple{"InvDown", kInvDown, 4}}) {
        engine::SceneObject& arrow = b.Node(name, panel, box);
        b.Picture(arrow, true);
        auto& button = arrow.AddComponent<ScrollButtonInventory>();
        button.stepSize = static_cast<int16_t>(step);
        (step < 0 ? hud.InvUp : hud.InvDown) = &button;
        (step < 0 ? openedPanel.InvUp : openedPanel.InvDown) = &arrow;
    }
    // The paper dolls fill the screen, so the armour is placed in screen pixels.
    for (const bool female : {true, false}) {
        // Both dolls are always built, and the male one starts visible. They have no image of
        // their own, so they do not cover the side panel or take its presses.
        engine::SceneObject& doll = b.Fill(female ? "PaperDollFemalePanel" : "PaperDollMalePanel", ui, !female);
        (female ? hud.PaperDollFemalePanel : hud.PaperDollMalePanel) = &doll;
        const char* suffix = female ? "_f_Slot" : "_m_Slot";
        // Neighbouring armour boxes overlap, so the order of the calls below decides what lies on
        // top: gloves over the chest, legs over both, boots over the legs. The slot numbers follow
        // a different order, with gloves as 4.
        auto armour = [&](const char* part, const Box& box, int slotIndex, int16_t category) {
            return Slot(b, (std::string(part) + suffix).c_str(), doll, box, slotIndex, category);
        };
        (female ? hud.Helm_f_Slot : hud.Helm_m_Slot) = armour("Helm", kHelm, 0, InventorySlot::HELM);
        (female ? hud.Chest_f_Slot : hud.Chest_m_Slot) = armour("Chest", kChest, 1, InventorySlot::ARMOUR);
        (female ? hud.Gloves_f_Slot : hud.Gloves_m_Slot) = armour("Gloves", kGloves, 4, InventorySlot::GLOVES);
        (female ? hud.Legs_f_Slot : hud.Legs_m_Slot) = armour("Legs", kLegs, 2, InventorySlot::LEGGINGS);
        (female ? hud.Boots_f_Slot : hud.Boots_m_Slot) = armour("Boots", kBoots, 3, InventorySlot::BOOT);
    }
}

void BuildStats(Builder& b, GKHUD& hud, engine::SceneObject& ui) {
    engine::SceneObject& panel = b.Node("StatsDisplayPanel", ui, kSidePanel, false);
    b.Picture(panel);
    hud.StatsDisplayPanel = &panel;
    auto& stats = panel.AddComponent<StatsDisplay>();
    stats.rectT = {panel.GetComponent<engine::ui::RectTransform>()};
    stats.CharName = &b.Label("CharName", panel, kStatName, 7, engine::ui::TextAnchor::MiddleCenter);
    stats.CharClass = &b.Label("CharClass", panel, kStatClass);
    stats.CharClassLevel = &b.Label("CharClassLevel", panel, kStatLevel, 6, engine::ui::TextAnchor::UpperRight);
    // Must list the fields in the order of kStatCaptions and kStatValues, because the loop joins
    // the three by index alone.
    engine::Ref<engine::ui::Text>* values[6] = {&stats.CharStr, &stats.CharDex,  &stats.CharInt,
                                                &stats.CharVIT, &stats.CharMana, &stats.CharEXP};
    for (size_t i = 0; i < 6; ++i) {
        // A copy of the value's row, narrowed to x 4 to 38, so that the caption ends 2 pixels
        // before the value at 40.
        Box caption = kStatValues[i];
        caption.x = 4;
        caption.w = 34;
        b.Label(kStatCaptions[i], panel, caption).text(kStatCaptions[i]);
        *values[i] = &b.Label(std::string("Char") + kStatCaptions[i], panel, kStatValues[i], 6,
                              engine::ui::TextAnchor::UpperRight);
    }
    stats.CharSkills = &b.Label("CharSkills", panel, kStatSkillNames);
    stats.CharSkillLevels = &b.Label("CharSkillLevels", panel, kStatSkillValues, 6, engine::ui::TextAnchor::UpperRight);
    for (const auto& [name, box, step] : {std::tuple{"StatsUp", kStatUp, -1}, std::tuple{"StatsDown", kStatDown, 1}}) {
        engine::SceneObject& arrow = b.Node(name, panel, box);
        b.Picture(arrow, true);
        auto& button = arrow.AddComponent<ScrollButtonStatsDisplay>();
        // Both arrows move one line at a time and are given the same limits, so they stop at the
        // same ends.
        button.stepSize = step;
        button.MinScrollValue = 0;
        button.MaxScrollValue = 14;
    }
}

// A barter slot: its picture, the selection mark to its right (a click on it toggles the selection) and the
// quantity in its lower right corner.
engine::SceneObject& BuildTradeSlot(Builder& b, engine::SceneObject& panel, const Box& box, bool playerSide, int slot) {
    const std::string name = (playerSide ? "PlayerTrade_" : "NpcTrade_") + std::to_string(slot);
    // Slots 4 and 5 start inactive, which leaves the two by two grid of GK1.
    engine::SceneObject& object = b.PictureNode(name, panel, box, slot < 4, true).sceneObject();
    auto& trade = object.AddComponent<TradeSlot>();
    trade.PlayerSlot = playerSide;
    trade.SlotNo = slot;
    // Placed at x = box.w, just outside the slot's right edge. Being a child, it moves and hides
    // with the slot, yet it takes its own presses.
    engine::ui::Image& mark = b.PictureNode(name + "_Indicator", object, {box.w, 0, 5, 5}, true, true);
    // Slot and mark refer to each other: the mark needs the slot whose selection it toggles, and
    // the slot needs the mark to show the result.
    mark.sceneObject().AddComponent<TradeIndicator>().ts = &trade;
    trade.Indicator = &mark;
    engine::ui::Text& qty = b.Label(name + "_Qty", object, {0, 10, 16, 6}, 5, engine::ui::TextAnchor::LowerRight);
    qty.color(engine::Color(0.15f, 0.1f, 0.05f, 1.0f));
    trade.Quantity = &qty;
    return object;
}

void BuildConversation(Builder& b, GKHUD& hud, engine::SceneObject& ui) {
    engine::SceneObject& panel = b.Fill("ConversationPanel", ui, false);
    hud.ConversationPanel = &panel;
    // Built first so that it lies under the whole conversation, and hidden because the GK1 pieces
    // are the ones that start visible.
    hud.GK2ConversationBG = &b.PictureNode("GK2ConversationBG", panel, {0, 0, 320, 200}, false);
    hud.GK1ConversationPaperBackground = &b.Colour("GK1ConversationPaper", panel, kConvPaper, kParchment).sceneObject();
    // Makes a frame piece as two objects: a holder with the place and size, which is returned, and
    // a child that fills it with the picture, which is written to art. Hiding or moving the holder
    // therefore carries its art along.
    auto framed = [&](const char* frame, const Box& box, GKHUD::Picture& art) {
        engine::SceneObject& holder = b.Node(frame, panel, box);
        art = &b.Picture(b.Fill(std::string(frame) + "Art", holder));
        return engine::Ref<engine::SceneObject>(&holder);
    };
    hud.GK1ScrollTop = framed("GK1ScrollTop", kConvScrollTop, hud.ConvTextScrollTop);
    hud.GK1ScrollBottom = framed("GK1ScrollBottom", kConvScrollBottom, hud.ConvTextScrollBottom);
    hud.GK1PortraitFrameNPC = framed("GK1PortraitFrameNPC", kConvNPCPortrait, hud.ConvNPCPortraitBG);
    hud.GK1PortraitFramePC = framed("GK1PortraitFramePC", kConvPCPortrait, hud.ConvPCPortraitBG);
    hud.GK1NPCNameFrame = framed("GK1NPCNameFrame", kConvNPCTitle, hud.ConvNPCTitleBG);
    hud.GK1PCNameFrame = framed("GK1PCNameFrame", kConvPCTitle, hud.ConvPCTitleBG);
    hud.GK1NPCTradeArea = framed("GK1NPCTradeArea", kConvNPCTrade, hud.npcTradeArea);
    hud.GK1PCTradeArea = framed("GK1PCTradeArea", kConvPCTrade, hud.pcTradeArea);
    engine::Ref<engine::SceneObject>* edges[6] = {&hud.GK1ScrlEdgeLeft1,  &hud.GK1ScrlEdgeLeft2,
                                                  &hud.GK1ScrlEdgeLeft3,  &hud.GK1ScrlEdgeRight1,
                                                  &hud.GK1ScrlEdgeRight2, &hud.GK1ScrlEdgeRight3};
    for (size_t i = 0; i < 6; ++i) {
        *edges[i] = &b.Colour("GK1ScrlEdge" + std::to_string(i), panel, kConvEdges[i], kDarkEdge).sceneObject();
    }
    // Index 0 is the player and 1 the NPC. The portraits use the same boxes as their frames and
    // are made after them, so they are drawn on top; the name labels do the same with the title
    // frames.
    hud.ConversationPortraits[0] = &b.PictureNode("PortraitPC", panel, kConvPCPortrait);
    hud.ConversationPortraits[1] = &b.PictureNode("PortraitNPC", panel, kConvNPCPortrait);
    hud.NPCName = &b.Label("NPCName", panel, kConvNPCTitle, 6, engine::ui::TextAnchor::MiddleCenter);
    hud.PCName = &b.Label("PCName", panel, kConvPCTitle, 6, engine::ui::TextAnchor::MiddleCenter);
    engine::ui::Text& text = b.Label("ConversationText", panel, kConvText, 6, engine::ui::TextAnchor::LowerLeft);
    text.color(engine::Color(0.15f, 0.1f, 0.05f, 1.0f));
    hud.Conversation_tl = &text.sceneObject().AddComponent<ScrollController>();
    hud.Conversation_tl->TextOutput = &text;
    // The scroll wraps its lines to the paper's width and shows as many as fit above the answers.
    hud.Conversation_tl->LineWidth = 50;
    // Three lines suit the 31-pixel height of kConvText. A change of font size or box needs this
    // and the line width checked again.
    hud.Conversation_tl->MaxEntries = 3;
    for (size_t side = 0; side < 2; ++side) {
        const Box& area = side == 0 ? kConvPCTrade : kConvNPCTrade;
        auto& slots = side == 0 ? hud.playerTrade : hud.npcTrade;
        for (size_t i = 0; i < 6; ++i) {
            // Player slot 3 is column 1 of the second row: x 140 + 24 = 164, y 31 + 14 = 45.
            const Box box{area.x + kTradeColumns[i % 2], area.y + kTradeRows[i / 2], 16, 16};
            slots[i] = &BuildTradeSlot(b, panel, box, side == 0, static_cast<int>(i));
        }
    }
    engine::SceneObject& answers = b.Node("ConversationButtonParent", panel, kAnswers);
    hud.ConversationButtonParent = &answers;
    for (size_t i = 0; i < 5; ++i) {
        engine::ui::Text& option = b.Label("ConversationOption_" + std::to_string(i), answers, {0, i * 5.0f, 160, 5}, 5);
        option.color(engine::Color(0.15f, 0.1f, 0.05f, 1.0f));
        // Label switches pointer hits off, but an answer has to be clickable.
        option.raycastTarget = true;
        // Answers count from 1 while ConversationOptions counts from 0, so the object at index 2
        // carries option 3.
        option.sceneObject().AddComponent<ConversationButton>().option = static_cast<int>(i) + 1;
        // Hidden only after its component is set up; every answer starts out of sight.
        option.sceneObject().SetActive(false);
        hud.ConversationOptions[i] = &option.sceneObject();
    }
}

// The map screen: the 64 x 64 tiles' picture in the left 200 x 200 (a tile is 3.125 note units), the level's label,
// the world gems and the buttons on the right; the blank map's art draws the buttons.
constexpr Box kMapDisplay{0, 0, 200, 200};
constexpr Box kMapLabel{204, 6, 112, 10};
// Nine gems at a step of 19 end at 8 * 19 + 14 = 166, inside the height of 170.
constexpr Box kMapGems{204, 22, 18, 170};
constexpr Box kMapUpBox{290, 30, 26, 26};
constexpr Box kMapDownBox{290, 64, 26, 26};
constexpr Box kMapEraserBox{290, 110, 26, 26};
constexpr Box kMapCloseBox{266, 170, 50, 22};
const engine::Color kInk{0.22f, 0.13f, 0.06f, 1.0f};

// A note label: anchored at the left middle of the notes' parent, so that its anchored position counts in
// map-screen units from the panel's left edge and (with 100 added) from its bottom edge.
engine::SceneObject& MapNoteLabel(engine::Scene& scene, engine::SceneObject* parent) {
    // Made without the Builder, whose nodes are anchored at their parent's centre.
    engine::SceneObject& object = scene.CreateObject(MapInteraction::NoteTemplate, parent);
    object.layer(kUiLayer);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    // Anchor and pivot are both at the left middle, so in the 200-high panel the position (50,
    // -40) puts the label's left edge at x 50 and its middle 60 units above the bottom.
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.pivot({0.0f, 0.5f});
    rect.sizeDelta({110, 8});
    auto& text = object.AddComponent<engine::ui::Text>();
    text.fontSize(6);
    text.alignment(engine::ui::TextAnchor::MiddleLeft);
    text.color(kInk);
    // Lets a note be pressed, unlike labels made by the Builder.
    text.raycastTarget = true;
    object.AddComponent<MapNoteId>();
    return object;
}

// A transparent press area over the map art, bound to one of the panel's operations.
engine::SceneObject& MapButton(Builder& b, const char* name, engine::SceneObject& panel, const Box& box,
                               void (MapInteraction::*operation)()) {
    engine::SceneObject& button = b.PictureNode(name, panel, box, true, true).sceneObject();
    // Without an operation the area gets no handler here, and the caller attaches its own
    // component, as for MapClose.
    if (operation) {
        button.AddComponent<engine::ui::EventTrigger>().onPointerClick.Add([operation](engine::ui::PointerEventData& d) {
            // Looks the map up at the moment of the click instead of keeping a pointer to it, and
            // ignores every pointer button but 0.
            if (MapInteraction::instance && d.button == 0) {
                (MapInteraction::instance->*operation)();
            }
        });
    }
    return button;
}

void BuildMap(Builder& b, GKHUD& hud, engine::SceneObject& ui) {
    // Registers the function and not an object, so a note label is made only when the template is
    // asked for.
    engine::Resources::Register(MapInteraction::NoteTemplate, &MapNoteLabel);
    engine::SceneObject& panel = b.Fill("MapPanel", ui, false);
    hud.MapPanel = &panel;
    hud.mapBackground = &b.Picture(panel, true); // takes the presses beside the map
    auto& map = panel.AddComponent<MapInteraction>();
    // Notes become children of the panel itself, which is why the order of its own children
    // matters below.
    map._mapNotesParent = &panel;
    // The first four children; note labels come after them, under the buttons.
    engine::ui::Image& display = b.PictureNode("MapDisplay", panel, kMapDisplay, true, true);
    hud.MapDisplay = &display;
    // Reacts when the button goes down, unlike the map buttons, which wait for a full click. The
    // whole event is passed on, so OnClick can tell the position and the button.
    display.sceneObject().AddComponent<engine::ui::EventTrigger>().onPointerDown.Add(
        [](engine::ui::PointerEventData& d) {
            if (MapInteraction::instance) {
                MapInteraction::instance->OnClick(d);
            }
        });
    hud.LevelNoDisplay = &b.Label("LevelNoDisplay", panel, kMapLabel, 6, engine::ui::TextAnchor::MiddleCenter);
    hud.LevelNoDisplay->color(kInk);
    // Has no text widget attached here, so its 1 x 1 box serves only to hold the input field.
    engine::SceneObject& input = b.Node("MapNoteInput", panel, {0, 0, 1, 1});
    map.MapNoteInput = &input.AddComponent<engine::ui::InputField>();
    // Keeps a typed note within the size that AutoMap sets for note text.
    map.MapNoteInput->characterLimit = AutoMap::NOTE_TEXT_SIZE;
    // The submitted string is not used; OnNoteComplete takes no argument.
    map.MapNoteInput->onSubmit.Add([](const std::string&) {
        if (MapInteraction::instance) {
            MapInteraction::instance->OnNoteComplete();
        }
    });
    hud.WorldSelect = &b.Node("WorldSelect", panel, kMapGems);
    for (size_t i = 0; i < 9; ++i) {
        engine::SceneObject& gem =
            b.PictureNode("WorldGem_" + std::to_string(i), *hud.WorldSelect, {2, i * 19.0f, 14, 14}, true, true)
                .sceneObject();
        auto& select = gem.AddComponent<MapWorldSelect>();
        // Worlds are 8 apart: gem 3 stands for world value 24 and teleport index 3. The in-world
        // gems further down follow the same numbering.
        select.world = static_cast<GameWorldController::Worlds>(8 * i);
        select.teleportWorldIndex = static_cast<int>(i);
        map.MapSelectButtons[i] = &select;
    }
    hud.MapUp = &MapButton(b, "MapUp", panel, kMapUpBox, &MapInteraction::MapUp);
    hud.MapDown = &MapButton(b, "MapDown", panel, kMapDownBox, &MapInteraction::MapDown);
    hud.MapEraserButton = &MapButton(b, "MapEraser", panel, kMapEraserBox, &MapInteraction::ClickEraser);
    hud.MapClose = &MapButton(b, "MapClose", panel, kMapCloseBox, nullptr);
    hud.MapClose->AddComponent<MapClose>();

    // The in-world gems over the view, lit in GK2's gem room; a click travels to the gem's world.
    engine::SceneObject& inWorld = b.Node("InWorldGemSelect", ui, {kView.x + 4, kView.y + 4, 164, 16}, false);
    for (size_t i = 0; i < 9; ++i) {
        engine::SceneObject& gem =
            b.PictureNode("InWorldGem_" + std::to_string(i), inWorld, {i * 18.0f, 0, 14, 14}, true, true)
                .sceneObject();
        auto& select = gem.AddComponent<MapWorldSelect>();
        select.world = static_cast<GameWorldController::Worlds>(8 * i);
        select.teleportWorldIndex = static_cast<int>(i);
        // The map's own gems leave this flag at its default; here it makes the click travel.
        select.travels = true;
        hud.InWorldGemSelect[i] = &select;
    }
}

void BuildCompass(Builder& b, GKHUD& hud, engine::SceneObject& ui) {
    engine::SceneObject& object = b.Node("Compass", ui, kCompass);
    b.Picture(object, true);
    auto& compass = object.AddComponent<Compass>();
    compass.rectT = {object.GetComponent<engine::ui::RectTransform>()};
    // The sixteen indicators round the rim, heading 0 (north) at the top, turning clockwise.
    for (int i = 0; i < 16; ++i) {
        // A box's y grows downwards, so the cosine is subtracted to put indicator 0 at the top.
        // The rim is an ellipse, 22 by 10, to suit the flat compass. Indicator 4 has a = 90
        // degrees, giving cx = 26 + 22 = 48 and cy = 13, the right-hand end.
        const float a = static_cast<float>(i) * 22.5f * std::numbers::pi_v<float> / 180.0f;
        const float cx = kCompass.w / 2 + std::sin(a) * 22.0f;
        const float cy = kCompass.h / 2 - std::cos(a) * 10.0f;
        // Subtracting half of the 6 x 4 marker centres it on the computed point.
        engine::SceneObject& marker = b.Node("NorthIndicator_" + std::to_string(i), object, {cx - 3, cy - 2, 6, 4});
        compass.NorthIndicators[static_cast<size_t>(i)] = &b.Picture(marker);
        marker.AddComponent<CompassPoint>().index = 4 + i;
    }
    hud.HudCompass = &compass;
    // The gem's holder fills the screen, right after the compass.
    engine::SceneObject& holder = b.Fill("PowerGemHolder", ui);
    // As the holder fills the screen, the gem's box is in screen pixels and not relative to the
    // compass.
    engine::SceneObject& gem = b.Node("PowerGem", holder, kPowerGem);
    b.Picture(gem);
    hud.powergem = &gem.AddComponent<Power>();
    // Dragging comes from a separate component on the gem, which also lets the search at the end
    // of Build find it.
    gem.AddComponent<GuiBase_Draggable>().rectT = {gem.GetComponent<engine::ui::RectTransform>()};
}

} // namespace

// Expects a scene in which the HUD has not been built yet, since each call creates a new root. The
// returned reference belongs to a component of that scene.
GKHUD& HudScene::Build(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("HUD");
    root.layer(kUiLayer);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.uiScaleMode(engine::ui::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas.referenceResolution({Width, Height});
    canvas.screenMatchMode(engine::ui::Canvas::ScreenMatchMode::Expand);
    auto& hud = root.AddComponent<GKHUD>();
    root.AddComponent<KeyBindings>();
    Builder b(scene);

    // A fixed 320 x 200 area at the centre of the canvas. Everything below is placed against it,
    // so the boxes hold whatever size the canvas takes.
    engine::SceneObject& screen = b.Node("HudRoot", root, {0, 0, Width, Height});
    // Before play begins only the game-select panel shows.
    engine::SceneObject& ui = b.Fill("GameUI", screen, false);
    hud.gameUi = &ui;
    hud.gameSelectUi = &b.Fill("GameSelectUI", screen);

    // Both frames are always built and only the GK1 one starts active, in keeping with the view,
    // which is created at kView.
    hud.main_windowGK1 = &Frame(b, "MainWindowGK1", ui, kView, kStone, true);
    hud.main_windowGK2 = &Frame(b, "MainWindowGK2", ui, kViewGK2, kSlate, false);

    engine::SceneObject& view = b.Node("MainWindow", ui, kView);
    hud.window = &view.AddComponent<WindowDetectGK>();
    // An invisible picture over the view takes the pointer's hits for it.
    hud.window->_rayCastImage = &b.Picture(view, true);
    // Alpha 0 keeps the picture unseen while it still takes hits; switching the image off would
    // lose them.
    hud.window->_rayCastImage->color(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    // The weapon and the small cutscene panel are children of the view, so they fill it and move
    // with it. The cutscene is made second and covers the weapon.
    engine::SceneObject& weapon = b.Fill("Weapon", view);
    hud.wpa = &weapon.AddComponent<WeaponAnimationPlayer>();
    hud.wpa->TargetControl = &b.Picture(weapon);
    hud.wpa->blank = ArtLoader::CreateBlankImage(1, 1);
    engine::SceneObject& small = b.Fill("CutsceneSmallPanel", view);
    hud.CutsceneSmallPanel = &small;
    hud.CutScenesSmall = &small.AddComponent<CutsceneAnimation>();
    hud.CutScenesSmall->anim = &Animator(b, small);
    hud.ContextMenu = &b.Label("ContextMenu", ui, kContext, 6, engine::ui::TextAnchor::MiddleCenter).sceneObject();
    hud.MonsterEyes = &b.PictureNode("MonsterEyes", ui, kEyes).sceneObject().AddComponent<Eyes>();

    BuildScroll(b, hud, ui);
    engine::SceneObject& leftDragon = b.Node("DragonLeftPanel", ui, kDragonLeft);
    engine::SceneObject& rightDragon = b.Node("DragonRightPanel", ui, kDragonRight);
    hud.DragonLeftPanel = &leftDragon;
    hud.DragonRightPanel = &rightDragon;
    // One component on the left panel drives both dragons, so the right panel gets pictures only.
    auto& dragons = leftDragon.AddComponent<Dragons>();
    BuildDragon(b, dragons, leftDragon, kDragonLeftParts, false);
    BuildDragon(b, dragons, rightDragon, kDragonRightParts, true);

    BuildInventory(b, hud, ui);
    BuildStats(b, hud, ui);
    engine::SceneObject& runeBag = b.Node("RuneBagPanel", ui, kSidePanel, false);
    b.Picture(runeBag);
    hud.RuneBagPanel = &runeBag;
    engine::SceneObject& chainObject = b.Node("Chains", ui, kChains);
    b.Picture(chainObject, true);
    chainObject.AddComponent<chains>().rectT = {chainObject.GetComponent<engine::ui::RectTransform>()};
    hud.ChainsControl = &chainObject;
    // Agrees with the defaults of GKHUD, mode 0 with the inventory enabled, and with the panels
    // built inactive above.
    hud.currentPanel = hud.InventoryPanel;

    for (const bool mana : {false, true}) {
        const Box& box = mana ? kFlaskMana : kFlaskHealth;
        engine::SceneObject& object = b.Node(mana ? "FlaskMana" : "FlaskHealth", ui, box);
        b.Picture(object, true);
        auto& flask = object.AddComponent<HealthFlask>();
        // Has to be set before the flask's Start, which picks vitality or mana art by it.
        flask.isHealthDisplay = !mana;
        flask.rectT = {object.GetComponent<engine::ui::RectTransform>()};
        for (int i = 0; i < HealthFlask::Steps; ++i) {
            // All thirteen steps fill the same rectangle and are stacked from 0 upwards over the
            // flask's own picture, so a level is shown by switching on the steps up to it.
            flask.LevelImages[static_cast<size_t>(i)] = &b.Picture(b.Fill("Level_" + std::to_string(i), object));
        }
        (mana ? hud.FlaskMana : hud.FlaskHealth) = &flask;
    }
    BuildCompass(b, hud, ui);

    // The active runes under the view and the spell-effect icons beside them; the rune bag itself is not built yet.
    engine::SceneObject& runeRow = b.Node("ActiveRunes", ui, {116, 134, 44, 14});
    for (size_t i = 0; i < 3; ++i) {
        // The rune array has a fixed size and is filled by index, while the list of spell effects
        // starts empty and grows by push_back.
        hud.activeRunes[i] =
            &b.PictureNode("ActiveRune_" + std::to_string(i), runeRow, {i * 15.0f, 0, 14, 14}, true, true)
                 .sceneObject();
    }
    engine::SceneObject& effects = b.Node("SpellEffects", ui, {60, 134, 44, 14});
    for (size_t i = 0; i < 3; ++i) {
        hud.spelleffectdisplay.push_back(
            &b.PictureNode("SpellEffect_" + std::to_string(i), effects, {i * 15.0f, 0, 14, 14}, true, true)
                 .sceneObject());
    }

    hud.InteractionControlGK1 = ModeButtons(b, "InteractionControlGK1", ui, false);
    // Has the same box as the GK2 buttons and is made just before them, so it lies behind them.
    // The two are separate objects and must be shown and hidden together.
    hud.InteractionControlGK2BG = &b.PictureNode("InteractionControlGK2BG", ui, {226, 170, 80, 30}, false);
    hud.InteractionControlGK2 = ModeButtons(b, "InteractionControlGK2", ui, true);
    hud.InteractionControlGK2->sceneObject().SetActive(false);
    MenuScene::BuildOptionsMenu(b, hud, ui);

    BuildConversation(b, hud, ui);
    BuildMap(b, hud, ui);
    EditorScene::Build(b, hud, ui);

    // The title menu lies over the game interface, and full-screen cutscenes over both.
    MenuScene::BuildTitleMenu(b, hud, ui);
    BuildFullScreenCutscenes(b, hud, ui);

    // Half the 16-pixel size is taken off the view's centre (138, 75), which puts the box at (130,
    // 67).
    hud.MouseLookCursor =
        &b.PictureNode("MouseLookCursor", ui, {kView.x + kView.w / 2 - 8, kView.y + kView.h / 2 - 8, 16, 16}, false);
    // Belongs to the screen and not to the game interface, so that it also shows while only the
    // game-select panel is active.
    hud.FreeLookCursor = &b.PictureNode("FreeLookCursor", screen, {0, 0, 16, 16});
    // With the pivot at the top left corner, the cursor's position is its tip and the picture
    // hangs down to the right.
    hud.FreeLookCursor->GetComponent<engine::ui::RectTransform>()->pivot({0.0f, 1.0f});
    // The empty cursor: the system pointer's picture while the HUD draws its own, and the mouse-look cursor's
    // when mouse look is off.
    hud.CursorIconBlank = engine::Texture2D::Create(16, 16);
    // A real, fully transparent texture is needed, because ShowPicture ignores null and would
    // leave the previous cursor on screen.
    hud.CursorIconBlank->Fill(engine::Color32{0, 0, 0, 0});
    hud.CursorIconBlank->Apply();
    // Fills the screen and is made after the game interface and the cursors, so it lies over them
    // once activated. It stays inactive until then.
    hud._allRaycastsBlocker = &b.Fill("AllRaycastsBlocker", screen, false);
    auto& blocker = hud._allRaycastsBlocker->AddComponent<engine::ui::Image>();
    blocker.color(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    MenuScene::BuildGameSelect(b, hud);
    DataErrorPanel::Build(scene, hud);
    // The widgets the player may drag about the full-screen view keep a place of their own in each layout.
    hud.window->UIsToStore.clear();
    // Runs after everything under ui has been built, as a widget added later would miss its stored
    // place. The interface is still inactive here, so the search is told to include inactive
    // objects.
    for (GuiBase_Draggable* widget : ui.GetComponentsInChildren<GuiBase_Draggable>(true)) {
        if (auto* rect = widget->sceneObject().GetComponent<engine::ui::RectTransform>()) {
            hud.window->UIsToStore.push_back(rect);
        }
    }
    return hud;
}

} // namespace Hollowmark

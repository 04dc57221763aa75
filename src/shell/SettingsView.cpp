/*
 * Shows the settings and writes each change straight into the shared GameModel. Two tables tie a
 * control's name, label and view member to a model field, and the same tables drive building,
 * filling and wiring, so a setting has one row instead of code in three places. Build must have
 * stored the controls before OnViewInitialized fills and wires them. From then on a change handler
 * parses and checks the input and updates the model at once, while OnViewDestroyed saves the
 * settings when the screen goes away.
 */
#include "shell/SettingsView.h"

#include "core/GameModel.h"
#include "shell/GamepadRebindView.h"
#include "shell/GravonKelldeepApplication.h"
#include "shell/Logger.h"
#include "shell/Navigator.h"
#include "shell/SettingsNumbers.h"
#include "shell/ShellUi.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

#include <charconv>

namespace Hollowmark::Game {

namespace {

const bool registered = Navigator::RegisterPresenter<SettingsViewPresenter>();

using FieldRef = engine::Ref<engine::ui::InputField> SettingsView::*;
using ToggleRef = engine::Ref<engine::ui::Toggle> SettingsView::*;

// SavesCount is an integer too, but has a lower limit and a check of its own in OnTextChanged.
enum class Kind { Int, Float, SavesCount };

// One row per typed number. One of intField and floatField is set and the other is null, and kind
// must agree with that choice: OnTextChanged goes by kind, while filling and building go by
// intField. A Float row with only intField set would go through a null member pointer.
struct TextRow {
    const char* name;
    const char* label;
    FieldRef control;
    Kind kind;
    int GameModel::*intField;
    float GameModel::*floatField;
};

// One row per switch. A bool needs no parsing or check, so the row holds no kind.
struct ToggleRow {
    const char* name;
    const char* label;
    ToggleRef control;
    bool GameModel::*field;
};

// In the order of the screen.
const TextRow kTextRows[] = {
    {"_maxFpsInputField", "Frame rate limit (0: none)", &SettingsView::_maxFpsInputField, Kind::Int, &GameModel::MaxFps,
     nullptr},
    {"_maxSavesCountInput", "Save slots", &SettingsView::_maxSavesCountInput, Kind::SavesCount,
     &GameModel::MaxSavesCount, nullptr},
    {"_playerSpeed", "Walking speed", &SettingsView::_playerSpeed, Kind::Float, nullptr, &GameModel::PlayerSpeed},
    {"_playerSwimSpeed", "Swimming speed", &SettingsView::_playerSwimSpeed, Kind::Float, nullptr,
     &GameModel::PlayerSwimSpeed},
    {"_defaultLightLevelInput", "Light level", &SettingsView::_defaultLightLevelInput, Kind::Float, nullptr,
     &GameModel::DefaultLightLevel},
    {"_fov", "Field of view (degrees)", &SettingsView::_fov, Kind::Float, nullptr, &GameModel::FOV},
    {"_mouseXSenstivityInputField", "Mouse look, horizontal", &SettingsView::_mouseXSenstivityInputField, Kind::Float,
     nullptr, &GameModel::MouseXSensitivity},
    {"_mouseYSenstivityInputField", "Mouse look, vertical", &SettingsView::_mouseYSenstivityInputField, Kind::Float,
     nullptr, &GameModel::MouseYSensitivity},
    {"_touchXSenstivityInputField", "Touch look, horizontal", &SettingsView::_touchXSenstivityInputField, Kind::Float,
     nullptr, &GameModel::TouchXSensitivity},
    {"_touchYSenstivityInputField", "Touch look, vertical", &SettingsView::_touchYSenstivityInputField, Kind::Float,
     nullptr, &GameModel::TouchYSensitivity},
    {"_gyroXSenstivityInputField", "Gyroscope look, horizontal", &SettingsView::_gyroXSenstivityInputField, Kind::Float,
     nullptr, &GameModel::GyroXSensitivity},
    {"_gyroYSenstivityInputField", "Gyroscope look, vertical", &SettingsView::_gyroYSenstivityInputField, Kind::Float,
     nullptr, &GameModel::GyroYSensitivity},
    {"_gamepadXSenstivityInputField", "Gamepad look, horizontal", &SettingsView::_gamepadXSenstivityInputField,
     Kind::Float, nullptr, &GameModel::GamepadXSensitivity},
    {"_gamepadYSenstivityInputField", "Gamepad look, vertical", &SettingsView::_gamepadYSenstivityInputField,
     Kind::Float, nullptr, &GameModel::GamepadYSensitivity},
    {"_gamepadMouseSenstivityInputField", "Gamepad cursor speed", &SettingsView::_gamepadMouseSenstivityInputField,
     Kind::Float, nullptr, &GameModel::GamepadMouseEmulationSensitivity},
};

// The rows appear in this order from top to bottom. A new switch needs a Toggle reference in the
// view, a bool in GameModel and a row here, and the panel height in Build has to grow with it.
const ToggleRow kToggleRows[] = {
    {"_haptickFeedbackToggle", "Vibrate when hurt", &SettingsView::_haptickFeedbackToggle,
     &GameModel::EnableHaptickFeedback},
    {"_enableGyroscopeToggle", "Look with the gyroscope", &SettingsView::_enableGyroscopeToggle,
     &GameModel::EnableGyroscope},
    {"_invertGyroscopeXAxisToggle", "Invert gyroscope, horizontal", &SettingsView::_invertGyroscopeXAxisToggle,
     &GameModel::InvertGyroXAxis},
    {"_invertGyroscopeYAxisToggle", "Invert gyroscope, vertical", &SettingsView::_invertGyroscopeYAxisToggle,
     &GameModel::InvertGyroYAxis},
    {"_invertCameraXAxisToggle", "Invert look, horizontal", &SettingsView::_invertCameraXAxisToggle,
     &GameModel::InvertXAxis},
    {"_invertCameraYAxisToggle", "Invert look, vertical", &SettingsView::_invertCameraYAxisToggle,
     &GameModel::InvertYAxis},
    {"_hideScreenControlsToggle", "Hide the on-screen controls", &SettingsView::_hideScreenControlsToggle,
     &GameModel::HideScreenControls},
    {"_prserveHudAspectRatioToggle", "Keep the original HUD shape", &SettingsView::_prserveHudAspectRatioToggle,
     &GameModel::PreferOriginalHud},
    {"_fullscreenTouchCameraToggle", "Full-screen touch look in mouse look",
     &SettingsView::_fullscreenTouchCameraToggle, &GameModel::PreferFullScreenTouchCameraInMouseMode},
    {"_showFpsToggle", "Show the frame rate", &SettingsView::_showFpsToggle, &GameModel::ShowFps},
    {"_speakableNpcToggle", "Creatures speak", &SettingsView::_speakableNpcToggle, &GameModel::SpeakableNpc},
    {"_contextUIEnabledToggle", "Context interaction", &SettingsView::_contextUIEnabledToggle,
     &GameModel::ContextUIEnabled},
    {"_autoEatToggle", "Eat when hungry", &SettingsView::_autoEatToggle, &GameModel::AutoEat},
    {"_autoKeyUseToggle", "Try carried keys on locks", &SettingsView::_autoKeyUseToggle, &GameModel::AutoKeyUse},
    {"_infiniteMana", "Cheat: infinite mana", &SettingsView::_infiniteMana, &GameModel::InfiniteMana},
    {"_godModToggle", "Cheat: no damage", &SettingsView::_godModToggle, &GameModel::GodMode},
    {"_infiniteFlyMode", "Cheat: fly", &SettingsView::_infiniteFlyMode, &GameModel::InfiniteFlyMode},
    {"_noclipMode", "Cheat: walk through walls", &SettingsView::_noclipMode, &GameModel::NoClipEnable},
};

// The position in this list is converted to and from LogLevel by a cast, so the order has to
// follow the enum's values.
const char* kLogLevelOptions[] = {"None", "Fatal", "Error", "Info", "Verbose"};

// Runs on each change of the text, so it also sees half-typed input. Text that does not parse,
// such as "" or "-", returns early and leaves the last good value in the model.
void OnTextChanged(const TextRow& row, engine::ui::InputField* field, const std::string& text) {
    GameModel& model = GameModel::CurrentModel();
    if (row.kind == Kind::Int || row.kind == Kind::SavesCount) {
        int value = 0;
        if (!TryParseInt(text, value)) {
            return;
        }
        if (row.kind == Kind::SavesCount) {
            // A count of zero or less is not stored. The field is set to the minimum instead, and
            // the nested call that this causes stores it, so the minimum has to be above zero to
            // get past this test. When the field is gone, the model stays as it was.
            if (value <= 0) {
                if (field) {
                    field->text(std::to_string(GameModel::MinimalSavesCount)); // runs this handler again
                }
                return;
            }
            // Only the model gets the checked count; the field goes on showing what was typed.
            value = GameModel::CheckedMaxSavesCount(value);
        }
        model.*row.intField = value;
        return;
    }
    float value = 0.0f;
    if (!TryParseFloat(text, value)) {
        return;
    }
    // The member pointer goes along with the value, so that the check can tell which setting it is
    // for.
    model.*row.floatField = GameModel::CheckedFloat(row.floatField, value);
}

} // namespace

// to_chars without a precision writes the shortest text that reads back as the same float, with a
// point in every locale: 0.1f gives "0.1" and not "0.100000001". TryParseFloat accepts that form,
// so a finite value that is shown and read again does not change. The 32 bytes are ample for a
// float in this form.
std::string SettingsView::FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

void SettingsView::OnViewInitialized() {
    GameModel& model = GameModel::CurrentModel();
    // Filling first: nothing is wired yet, so filling writes nothing.
    if (_logLevelDropdown) {
        // The list index is the enum's number, the reverse of the cast in the change handler
        // below.
        _logLevelDropdown->SetValueWithoutNotify(static_cast<int>(model.LogLevel));
    }
    // row.control is a pointer to a member, so this->*row.control picks this view's own reference.
    // A control that is missing from the view is skipped.
    for (const TextRow& row : kTextRows) {
        if (engine::ui::InputField* field = (this->*row.control).get()) {
            field->SetTextWithoutNotify(row.intField ? std::to_string(model.*row.intField)
                                                     : FloatText(model.*row.floatField));
        }
    }
    for (const ToggleRow& row : kToggleRows) {
        if (engine::ui::Toggle* toggle = (this->*row.control).get()) {
            toggle->SetIsOnWithoutNotify(model.*row.field);
        }
    }

    // The button handlers below hold this Ref and test it at the click, so one that runs after the
    // view has gone does nothing.
    engine::Ref<SettingsView> self = this;
    if (_backButton) {
        _backButton->onClick.Add([self] {
            if (self) {
                self->OnBackButtonPressed();
            }
        });
    }
    if (_configureScreenControlsButton) {
        // The editor is looked up by name among the registered presenters, so this file needs no
        // include of its header. When it isn't registered, the button stays visible but is
        // disabled and gets no handler.
        const Navigator::PresenterType* editor = nullptr;
        for (const auto& presenter : Navigator::RegisteredPresenters()) {
            if (presenter.viewType.valid() && presenter.viewType.name == ScreenControlsViewName) {
                editor = &presenter;
            }
        }
        ShellUi::SetInteractable(*_configureScreenControlsButton, editor != nullptr);
        if (editor) {
            // Copied out because the handler runs long after the local pointer has gone.
            const ViewType type = editor->viewType;
            _configureScreenControlsButton->onClick.Add([self, type] {
                if (self && self->Navigator()) {
                    ShellUi::Guarded([&] { self->Navigator()->PushView(type); });
                }
            });
        }
    }
    if (_showGamepadRebindViewButton) {
        _showGamepadRebindViewButton->onClick.Add([self] {
            if (self && self->Navigator()) {
                ShellUi::Guarded([&] { self->Navigator()->PushView<GamepadRebindView>(); });
            }
        });
    }

    if (_logLevelDropdown) {
        _logLevelDropdown->onValueChanged.Add([](int index) {
            // The level is stored before InitLog, which gets no argument, so the new level is
            // already in the model when logging is set up again. Without a logger the choice is
            // still kept.
            GameModel::CurrentModel().LogLevel = static_cast<LogLevel>(index);
            if (Logger* logger = Logger::Instance()) {
                ShellUi::Guarded([&] { logger->InitLog(); });
            }
        });
    }
    for (const TextRow& row : kTextRows) {
        if (engine::ui::InputField* field = (this->*row.control).get()) {
            // The handler is stored in the field's own event, so it holds the field by Ref, and
            // OnTextChanged tests the pointer before using it. Capturing the row by reference is
            // sound because the tables are static and outlive the view.
            engine::Ref<engine::ui::InputField> weak = field;
            field->onValueChanged.Add([&row, weak](const std::string& text) { OnTextChanged(row, weak.get(), text); });
        }
    }
    for (const ToggleRow& row : kToggleRows) {
        if (engine::ui::Toggle* toggle = (this->*row.control).get()) {
            // Takes effect in the model with the click; there is no separate step to apply or
            // cancel.
            toggle->onValueChanged.Add([&row](bool on) { GameModel::CurrentModel().*row.field = on; });
        }
    }
}

void SettingsView::OnViewDestroyed() {
    // The handlers above change only the model in memory, so this call is what hands the changes
    // over for saving. It runs whichever way the view is closed.
    GravonKelldeepApplication::SaveSettings();
}

// Makes two columns under a row of buttons: the log level and typed numbers on the left, the
// switches on the right. It stores each control in the view but puts no values in; that is left to
// OnViewInitialized.
engine::SceneObject& SettingsView::Build(engine::Scene& scene, engine::SceneObject* parent) {
    using namespace ShellUi;
    engine::SceneObject& root = Screen(scene, TypeName, parent);
    auto& view = root.AddComponent<SettingsView>();

    view._backButton = &Button(scene, "_backButton", root, "Back", 20, 12, 100, 38);
    Label(scene, "Title", root, "Settings", 140, 12, 200, 38, 26).color(kAccent);
    view._configureScreenControlsButton =
        &Button(scene, "_configureScreenControlsButton", root, "On-screen controls", 430, 12, 170, 38);
    view._showGamepadRebindViewButton =
        &Button(scene, "_showGamepadRebindViewButton", root, "Gamepad buttons", 610, 12, 170, 38);

    constexpr float kTop = 66.0f;
    constexpr float kStep = 28.0f;
    constexpr float kRowHeight = 24.0f;
    constexpr int kRowFont = 15;
    // The 16 rows are the log level and the 15 entries of kTextRows, which gives a height of 16 *
    // 28 + 12 = 460. The last row starts at 6 + 15 * 28 = 426 and ends at 450, inside the panel.
    // The count is written by hand and has to change with the table.
    engine::SceneObject& left = Box(scene, "Numbers", root, 20, kTop - 8, 370, 16 * kStep + 12);
    Fill(left, kPanel);
    // 18 is the number of entries in kToggleRows: 18 * 28 + 12 = 516, with the last row ending at
    // 506. This count is kept by hand too.
    engine::SceneObject& right = Box(scene, "Switches", root, 410, kTop - 8, 370, 18 * kStep + 12);
    Fill(right, kPanel);

    // Measured from the top of the panel, not of the screen, which is why the right column starts
    // at 6 again.
    float y = 6.0f;
    Label(scene, "LogLevelLabel", left, "Log files", 12, y, 220, kRowHeight, kRowFont);
    auto& dropdown = Dropdown(scene, "_logLevelDropdown", left, 240, y, 118, kRowHeight);
    for (const char* option : kLogLevelOptions) {
        dropdown.options.emplace_back(option);
    }
    view._logLevelDropdown = &dropdown;
    // The dropdown takes the first row, so the typed numbers start at 6 + 28 = 34.
    y += kStep;
    for (const TextRow& row : kTextRows) {
        Label(scene, std::string(row.name) + "Label", left, row.label, 12, y, 220, kRowHeight, kRowFont);
        auto& field = InputField(scene, row.name, left, 240, y, 118, kRowHeight);
        // Tells an integer row by its model field, the same test that chooses the number format
        // when the field is filled. Float rows keep the field's default content type and rely on
        // TryParseFloat.
        if (row.intField) {
            field.contentType = engine::ui::InputField::ContentType::IntegerNumber;
        }
        field.characterLimit = 16;
        // Stores the field in the view member that the row names. Without this the later loops
        // would find no control and leave the setting without a value or a handler.
        view.*row.control = &field;
        y += kStep;
    }
    y = 6.0f;
    for (const ToggleRow& row : kToggleRows) {
        Label(scene, std::string(row.name) + "Label", right, row.label, 12, y, 300, kRowHeight, kRowFont);
        // The row height is passed as the only size.
        view.*row.control = &Toggle(scene, row.name, right, 334, y, kRowHeight);
        y += kStep;
    }
    return root;
}

} // namespace Hollowmark::Game

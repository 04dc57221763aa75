// Writes seed inputs for hm_fuzz_input_json: hm_fuzz_input_json_seeds DIR
#include "engine/core/Files.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hm_fuzz_input_json_seeds DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }
    auto& set = engine::InputActions::asset();
    set.Add("Jump").AddBinding("Keyboard/space");
    // Gives the saved JSON an override to carry. The fuzzer registers a "Jump" action with the
    // same binding, so the seed speaks of an action that exists there.
    set.FindAction("Jump")->ApplyBindingOverride(0, "Gamepad/buttonSouth");
    // The selector is a text digit, and its lowest bit decides: '0' is 0x30, even, for the
    // override reader, and '1' below is 0x31, odd, for the recording reader.
    const std::string overrides = "0" + set.SaveBindingOverridesAsJson();

    engine::InputRecording recording;
    engine::InputEvent key = engine::InputEvent::Key(32, true);
    key.frame = 0;
    engine::InputEvent move = engine::InputEvent::MouseMove({10, 20}, {1, -1});
    move.frame = 2;
    engine::InputEvent text = engine::InputEvent::Text("hi");
    text.frame = 3;
    // Events are listed by rising frame, 0, 2 and 3, with frame 1 left without one.
    recording.events = {key, move, text};
    const std::string session = "1" + recording.ToJson().dump();

    const bool ok = engine::files::WriteAllTextAtomic(dir + "overrides", overrides) &&
                    engine::files::WriteAllTextAtomic(dir + "recording", session);
    return ok ? 0 : 1;
}

// The input layer's JSON readers: binding overrides (as kept in the prefs) and recorded event queues.
// Input: byte 0 picks the reader (even: overrides, odd: recording), the rest is the document's text.
#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    auto& set = engine::InputActions::asset();
    set.Add("Jump").AddBinding("Keyboard/space");
    set.Add("Move", engine::InputAction::Type::Value)
        .AddCompositeBinding("Keyboard/w", "Keyboard/s", "Keyboard/a", "Keyboard/d");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) == 0) {
        engine::InputActions::asset().LoadBindingOverridesFromJson(text);
        engine::InputActions::asset().Evaluate(); // overridden paths are parsed here
        return 0;
    }
    const auto document = nlohmann::json::parse(text, nullptr, false);
    engine::InputRecording recording;
    if (!document.is_discarded() && recording.FromJson(document)) {
        engine::InputSystem::Play(recording);
        engine::InputSystem::Update();
        engine::InputSystem::Reset();
    }
    return 0;
}

#include "conversation/ConversationVM.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

ConversationVM* ConversationVM::instance = nullptr;
bool ConversationVM::InConversation = false;
int ConversationVM::CurrentConversation = 0;

namespace {
const bool registered = engine::Statics::Register([] {
    ConversationVM::instance = nullptr;
    ConversationVM::InConversation = false;
    ConversationVM::CurrentConversation = 0;
});
} // namespace

void ConversationVM::Awake() {
    instance = this;
}

void ConversationVM::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace Hollowmark

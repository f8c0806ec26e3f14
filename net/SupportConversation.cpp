/*
 * Turns the desk's JSON reply into a conversation and tells whether it holds unread messages. Read
 * fills the message list and the read mark. Unread state is worked out from those two on each
 * question, so no flag has to be kept in step.
 */
#include "net/SupportConversation.h"

#include <algorithm>
#include <exception>

#include "core/Json.h"
#include "core/Utils.h"

namespace zb {

int32_t SupportConversation::HighestMessageId() const {
    int32_t highest = 0;
    for (const SupportMessage& m : messages) highest = std::max(highest, m.id);
    return highest;
}

// With ids 3, 7, 5 and a mark of 5 the highest is 7, so there is unread. The player's own messages
// count too, as isUser is not looked at.
bool SupportConversation::HasUnread() const {
    return !messages.empty() && HighestMessageId() > lastReadMessageId;
}

void SupportConversation::MarkAsRead() {
    lastReadMessageId = HighestMessageId();
}

std::shared_ptr<SupportConversation> SupportConversation::Read(const std::string& text) {
    JsonValue root;
    try {
        root = Json::Deserialize(text);
    } catch (const std::exception& e) {
        Utils::DebugLog("Support reply unreadable: %s", std::string(e.what()));
        return nullptr;
    }
    // Points into root, which therefore has to live until the loop is done.
    const JsonValue* list = root.IsObject() ? root.AsObject().Find("messages") : nullptr;
    if (!list || !list->IsArray()) {
        Utils::DebugLog("Support reply unreadable: no \"messages\" array");
        return nullptr;
    }
    auto conversation = std::make_shared<SupportConversation>();
    conversation->lastReadMessageId = Json::Deserializer::SafeInt(root, "lastReadMessageId", 0);
    for (const JsonValue& item : list->AsArray()) {
        const JsonValue* id = item.IsObject() ? item.AsObject().Find("id") : nullptr;
        // An id sent as the text "7" fails this test too; the rest of the list is still read.
        if (!id || !(id->IsInt() || id->IsLong())) {
            Utils::DebugLog("Support reply: a message without an id skipped");
            continue;
        }
        SupportMessage m;
        m.id = Json::Deserializer::SafeInt(item, "id", 0);
        m.isUser = Json::Deserializer::SafeBool(item, "isUser", false);
        m.name = Json::Deserializer::SafeString(item, "name");
        m.message = Json::Deserializer::SafeString(item, "message");
        conversation->AddMessage(std::move(m));
    }
    return conversation;
}

}  // namespace zb

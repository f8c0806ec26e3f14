// The player's conversation with the support desk as the desk sends it back: the messages in order and the id of
// the last one the player has read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zb {

struct SupportMessage {
    int32_t id = 0;
    bool isUser = false;  // written by the player
    std::string name;
    std::string message;
};

class SupportConversation {
  public:
    int32_t lastReadMessageId = 0;
    std::vector<SupportMessage> messages;

    // A message with an id above the last one read.
    bool HasUnread() const;
    // Everything read: the highest id (0 without messages).
    void MarkAsRead();
    void AddMessage(SupportMessage message) { messages.push_back(std::move(message)); }
    int32_t HighestMessageId() const;

    // The desk's reply: an object with "lastReadMessageId" and a "messages" array. Null (logged) when the text is no
    // such object; a message that cannot be read is logged and skipped.
    static std::shared_ptr<SupportConversation> Read(const std::string& text);
};

}  // namespace zb

/*
 * Routes a tap to the EmojiReactions method for its window, and that method decides whether
 * repeated taps are sent.
 */
#include "client/chat/EmojiButton.h"

#include "client/chat/EmojiReactions.h"

namespace lottamo {

EmojiButton::EmojiButton() {
  registerMethod("send", [this] { send(); });
}

void EmojiButton::send() {
  switch (window) {
    case 0:
      return emojiReactions->sendChatFromRealWindow(emojiIndex);
    case 1:
      return emojiReactions->sendChat(emojiIndex);
    case 2:
      return emojiReactions->sendChatFromTopperWindow(emojiIndex);
    case 3:
      return emojiReactions->sendChatFromNormalLoss(emojiIndex);
    // Window 4 lands here, as does any number outside 0 to 3.
    default:
      return emojiReactions->sendChatFromRealLoss(emojiIndex);
  }
}

}  // namespace lottamo

/*
 * Runs the game page's sticker picker and plays the open game's queue through the bubble. A
 * received sticker is queued first, then gameChat shows the front one if the bubble is idle. From
 * there each animation's end calls endAnimation, which starts the next.
 */
#include "client/chat/InGameChat.h"

#include "client/chat/ChatLiveEvents.h"
#include "client/chat/GameChatProps.h"
#include "client/session/ClientContext.h"
#include "engine/ui/EffectAnimations.h"

namespace lottamo {

InGameChat::InGameChat() {
  // Invoke finds hideStickers by this name, so the two strings must stay equal.
  registerMethod("hideStickers", [this] { hideStickers(); });
  registerMethod("showStickers", [this] { showStickers(); });
}

std::string InGameChat::openGameKey() const {
  auto& vars = context(*this).vars;
  return vars.currentGameScheduleId + vars.currentGameDate;
}

void InGameChat::sendGameChat(int chatIndex) {
  auto& vars = context(*this).vars;
  chatLiveEvents->sendgameChatData(chatIndex, vars.currentGameDate, vars.currentGameScheduleId);
  Invoke("hideStickers", kHidePickerSeconds);
}

void InGameChat::showStickers() {
  chatsStickers->SetActive(true);
  chatIcon->SetActive(false);
}

void InGameChat::hideStickers() {
  chatIcon->SetActive(true);
  chatsStickers->SetActive(false);
}

void InGameChat::receiveGameChats(const Json& data) {
  if (!chatLiveEvents->enqueue(Sticker(data)))
    return;  // one of that game's stickers is on show; the chain reaches this one
  gameChat();
}

bool InGameChat::showing() const {
  return chatAnimator->isActiveAndEnabled() && chatAnimator->isInState(engine::kBubbleState);
}

void InGameChat::gameChat() {
  // A sticker of another game must not restart the one on show.
  if (showing())
    return;
  auto* queue = chatLiveEvents->queueOf(openGameKey());
  if (queue && !queue->empty())
    showImoji(queue->front());
}

void InGameChat::showImoji(const Sticker& c) {
  // The bubble is filled before the trigger, so the animation starts with the new sticker.
  bubble->setData(c);
  chatAnimator->SetTrigger(engine::kShowTrigger);
}

void InGameChat::endAnimation() {
  auto* queue = chatLiveEvents->queueOf(openGameKey());
  if (!queue)
    return;
  // A sticker stays at the front while it plays and leaves only here: with 3, 5, 7 queued, the end
  // of 3 removes it and shows 5.
  if (!queue->empty())
    queue->pop_front();
  if (!queue->empty())
    showImoji(queue->front());
}

}  // namespace lottamo

/*
 * Sends the player's emojis from the winner and result panels and shows the ones received. The
 * shared context variables say which window is open and which winner or game it is about; they
 * address outgoing emojis and filter incoming ones. A received reaction is kept in emojiC, then
 * shown in the open window if it matches and popped up beside a matching recent winner. The bind
 * methods fill a panel's slots from stored reactions or from the latest one.
 */
#include "client/chat/EmojiReactions.h"

#include "client/chat/ChatLiveEvents.h"
#include "client/chat/EmojiProps.h"
#include "client/chat/ReactionStores.h"
#include "client/media/SoundManager.h"
#include "client/session/ClientContext.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EffectAnimations.h"

namespace lottamo {

namespace {

std::string textOr(const std::optional<std::string>& text) {
  return text.value_or("");
}

// Searches depth first, the root before its children, and returns the first animator found;
// slotAmong below does the same for slots.
engine::Animator* animatorAmong(engine::GameObject& root) {
  if (auto* a = root.getComponent<engine::Animator>())
    return a;
  for (auto& child : root.children())
    if (auto* a = animatorAmong(*child))
      return a;
  return nullptr;
}

EmojiProps* slotAmong(engine::GameObject& root) {
  if (auto* s = root.getComponent<EmojiProps>())
    return s;
  for (auto& child : root.children())
    if (auto* s = slotAmong(*child))
      return s;
  return nullptr;
}

}  // namespace

// Returns an index from 0 to n - 1. The caller must make sure n is at least 1, because n - 1 wraps
// around for 0.
std::size_t EmojiReactions::draw(std::size_t n) {
  return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
}

// The key leaves out the emoji number, so after one emoji has gone out a different one under the
// same key is ignored too.
void EmojiReactions::sendOnce(const std::string& clickKey, int emojiIndex, int window,
                              int subWindow) {
  if (emojiClicks.contains(clickKey))
    return;
  auto& vars = context(*this).vars;
  if (!chatLiveEvents->sendImoji(textOr(vars.topperImageImageUrl), emojiIndex, window,
                                 textOr(vars.emojiChat_gameID), subWindow, ""))
    return;  // not sent: the player may try again
  emojiClicks[clickKey] = "1";
}

// Keeps no click record, so every tap is sent. The schedule id goes along because receivers in
// windows 3 and 4 match on it.
void EmojiReactions::sendEvery(int emojiIndex, int window) {
  auto& vars = context(*this).vars;
  chatLiveEvents->sendImoji(textOr(vars.topperImageImageUrl), emojiIndex, window,
                            textOr(vars.emojiChat_gameID), vars.subWindow,
                            textOr(vars.gameScheduleID));
}

void EmojiReactions::sendChat(int emojiIndex) {
  auto& vars = context(*this).vars;
  // The suffix is sub-window 0 followed by window 1. Ending in the window number gives the same
  // winner a separate key for each of windows 0 to 2.
  sendOnce(textOr(vars.topperImageImageUrl) + textOr(vars.emojiChat_gameID) + "01", emojiIndex, 1,
           0);
}

void EmojiReactions::sendChatFromRealWindow(int emojiIndex) {
  auto& vars = context(*this).vars;
  sendOnce(textOr(vars.topperImageImageUrl) + textOr(vars.emojiChat_gameID) + "00", emojiIndex, 0,
           0);
}

void EmojiReactions::sendChatFromTopperWindow(int emojiIndex) {
  auto& vars = context(*this).vars;
  // The sub-window varies here: sub-window 1 gives the suffix "12", so each sub-window allows its
  // own emoji.
  sendOnce(textOr(vars.topperImageImageUrl) + textOr(vars.emojiChat_gameID) +
               std::to_string(vars.subWindow) + "2",
           emojiIndex, 2, vars.subWindow);
}

void EmojiReactions::sendChatFromNormalLoss(int emojiIndex) {
  sendEvery(emojiIndex, 3);
}

void EmojiReactions::sendChatFromRealLoss(int emojiIndex) {
  sendEvery(emojiIndex, 4);
}

void EmojiReactions::receiveEmojis(const Json& data) {
  // Must be set first, since both display steps below read emojiC rather than take an argument.
  emojiC = emoji(data);
  ++reactionsReceived;
  displaySingleChat();
  popInRecentGames();
}

// The list names do not follow the window numbers: window 0 uses EmojiProps_3. Callers pass only 0
// to 2.
std::vector<EmojiProps*>& EmojiReactions::slotsOf(int window) {
  switch (window) {
    case 0:
      return EmojiProps_3;
    case 1:
      return EmojiProps_;
    default:
      return EmojiProps_2;
  }
}

void EmojiReactions::show(EmojiProps& slot, const emoji& reaction) {
  slot.gameObject().SetActive(true);
  slot.setData(reaction);
}

void EmojiReactions::displaySingleChat() {
  auto& vars = context(*this).vars;
  const int window = vars.openedWinnerWindow;
  if (window >= 0 && window <= 2) {
    // Picture URL, game id and sub-window together identify the winner on show, so a reaction to
    // another winner leaves the panel alone.
    const auto key = emojiC.playerPicUrl + emojiC.gameID + std::to_string(emojiC.subWindow);
    auto& slots = slotsOf(window);
    if (key != textOr(vars.URL_with_gameID) || slots.empty())
      return;
    show(*slots[draw(slots.size())], emojiC);
  } else if (window == 3 || window == 4) {
    // The loss windows belong to a game rather than one winner, so schedule id and game id decide
    // here.
    if (emojiC.scheduleID != textOr(vars.gameScheduleID) ||
        emojiC.gameID != textOr(vars.emojiChat_gameID))
      return;
    // A window has two sets of slots, and whether its loss panel is active decides which one
    // receives the reaction.
    const bool loss = (window == 3 ? normalGameLossPanel : realGameLossPanel)->activeInHierarchy();
    auto& slots = window == 3 ? (loss ? EmojiProps_4 : EmojiProps_4_4)
                              : (loss ? EmojiProps_5 : EmojiProps_5_5);
    if (slots.empty())
      return;
    auto* slot = slots[draw(slots.size())];
    // A slot already in use gets one redraw, not a search. With two of four slots taken, a shown
    // reaction is replaced one time in four, and when all are taken one is still replaced.
    if (slot->gameObject().activeSelf())
      slot = slots[draw(slots.size())];
    show(*slot, emojiC);
  }
}

void EmojiReactions::popInRecentGames() {
  const auto key = emojiC.playerPicUrl + emojiC.gameID + std::to_string(emojiC.subWindow);
  // The keys and pops are parallel lists, so the loop stops at the shorter one; only the first
  // matching entry pops up.
  for (std::size_t i = 0; i < recentWinnerPopKey.size() && i < recentWinnerPops.size(); ++i) {
    if (recentWinnerPopKey[i]->text != key)
      continue;
    auto& pop = *recentWinnerPops[i];
    pop.SetActive(true);
    if (auto* slot = slotAmong(pop))
      slot->setData(emojiC);
    if (auto* animator = animatorAmong(pop))
      animator->SetTrigger(engine::kShowTrigger);
    soundManagerCs->playSoundEffects(SoundManager::kChatNotification);
    return;
  }
}

void EmojiReactions::fill(std::vector<EmojiProps*>& slots, const std::vector<emoji>& stored,
                          int most) {
  const auto room = std::min<std::size_t>(slots.size(), most);
  // With more reactions than room, each slot draws independently, so one reaction may appear twice
  // and others not at all. Otherwise they are shown in stored order and the remaining slots are
  // left untouched.
  if (stored.size() > room) {
    for (std::size_t i = 0; i < room; ++i)
      show(*slots[i], stored[draw(stored.size())]);
    return;
  }
  for (std::size_t i = 0; i < stored.size(); ++i)
    show(*slots[i], stored[i]);
}

// The open window and URL_with_gameID must be set before this call, as they select the stored
// reactions. A window outside 0 to 2 fills nothing.
void EmojiReactions::bindEmojiData() {
  auto& vars = context(*this).vars;
  const int window = vars.openedWinnerWindow;
  std::vector<emoji> stored;
  for (auto& element : reactionStores->retrieveEmojies(window, textOr(vars.URL_with_gameID)))
    stored.emplace_back(element);
  if (window == 1) {
    fill(EmojiProps_, stored, kRecentWinnerSlots);
  } else if (window == 2) {
    // Hidden first because fill only touches the slots it needs: going from three reactions to one
    // would otherwise leave two old ones visible.
    for (auto* slot : EmojiProps_2)
      slot->gameObject().SetActive(false);
    fill(EmojiProps_2, stored, kOtherWinnerSlots);
  } else if (window == 0) {
    fill(EmojiProps_3, stored, kOtherWinnerSlots);
  }
}

// Shows the latest reaction in the first slot, replacing what was there. Only the picture URL is
// compared, not the game or sub-window.
void EmojiReactions::bindEmojiDataTopperpanel() {
  auto& vars = context(*this).vars;
  if (emojiC.playerPicUrl == textOr(vars.topperImageImageUrl) && !EmojiProps_2.empty())
    show(*EmojiProps_2.front(), emojiC);
}

}  // namespace lottamo

/*
 * Polls the chat and lobby components on each update and emits an event when a counter or the
 * front entry of a list differs from what was last seen. Because it polls, several stickers or
 * reactions arriving between two updates give one event, carrying the last of them. When chatty,
 * it also presses the game page's own buttons on a random timer.
 */
#include "client/autoplay/SocialWatch.h"

#include "client/chat/ChatLiveEvents.h"
#include "client/chat/EmojiReactions.h"
#include "client/lobby/MostWinnerHandler.h"
#include "client/lobby/RecentWinners.h"
#include "client/records/FirstWord.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace lottamo {

namespace {

constexpr const char* kChatButton = "MainCanvas/GamePage/ChatButton";
constexpr const char* kPicker = "MainCanvas/GamePage/StickerPicker";
constexpr int kStickers = 12;

}  // namespace

SocialWatch::SocialWatch(PlayEvents events, bool chatty)
    : events_(std::move(events)), chatty_(chatty) {}

// Reuses the cached component while its lifetime token is alive, and looks the object up by name
// again once the token has expired. A failed lookup stores an empty token, so the next call simply
// tries again.
template <typename T>
T* SocialWatch::find(Found<T>& found, const char* object) {
  if (auto* c = found.get())
    return c;
  auto* o = world().findAny(object);
  auto* c = o ? o->getComponent<T>() : nullptr;
  found.component = c;
  found.alive = c ? c->lifetime() : std::weak_ptr<void>();
  return c;
}

void SocialWatch::Update() {
  watchChat();
  watchLeaders();
  if (chatty_)
    chatNowAndThen();
}

void SocialWatch::watchChat() {
  if (auto* chat = find(chat_, "socket"); chat && chat->stickersReceived != stickersSeen_) {
    stickersSeen_ = chat->stickersReceived;
    const auto& s = chat->lastReceived;
    events_.emit("sticker", {{"from", firstWord(s.playerName)},
                             {"index", s.index},
                             {"game", s.gameScheduledID + " " + s.gameDate}});
  }
  if (auto* r = find(reactions_, "MainCanvas"); r && r->reactionsReceived != reactionsSeen_) {
    reactionsSeen_ = r->reactionsReceived;
    const auto& e = r->emojiC;
    events_.emit("reaction", {{"from", firstWord(e.name)},
                              {"emoji", e.emojiIndex},
                              {"window", e.windowIndex},
                              {"target", e.playerPicUrl + " " + e.gameID}});
  }
}

void SocialWatch::watchLeaders() {
  if (auto* t = find(toppers_, "MainCanvas"); t && !t->DailyWinnersList.empty()) {
    const auto& leader = t->DailyWinnersList.front();
    // Only the name is compared: a leader whose bingo count grows is not reported again until
    // someone else has led.
    if (leader.name != leader_) {
      leader_ = leader.name;
      events_.emit("leader", {{"name", leader.name}, {"bingos", leader.numberOfBingo}});
    }
  }
  if (auto* w = find(winners_, "MainCanvas"); w && !w->storedNormalGameWinners.empty()) {
    const auto& latest = w->storedNormalGameWinners.front();
    // The date is part of the comparison, so a second win by the same player in another game
    // counts as new.
    const auto seen = latest.name + " " + latest.dateAndString;
    if (seen != recentWinner_) {
      recentWinner_ = seen;
      events_.emit("recent_winner", {{"name", latest.name}, {"game", latest.dateAndString}});
    }
  }
}

bool SocialWatch::tap(const std::string& path) {
  auto* o = world().find(path);
  auto* b = o ? o->getComponent<engine::Button>() : nullptr;
  return b && b->click();
}

void SocialWatch::chatNowAndThen() {
  auto* button = world().find(kChatButton);
  const double now = world().unscaledTime();
  if (!button) {
    // Forgetting the appointment here means that the next game page starts with a fresh wait.
    nextChatAt_ = -1;  // not on a game page
    return;
  }
  // A negative time means nothing is scheduled. The first update on a page only picks a moment: at
  // 100 seconds it falls between 106 and 114.
  if (nextChatAt_ < 0) {
    nextChatAt_ =
        now + std::uniform_real_distribution<double>(kChatEveryFrom, kChatEveryTo)(random_);
    return;
  }
  if (now < nextChatAt_)
    return;
  // Cleared before the taps, so a failed tap also waits for a new interval instead of retrying on
  // the next update.
  nextChatAt_ = -1;
  if (!tap(kChatButton))
    return;
  // Both ends are included and the sticker buttons are numbered from 1, so this names Sticker1 to
  // Sticker12.
  const int index = std::uniform_int_distribution<int>(1, kStickers)(random_);
  if (tap(std::string(kPicker) + "/Card/Stickers/Grid/Sticker" + std::to_string(index)))
    events_.emit("sticker_sent", {{"index", index}});
}

}  // namespace lottamo

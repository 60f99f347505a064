#pragma once
// What a headless client reports of players together, as PlayEvents lines: each sticker and
// reaction received ("sticker", "reaction"), today's leader and the latest classic winner as the
// lobby shows them ("leader", "recent_winner"). When chatty, it also sends a sticker now and then
// from the game page, as a person would: the chat button, then a sticker ("sticker_sent").
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "client/autoplay/PlayEvents.h"
#include "engine/core/Component.h"

namespace lottamo {

class ChatLiveEvents;
class EmojiReactions;
class MostWinnerHandler;
class RecentWinners;

class SocialWatch : public engine::Component {
 public:
  // A chatty client sends a sticker every 6 to 14 seconds of a game.
  static constexpr double kChatEveryFrom = 6;
  static constexpr double kChatEveryTo = 14;

  SocialWatch(PlayEvents events, bool chatty);
  void Update() override;

 private:
  template <typename T>
  struct Found {
    T* component = nullptr;
    std::weak_ptr<void> alive;
    T* get() const { return alive.expired() ? nullptr : component; }
  };
  template <typename T>
  T* find(Found<T>& found, const char* object);

  void watchChat();
  void watchLeaders();
  void chatNowAndThen();
  bool tap(const std::string& path);

  PlayEvents events_;
  bool chatty_;
  std::mt19937 random_{std::random_device{}()};
  Found<ChatLiveEvents> chat_;
  Found<EmojiReactions> reactions_;
  Found<MostWinnerHandler> toppers_;
  Found<RecentWinners> winners_;
  std::uint64_t stickersSeen_ = 0;
  std::uint64_t reactionsSeen_ = 0;
  std::string leader_;
  std::string recentWinner_;
  double nextChatAt_ = -1;
};

}  // namespace lottamo

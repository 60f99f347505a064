#pragma once
// Players together as a player meets them, for the tests of the chat, the winners and the
// toppers: the game page's script (a signed-in client on the production scenes) with the
// server's sticker, reaction, winner and ranking payloads, the paths of what shows them, and
// pictures answered as the server would. For tests only; it wires nothing.
#include <string>
#include <vector>

#include "client/chat/ChatLiveEvents.h"
#include "client/chat/EmojiProps.h"
#include "client/chat/EmojiReactions.h"
#include "client/chat/GameChatProps.h"
#include "client/chat/InGameChat.h"
#include "client/game/GamePageScript.h"
#include "engine/media/PictureEncoder.h"
#include "engine/ui/Animator.h"

namespace lottamo::socialtest {

using gametest::kDate;
using gametest::numbered;

inline constexpr const char* kPage = "MainCanvas/GamePage";
inline constexpr const char* kBubble = "MainCanvas/GamePage/ChatBubble";
inline constexpr const char* kLobbyChat = "MainCanvas/GameLobby/LobbyChat";
inline constexpr const char* kSocial = "MainCanvas/GameLobby/Social";
inline constexpr const char* kLobbyText = "gamelobby";

// A sticker as the server relays it.
inline Json sticker(int index, const std::string& name, const std::string& scheduleId = "12",
                    const std::string& date = kDate, const std::string& picture = "",
                    int gender = 0) {
  return Json{{"index", index},      {"gamedate", date}, {"scheduleid", scheduleId},
              {"imageurl", picture}, {"name", name},     {"gender", gender}};
}
inline Json lobbySticker(int index, const std::string& name) {
  return sticker(index, name, kLobbyText, kLobbyText);
}

// A reaction as the server relays it, sent by `name` to the target of a window.
inline Json reaction(int window, const std::string& target, const std::string& gameID,
                     int subWindow, int emojiIndex, const std::string& name = "Bob Stone",
                     const std::string& scheduleID = "") {
  return Json{{"playerPicUrl", target}, {"emojiIndex", emojiIndex}, {"windowIndex", window},
              {"name", name},           {"proPicUrl", ""},          {"gender", 1},
              {"gameID", gameID},       {"subWindow", subWindow},   {"scheduleID", scheduleID}};
}

// A recent winner as "WinnerData" lists one.
inline Json winner(const std::string& name, int campaign, const std::string& gamedate,
                   int bingos = 3, const std::string& picture = "", int gender = 0) {
  Json w{{"name", name}, {"gender", gender}, {"campaignid", campaign}};
  if (!picture.empty())
    w["profile_pic_url"] = picture;
  w["gamedate"] = gamedate;
  w["numberOfBingos"] = bingos;
  return w;
}

// A ranking entry.
inline Json topper(const std::string& name, int bingos, int rank, double money = 0,
                   const std::string& picture = "", int gender = 0) {
  Json e{{"name", name}, {"gender", gender}};
  if (!picture.empty())
    e["proPicUrl"] = picture;
  e["numberOfBingos"] = bingos;
  e["rank"] = rank;
  e["money"] = money;
  return e;
}

inline std::string pngBytes() {
  engine::Picture p{2, 2, std::vector<std::uint8_t>(16, 200)};
  auto bytes = engine::encodePng(p);
  return std::string(bytes.begin(), bytes.end());
}

class SocialScript : public gametest::GamePageScript {
 public:
  using GamePageScript::GamePageScript;

  ChatLiveEvents& chat() { return component<ChatLiveEvents>("socket"); }
  InGameChat& inGameChat() { return component<InGameChat>(kPage); }
  EmojiReactions& reactions() { return component<EmojiReactions>("MainCanvas"); }
  // The sticker the bubble shows now, 0 while it shows none.
  int bubbleSticker() {
    return inGameChat().showing() ? component<GameChatProps>(kBubble).shown().index : 0;
  }
  // The stickers the bubble starts to play within `seconds` from now, in order.
  std::vector<int> playedStickers(double seconds) {
    std::vector<int> played;
    auto& bubble = component<engine::Animator>(kBubble);
    bool was = false;
    double shownFor = 0;
    for (double t = 0; t < seconds; t += 0.05) {
      const bool now = inGameChat().showing();
      // One sticker may follow the last in the same frame: its showing starts over.
      if (now && (!was || bubble.timeInState() < shownFor))
        played.push_back(component<GameChatProps>(kBubble).shown().index);
      was = now;
      shownFor = now ? bubble.timeInState() : 0;
      advance(0.05);
    }
    return played;
  }

  // No sticker of the game on the page (game 12) waits.
  bool chatQueueEmpty() {
    auto* q = chat().queueOf("12" + std::string(kDate));
    return !q || q->empty();
  }

  // Answers every picture asked for so far, as the server would.
  void answerPictures(int status = 200) {
    for (std::size_t i = 0; i < http().requests().size(); ++i) {
      if (http().requests()[i].url.find("/pictures/") == std::string::npos || answered(i))
        continue;
      answered_.push_back(i);
      http().respondTo(i,
                       engine::HttpResponse::withStatus(status, status == 200 ? pngBytes() : "no"));
    }
    frame();
  }

  // The emits of one event, oldest first.
  std::vector<Json> emitted(const std::string& event) {
    std::vector<Json> found;
    for (auto& e : channel().emitted())
      if (e.name == event && e.payload)
        found.push_back(*e.payload);
    return found;
  }

  // The slots of a set that show a reaction now.
  static std::vector<const EmojiProps*> shownSlots(const std::vector<EmojiProps*>& set) {
    std::vector<const EmojiProps*> shown;
    for (auto* slot : set)
      if (slot->gameObject().activeInHierarchy())
        shown.push_back(slot);
    return shown;
  }

 private:
  bool answered(std::size_t i) const {
    for (auto a : answered_)
      if (a == i)
        return true;
    return false;
  }
  std::vector<std::size_t> answered_;
};

}  // namespace lottamo::socialtest

#pragma once
// The emoji reactions to a winner, on "MainCanvas": the player taps an emoji on the panel of a
// recent winner, a topper or a game's result, and every client looking at the same winner shows
// it in one of that panel's slots. The open panel is told by the session's reaction context
// (StaticVars: openedWinnerWindow, topperImageImageUrl, emojiChat_gameID, subWindow,
// URL_with_gameID, gameScheduleID), which the panels set before they open. A reaction to a
// recent classic winner also pops up over that winner's slot in the lobby.
//
// In the winner windows (0 to 2) a player reacts once per target per run: the click record
// remembers it, and is written only when the reaction was sent.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "client/records/Emoji.h"
#include "client/records/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class ChatLiveEvents;
class EmojiProps;
class ReactionStores;
class SoundManager;

class EmojiReactions : public engine::Component {
 public:
  static constexpr int kRecentWinnerSlots = 12;  // window 1
  static constexpr int kOtherWinnerSlots = 10;   // windows 0 and 2

  // Slot sets: window 1, window 2, window 0, the classic loss and win panels, the real-prize
  // loss and win panels.
  std::vector<EmojiProps*> EmojiProps_, EmojiProps_2, EmojiProps_3;
  std::vector<EmojiProps*> EmojiProps_4, EmojiProps_4_4, EmojiProps_5, EmojiProps_5_5;
  // The lobby's five recent classic winners: each one's pop-up and its key label.
  std::vector<engine::GameObject*> recentWinnerPops;
  std::vector<engine::Text*> recentWinnerPopKey;
  engine::Required<engine::GameObject> normalGameLossPanel{this, "normalGameLossPanel"};
  engine::Required<engine::GameObject> realGameLossPanel{this, "realGameLossPanel"};

  engine::Required<ChatLiveEvents> chatLiveEvents{this, "chatLiveEvents"};
  engine::Required<ReactionStores> reactionStores{this, "reactionStores"};
  engine::Required<SoundManager> soundManagerCs{this, "soundManagerCs"};

  // Targets already reacted to in this run.
  Json emojiClicks = Json::object();
  // The reaction received last, and how many came in this run.
  emoji emojiC;
  std::uint64_t reactionsReceived = 0;

  // The emoji buttons of windows 1, 0, 2, 3 and 4.
  void sendChat(int emojiIndex);
  void sendChatFromRealWindow(int emojiIndex);
  void sendChatFromTopperWindow(int emojiIndex);
  void sendChatFromNormalLoss(int emojiIndex);
  void sendChatFromRealLoss(int emojiIndex);

  void receiveEmojis(const Json& data);
  void displaySingleChat();
  void popInRecentGames();
  // Fills the open winner window's slots from its store.
  void bindEmojiData();
  void bindEmojiDataTopperpanel();

 private:
  // Sends once per target: nothing when `clickKey` is recorded; recorded once sent.
  void sendOnce(const std::string& clickKey, int emojiIndex, int window, int subWindow);
  void sendEvery(int emojiIndex, int window);
  std::vector<EmojiProps*>& slotsOf(int window);
  void fill(std::vector<EmojiProps*>& slots, const std::vector<emoji>& stored, int most);
  void show(EmojiProps& slot, const emoji& reaction);
  std::size_t draw(std::size_t n);

  std::mt19937 random_{std::random_device{}()};
};

}  // namespace lottamo

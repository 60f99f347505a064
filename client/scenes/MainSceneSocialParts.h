#pragma once
// The components of players together (chat, reactions, winners, toppers, online players), made by
// the social builders and wired among themselves and to the rest of the main scene. Internal to
// the scene builder.
#include <vector>

#include "client/scenes/MainSceneParts.h"
#include "engine/core/World.h"
#include "engine/media/Sprite.h"

namespace lottamo {
class ChatLiveEvents;
class EmojiReactions;
class EmojiProps;
class InGameChat;
class InLobbyChat;
class LeaderboardLiveEvents;
class MostWinnerHandler;
class OnlinePlayerList;
class OnlinePlayersLiveEvents;
class ReactionStores;
class RecentWinners;
class ShowNormalGameWinner;
class WeeklyCounter;
class WinnerViewers;
class YesterdayTopperAd;
}  // namespace lottamo

namespace lottamo::scene {

inline constexpr int kStickers = 12;
inline constexpr int kEmojis = 8;

struct SocialParts {
  ChatLiveEvents* chat = nullptr;
  ReactionStores* stores = nullptr;
  EmojiReactions* reactions = nullptr;
  InGameChat* inGameChat = nullptr;
  InLobbyChat* lobbyChat = nullptr;
  OnlinePlayersLiveEvents* onlineEvents = nullptr;
  OnlinePlayerList* onlineList = nullptr;
  LeaderboardLiveEvents* leaderboards = nullptr;
  RecentWinners* winners = nullptr;
  MostWinnerHandler* toppers = nullptr;
  WeeklyCounter* counter = nullptr;
  YesterdayTopperAd* yesterdayTopper = nullptr;
  ShowNormalGameWinner* winnerViewer = nullptr;
  WinnerViewers* viewers = nullptr;
};

// The sticker and emoji sets, 1-based on the wire, element n - 1 here.
std::vector<engine::Sprite> stickerSprites();
std::vector<engine::Sprite> emojiSprites();

// The live-channel parts on "socket" and the reaction controller on "MainCanvas".
void buildSocialServices(engine::World& world, MainSceneParts& parts, SocialParts& social);
// The lobby's column of winners and today's leader, its chat and the full real-prize list.
void buildSocialLobby(engine::World& world, MainSceneParts& parts, SocialParts& social);
// The game page's stickers, speech bubble and online players; the result panels' reactions.
void buildSocialGame(engine::World& world, MainSceneParts& parts, SocialParts& social);
// The toppers window and yesterday's topper.
void buildSocialWindows(engine::World& world, MainSceneParts& parts, SocialParts& social);
// The three winner viewers' panels, over every window they open from.
void buildSocialViewers(engine::World& world, MainSceneParts& parts, SocialParts& social);

// Everything above, in order, then wired; after the game page is built.
void buildSocial(engine::World& world, MainSceneParts& parts);
// Puts the lobby chat over whatever the lobby gained after it was built; called last.
void raiseLobbyChat(MainSceneParts& parts);

}  // namespace lottamo::scene

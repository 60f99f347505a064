/*
 * Builds the scene's social features in passes: services on the socket's object first, then the
 * game page, the windows, the lobby and the viewers, and last the links between them. SocialParts
 * carries pointers from one pass to the next. It lives only as long as buildSocial runs, so a
 * pointer needed later must be stored in a component. The sprite lists are shared by the bubble
 * and the chat rows, among others.
 */
#include "client/chat/ChatLiveEvents.h"
#include "client/chat/EmojiReactions.h"
#include "client/chat/ReactionStores.h"
#include "client/game/GameResultPanels.h"
#include "client/game/NumberOfBingos.h"
#include "client/game/ShowNormalGameWinner.h"
#include "client/lobby/LeaderboardLiveEvents.h"
#include "client/lobby/LobbyScreenPlaceHolderAnimation.h"
#include "client/lobby/OnlinePlayersLiveEvents.h"
#include "client/lobby/RecentWinners.h"
#include "client/media/PersistentData.h"
#include "client/net/SocketHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/scenes/MainSceneSocialParts.h"

namespace lottamo::scene {

// Asset numbers start at 1 and the list at 0, so "sticker_1" is at index 0 and "sticker_5" at
// index 4.
std::vector<engine::Sprite> stickerSprites() {
  std::vector<engine::Sprite> sprites;
  for (int n = 1; n <= kStickers; ++n)
    sprites.push_back(engine::Sprite::ofAsset("sticker_" + std::to_string(n)));
  return sprites;
}

// The same offset as for stickers: "emoji_n" is at index n - 1.
std::vector<engine::Sprite> emojiSprites() {
  std::vector<engine::Sprite> sprites;
  for (int n = 1; n <= kEmojis; ++n)
    sprites.push_back(engine::Sprite::ofAsset("emoji_" + std::to_string(n)));
  return sprites;
}

// Runs before the other passes, which bind to the chat, reactions and leaderboards made here. The
// socket, canvas, sounds, saved data and game panel must already be in parts.
void buildSocialServices(engine::World& /*world*/, MainSceneParts& parts, SocialParts& social) {
  auto& socket = parts.socket->gameObject();
  social.stores = &socket.addComponent<ReactionStores>();
  social.stores->PersistentDataCS = parts.persistentData;
  social.chat = &socket.addComponent<ChatLiveEvents>();
  social.chat->socketHandler = parts.socket;
  social.chat->reactionStores = social.stores;
  social.onlineEvents = &socket.addComponent<OnlinePlayersLiveEvents>();
  social.onlineEvents->socketHandler = parts.socket;
  social.leaderboards = &socket.addComponent<LeaderboardLiveEvents>();
  social.leaderboards->socketHandler = parts.socket;
  social.leaderboards->GameScenePage = parts.panels->gamePanel;
  social.leaderboards->numberOfBingos = parts.canvas->getComponent<NumberOfBingos>();
  // Writes through the pointer fetched just above, so NumberOfBingos must already be on the
  // canvas.
  social.leaderboards->numberOfBingos->socketHandler = parts.socket;

  social.reactions = &parts.canvas->addComponent<EmojiReactions>();
  social.reactions->chatLiveEvents = social.chat;
  social.reactions->reactionStores = social.stores;
  social.reactions->soundManagerCs = parts.sounds;
  // Chat and reactions refer to each other; this half has to wait until the reactions exist.
  social.chat->emojiReactions = social.reactions;
}

namespace {

// Gives the services the views they update. It must come last, since the views are made by the
// passes in between: inGameChat by the game page's, lobbyChat and winners by the lobby's.
void wireSocial(MainSceneParts& parts, SocialParts& social) {
  social.chat->inGameChat = social.inGameChat;
  social.chat->inLobbyChat = social.lobbyChat;
  social.onlineEvents->onlinePlayerList = social.onlineList;
  social.leaderboards->mostWinnerHandler = social.toppers;
  social.leaderboards->recentWinners = social.winners;
  social.leaderboards->weeklyCounter = social.counter;
  auto* results = parts.canvas->getComponent<GameResultPanels>();
  social.reactions->normalGameLossPanel = results->normalGameLossPanel;
  social.reactions->realGameLossPanel = results->realGameLossPanel;
  parts.placeholders->yesterdayTopper = social.yesterdayTopper;
  // The viewer shows the picture of the slot chosen; its five pictures mirror the slots'.
  for (auto* picture : social.winnerViewer->profileImage)
    social.winners->normalWinners.push_back(picture->getComponent<engine::Image>());
}

}  // namespace

// The order of the passes matters. buildSocialLobby, for one, dereferences winnerViewer, toppers
// and counter, so these must be set in SocialParts before it runs.
void buildSocial(engine::World& world, MainSceneParts& parts) {
  SocialParts social;
  buildSocialServices(world, parts, social);
  buildSocialGame(world, parts, social);
  buildSocialWindows(world, parts, social);
  buildSocialLobby(world, parts, social);
  buildSocialViewers(world, parts, social);
  wireSocial(parts, social);
}

// Puts the chat last among the lobby window's children so it draws over them; anything added
// afterwards would cover it again. Without a chat it does nothing.
void raiseLobbyChat(MainSceneParts& parts) {
  if (auto* chat = parts.lobbyWindow->findChild("LobbyChat"))
    chat->SetAsLastSibling();
}

}  // namespace lottamo::scene

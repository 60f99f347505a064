#pragma once
// The client's knowledge of the day's games, on the "socket" object beside the SocketHandler:
// the upcoming classic and real-prize lists (as records and as the JSON text that is cached on
// the device), the running games, the next-game timers that drop each game when it starts, the
// player counts, the server time offset, and the display list of each tile row. Everything comes
// from the live channel; nothing here talks to the REST service or draws a tile.
//
// It registers its live handlers ("CompleteGames", "WorkingGames", "PlayersCount",
// "onlineplayers") when it wakes; the scene makes it the channel's schedule.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/lobby/GameListSink.h"
#include "client/lobby/PlayerCountListener.h"
#include "client/net/GameScheduleHooks.h"
#include "client/records/BingoGame.h"
#include "client/records/JsonRead.h"
#include "client/panels/RunningGamesWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class SocketHandler;

class GameSchedule : public engine::Component, public GameScheduleHooks {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Cache, timers and displays, as the live channel drives them.
  void initializeGamesCache() override;
  void saveGamesCache() override;
  // Stop the list's timer and start one for its first game; an empty list gets none.
  void startNextGameNormal() override;
  void startNextGameRealprize() override;
  // Kind 0 or 1; any other kind does nothing.
  void refreshGamesImproved(int gameType) override;

  // Live handlers.
  void CompleteGames(const JsonView& payload);
  void OnGoingGames(const JsonView& payload);
  void PlayersCountImproved(const JsonView& payload);
  void OnlinePlayers(const JsonView& payload);

  // Put an upcoming list in force: an empty one asks the server for the lists again; otherwise
  // its timer restarts and its row is shown. The running list argument is not used.
  void placeNormalGamesCacheImproved(const std::vector<BingoGame>& gameListOngoing,
                                     const std::vector<BingoGame>& upcomingGames);
  void placeRealprizeGamesCacheImproved(const std::vector<BingoGame>& gameListOngoing,
                                        const std::vector<BingoGame>& upcomingGames);
  void startNextGameNormal(const BingoGame& firstIndexGame);
  void startNextGameRealprize(const BingoGame& firstIndexGame);

  // Player counts. Lookups search only the first ten games of a list.
  void updatePlayersCountGamesImproved(const JsonView& payload);
  void updatePlayerCountCacheImproved(const std::string& key, const JsonView& playerCount);
  bool updatePlayerCountNormalGamesImproved(const std::string& scheduleid,
                                            const std::string& gamedateutc,
                                            std::int32_t playerCount);
  bool updatePlayerCountRealprizeGamesImproved(const std::string& scheduleid,
                                               const std::string& gamedateutc,
                                               std::int32_t playerCount);
  // Tickets the player holds for a game, from "purchasedData"; 0 when none are stored.
  std::int32_t getSavedTicketCount(const std::string& scheduleIdLocal,
                                   const std::string& gamedateLocal,
                                   const std::string& gameTimeLocal) const;

  void makeOngoingGamesList(std::vector<BingoGame> onGoingGamesList);
  std::vector<BingoGame> makeCompleteGamesListImproved(
      const std::vector<BingoGame>& normalGamesList, int gameType) const;
  // Back from the game page: both lists in force again.
  void resetGamesWhenGameOver();

  // Upcoming games in start order, and the same games as JSON array texts.
  std::vector<BingoGame> normalGamesGlobal;
  std::vector<BingoGame> realprizeGamesGlobal;
  std::string normalGamesString;
  std::string realprizeGamesString;
  std::string cacheId;
  std::optional<std::uint64_t> nextGameEnumeratorNormal;
  std::optional<std::uint64_t> nextGameEnumeratorRealprize;
  std::string playersCountGlobal;
  Json playerCountNode;  // null until a "PlayersCount" arrives
  std::vector<BingoGame> onGoingBingoGameList;
  int serviceCallCounter = 0;

  // Collaborators, set by the scene. The diagnostic count of full lists is a lobby text no scene
  // shows.
  engine::Optional<engine::Text> debugText{this, "debugText"};
  engine::Required<GameListSink> lobby{this, "lobby"};
  engine::Required<SocketHandler> socketHandler{this, "socketHandler"};
  // The game page hears of every running list, to end a game the server no longer runs.
  engine::Required<RunningGamesWatch> runningGamesWatch{this, "runningGamesWatch"};
  engine::Required<PlayerCountListener> TicketPurchaseControllerCs{this,
                                                                   "TicketPurchaseControllerCs"};

 private:
  engine::Task<> nextGameTimer(BingoGame firstIndexGame);
  void restartTimer(std::int32_t gameType);
  std::vector<BingoGame>& upcoming(std::int32_t gameType);
  std::string& upcomingText(std::int32_t gameType);
  std::optional<std::uint64_t>& timerHandle(std::int32_t gameType);
  void putInForce(std::int32_t gameType);
  void askForLists();
  void showDisplayList(std::int32_t gameType);
  void handOnCount(const std::string& key, const std::string& count);
  double timeDifference() const;
  // Runs one payload's handling; a payload that cannot be read leaves the lists as they were.
  void guarded(const char* what, const std::function<void()>& handling);

  // Set once the stored cache was read or lists arrived; before that a save would wipe the cache.
  bool scheduleKnown_ = false;
};

}  // namespace lottamo

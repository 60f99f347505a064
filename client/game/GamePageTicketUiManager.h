#pragma once
// The game page of one started game: on entry it resets the page, shows the winning pattern
// (or rotates the thirteen classic lines), lays the owned tickets out as up to four cards — the
// stored ones at once, then any the service adds —, restores the daubs made before leaving and
// replays the calls so far. It also runs the pre-start countdown and the daub-assist highlight.
// Lives on "MainCanvas".
//
// Entry point for the lobby tiles and the ticket page: switch panels with
// GamePanelManagement::startOnGoingGame(), then call initializeTicketsForGamePage(game). The
// tiles find it as the GamePageOpener under "MainCanvas".
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/panels/PageOpeners.h"
#include "client/records/BingoGame.h"
#include "client/records/BingoTicket.h"
#include "client/records/RandomCall.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace lottamo {

class BingoBallUiManager;
class GamePanelManagement;
class GameTicketProps;
class LocalTicketSaver;
class RecentBingoCallTable;
class ResetGamePageAnimations;
class GameLiveEvents;
class GlobalImageHandler;
class InGameChat;
class OnlinePlayersFeed;
class WebService;

class GamePageTicketUiManager : public engine::Component, public GamePageOpener {
 public:
  static constexpr double kTicketRetrySeconds = 1;
  // Daubs reach the device's store at most this long after they are made, in one write.
  static constexpr double kDaubBatchSeconds = 1;

  GamePageTicketUiManager();

  // Enters the game page for a game (after the panel switch to the game page).
  void initializeTicketsForGamePage(const BingoGame& bingoGame) override;

  // The owned tickets of a game kept on the device, in stored order.
  std::vector<BingoTicket> ticketsFromLocalStorage(const BingoGame& bingoGameLocal) const;
  void retrieveTickets(const BingoGame& bingoGame);
  engine::Task<> updateTicketsInGamePage(std::string game_key, std::vector<BingoTicket> tickets,
                                         int previousTicketCount);
  // Appends to `first` the owned tickets of `second` whose id `first` lacks; returns `first`.
  static std::vector<BingoTicket> dltDuplicateTicket(std::vector<BingoTicket> first,
                                                     const std::vector<BingoTicket>& second);

  void gamePatternBinding(std::int32_t pattern);
  void setPatternINGamePage(std::int32_t pattern);
  void setPatternINGamePageForClassic(std::int32_t pattern);
  engine::Task<> classicBingoGamePatternAnimation(std::int32_t pattern);
  void setNumberOfPlayer(std::int32_t count);
  void setSponsorImageInTicketPanel(const BingoGame& game, std::int32_t gameType);
  std::string getSponsorUrl(const BingoGame& game) const;
  void call_difference_time();
  // Seconds from `time_2` to `time_1`, fractions kept.
  using PreciseTime = std::chrono::local_time<std::chrono::duration<double>>;
  static double difference_time(PreciseTime time_1, PreciseTime time_2);

  // A card of the page was daubed: the page's daubs are written to the device's store soon.
  void daubMade();
  void saveDaubs();

  // Matching and daub assist.
  void setMatchingPattern(std::int32_t pattern, int ticketIndex);
  void setMatchingPatternClassicBingo(std::int32_t pattern, int ticketIndex);
  void searchOnGameTicketsInGamePage(const std::string& value);

  // Queries for tests and the autoplayer.
  const BingoGame& currentGame() const { return thisGame; }
  int filledCards() const { return numberOfTickets; }

  BingoGame thisGame;
  std::int32_t game_pattern = 0;
  std::string schedule_id;
  std::string game_date;
  std::vector<BingoTicket> Tickets;
  std::vector<GameTicketProps*> gameTickets;
  std::vector<GameTicketProps*> gameTicketArray;
  int ticketID = 0;
  engine::Required<engine::GameObject> GameTicketContainer_gamePage{this,
                                                                    "GameTicketContainer_gamePage"};
  engine::Required<engine::ScrollRect> Ticket_scrollView{this, "Ticket_scrollView"};
  int numberOfTickets = 0;
  engine::Required<engine::Text> numberOfPlayers{this, "numberOfPlayers"};
  std::vector<engine::GameObject*> gamePagePattern;
  std::vector<engine::GameObject*> gamePagePatternClassicGames;
  std::vector<std::int32_t> classicPatterns;
  std::uint64_t classicAnimation = 0;
  bool isClassicAnimationRunning = false;
  engine::Required<engine::GameObject> noTicketPurchasedObject{this, "noTicketPurchasedObject"};
  engine::Required<engine::GameObject> ticketLoading{this, "ticketLoading"};
  engine::Required<engine::GameObject> countDown{this, "countDown"};
  engine::Required<engine::Text> countDownText{this, "countDownText"};
  engine::Required<engine::Animator> patternZoom{this, "patternZoom"};
  engine::Required<engine::GameObject> patternTransparentBG{this, "patternTransparentBG"};
  // How long the pattern zooms in at the start of a game, with the page dimmed behind it.
  static constexpr double kPatternZoomSeconds = 2.0;
  static constexpr const char* kEndPatternZoom = "endPatternZoom";
  std::map<std::string, std::string> recentGameId_keeper;
  int CurrentBingoCallsCounter = 0;
  engine::Required<engine::GameObject> znqAdObject{this, "znqAdObject"};
  engine::Required<engine::GameObject> sponsorImageObject{this, "sponsorImageObject"};
  engine::Required<engine::Image> sponsorImage{this, "sponsorImage"};

  // Collaborators, wired by the scene.
  engine::Required<GamePanelManagement> GamePanelManagementCs{this, "GamePanelManagementCs"};
  engine::Required<BingoBallUiManager> BingoBallUiManagerCs{this, "BingoBallUiManagerCs"};
  engine::Required<RecentBingoCallTable> RecentBingoCallTableCs{this, "RecentBingoCallTableCs"};
  engine::Required<ResetGamePageAnimations> ResetGamePageAnimationsCs{this,
                                                                      "ResetGamePageAnimationsCs"};
  engine::Required<GameLiveEvents> liveEvents{this, "liveEvents"};
  engine::Required<WebService> webServiceCS{this, "webServiceCS"};
  engine::Required<GlobalImageHandler> GlobalImageHandlerCS{this, "GlobalImageHandlerCS"};
  engine::Required<LocalTicketSaver> ticketSaver{this, "ticketSaver"};
  // Told of each game opened: its players' cards and its waiting stickers.
  engine::Required<OnlinePlayersFeed> onlinePlayers{this, "onlinePlayers"};
  engine::Required<InGameChat> inGameChat{this, "inGameChat"};

 private:
  std::string gameId() const;
  std::string storeKey() const;
  // Restores saved daubs on the cards of `Tickets` on entry.
  void restoreDaubs();
  // Restores saved daubs on cards from `from` on, after fetched tickets were added.
  void restoreFetchedDaubs(int from);
  // Restores the daubs kept on the device (a process started again mid-game) on cards from `from`
  // on, by their ticket ids; other cards start from the free centre.
  void restoreStoredDaubs(int from);
  void onTicketsAnswer(const std::string& result);
  // The latest call state received for the game on the page, or null.
  const RandomCall* storedCalls() const;
  void replayCalls();
  void highlightProcessedCalls(GameTicketProps& card);
  void stopClassicRotation();
  static void showMask(const std::vector<engine::GameObject*>& cells, std::int32_t mask);
};

}  // namespace lottamo

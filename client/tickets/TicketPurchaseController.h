#pragma once
// The ticket page's controller, on "TicketController": it opens the page for an upcoming game
// (the tickets the service deals this player, or the four stored ones once all are owned), keeps
// the selection, buys it in one request and handles every answer, runs the page's countdown and
// hands the player over to the game page ten seconds before the start, and keeps the page's
// player count live. It is also the only writer of the tickets kept on the device: a purchase is
// written down before it is sent, and one whose answer never came (the process killed, the reply
// lost) is settled with the service's word on what this player owns.
//
// Lobby tiles reach it as their TicketPageOpener, the schedule as its PlayerCountListener, the
// game page as its LocalTicketSaver and the lobby, once signed in, as its PurchaseReconciler.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "client/game/LocalTicketSaver.h"
#include "client/lobby/PlayerCountListener.h"
#include "client/lobby/PurchaseReconciler.h"
#include "client/lobby/RemainingTime.h"
#include "client/panels/BalanceRefresher.h"
#include "client/panels/PageOpeners.h"
#include "client/records/BingoGame.h"
#include "client/records/BingoTicket.h"
#include "client/tickets/LocalTicketStore.h"
#include "client/tickets/TicketToaster.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class Adverts;
class GamePanelManagement;
class NumberOfTicketsPurchasedUIManager;
class TicketPageUiManager;
class WebService;

class TicketPurchaseController : public engine::Component,
                                 public TicketPageOpener,
                                 public PlayerCountListener,
                                 public LocalTicketSaver,
                                 public PurchaseReconciler {
 public:
  // Between two tickets requests that dealt nothing.
  static constexpr double kRetrySeconds = 1.0;
  // Between two attempts to settle an unanswered purchase, and how many before the next start.
  static constexpr double kReconcileRetrySeconds = 5.0;
  static constexpr int kReconcileAttempts = 12;

  TicketPurchaseController();

  void initializeTicketsPage(const BingoGame& bingoGame, std::int32_t playerCount) override;
  void buyButtonOnClick();
  void retrieveTickets(const BingoGame& bingoGame);
  void get_difference_time();
  // The countdown text for a local start; in the last ten seconds it also closes the page.
  std::string displayTimerInTicket(PreciseLocalTime gameStartTime);
  void cancelTicketPageCounter();
  void initPlayerCount(std::int32_t count);
  void setPlayerCountFromSocket(const std::string& key, const std::string& playercount) override;
  // 0 (false) shows the skippable sign-in window, anything else the unskippable one.
  void signInForRealGames(bool type) override;
  void noCoinAlert();
  void onLimitReach();
  void onInternalError();
  // The page's close button.
  void closeTicketPage();
  void closeSignInWindow();

  // The local ticket store.
  void saveTicketsLocally(const std::vector<std::int32_t>& ticketIdsLocal,
                          const std::vector<BingoTicket>& bingoTicketsLocal,
                          const BingoGame& bingoGameLocal);
  void saveTicketsLocally(const BingoGame& bingoGameLocal,
                          const std::vector<BingoTicket>& bingoTicketsLocal,
                          bool loadingCompleted) override;
  void saveLoadingCompletedGames(const std::string& key);
  void setPurchasedData(const std::string& scheduleIdLocal, const std::string& gamedateLocal,
                        const std::string& timeLocal, std::int32_t ticketCountLocal);
  void deleteSavedTickets();
  void deleteSavedTicketCount();
  void deleteLoadingCompletedGames();
  LocalTicketStore ticketStore() const;
  // Asks the service about every purchase still written down as unanswered.
  void reconcilePurchases() override;
  bool reconciling() const { return !reconciling_.empty(); }

  // Queries for tests and the autoplayer.
  bool pageOpen() const { return pageOpen_; }
  bool purchaseInFlight() const { return purchaseInFlight_; }
  // The word of the last purchase answer ("success", "insufficient balance", "limitReach",
  // "parameterMissing"); empty before the first.
  const std::string& lastPurchaseResult() const { return lastPurchaseResult_; }

  BingoGame selectedBingoGame;
  std::vector<BingoTicket> selectedTickets;
  std::int32_t dynamicPlayerCount = 0;
  // The coin balance the page would leave after the current selection.
  std::int32_t balanceCoins = 0;

  // Scene references.
  engine::Required<engine::GameObject> buyButton{this, "buyButton"};
  engine::Required<engine::GameObject> closeButton{this, "closeButton"};
  // The page's notices; each takes itself down after a few seconds.
  engine::Required<TicketToaster> noTicketToaster{this, "noTicketToaster"};
  engine::Required<TicketToaster> noCoinsAlert{this, "noCoinsAlert"};
  engine::Required<TicketToaster> ticketTimeLimitToaster{this, "ticketTimeLimitToaster"};
  engine::Required<TicketToaster> onInternalErrorToaster{this, "onInternalErrorToaster"};
  engine::Required<engine::GameObject> mustSignInWindow{this, "mustSignInWindow"};
  engine::Required<engine::GameObject> mustSignInWindowUnskippable{this,
                                                                   "mustSignInWindowUnskippable"};
  engine::Required<engine::GameObject> TicketPurchasePanel{this, "TicketPurchasePanel"};
  engine::Required<engine::Text> currentUserCoins{this, "currentUserCoins"};
  engine::Required<engine::Text> currentCoinCount{this, "currentCoinCount"};
  engine::Required<engine::Text> ticketPageCoinText{this, "ticketPageCoinText"};

  // Collaborators, wired by the scene.
  engine::Required<TicketPageUiManager> TicketPageUiManagerCs{this, "TicketPageUiManagerCs"};
  engine::Required<GamePanelManagement> GamePanelManagementCs{this, "GamePanelManagementCs"};
  engine::Required<GamePageOpener> GamePageTicketUiManagerCs{this, "GamePageTicketUiManagerCs"};
  engine::Required<WebService> webServiceCS{this, "webServiceCS"};
  engine::Required<Adverts> AdManagementCs{this, "AdManagementCs"};
  engine::Required<NumberOfTicketsPurchasedUIManager> NumberOfTicketsPurchasedUIManagerCs{
      this, "NumberOfTicketsPurchasedUIManagerCs"};
  engine::Required<BalanceRefresher> balanceRefresherCs{this, "balanceRefresherCs"};

 private:
  // Asks until the service deals at least one ticket, while this page is still the open one.
  engine::Task<> fetchTickets(BingoGame game, std::uint64_t page);
  engine::Task<> purchase(BingoGame game, std::string body);
  void onPurchaseAnswer(const BingoGame& game, const std::string& answer);
  void onPurchaseSuccess(const BingoGame& game, const std::string& answer,
                         const std::string& coins);
  // Settles one unanswered purchase by its game key; it stays written down while the service
  // cannot be reached.
  void reconcileOne(const std::string& key);
  engine::Task<> reconcile(std::string key);
  void settlePurchase(const std::string& key, const BingoGame& game,
                      const std::vector<BingoTicket>& dealt);
  void ticketLoader(const char* status);
  void setCoinLabels(const std::string& coins);

  bool pageOpen_ = false;
  bool purchaseInFlight_ = false;
  std::uint64_t page_ = 0;
  std::uint64_t purchasesSent_ = 0;
  std::string purchaseKey_;            // the game key of the purchase in flight
  std::set<std::string> reconciling_;  // game keys being settled
  std::string lastPurchaseResult_;
};

}  // namespace lottamo

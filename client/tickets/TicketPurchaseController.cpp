#include "client/tickets/TicketPurchaseController.h"

#include "client/lobby/ScheduleKeys.h"
#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"
#include "client/tickets/TicketPageCountdown.h"
#include "client/tickets/TicketPageUiManager.h"
#include "client/tickets/TicketParser.h"
#include "client/tickets/TicketToaster.h"
#include "engine/core/World.h"

namespace lottamo {

namespace {

constexpr const char* kCountdown = "get_difference_time";

void setShown(engine::GameObject* object, bool shown) {
  if (object)
    object->SetActive(shown);
}

}  // namespace

TicketPurchaseController::TicketPurchaseController() {
  registerMethod(kCountdown, [this] { get_difference_time(); });
  registerMethod("buyButtonOnClick", [this] { buyButtonOnClick(); });
  registerMethod("closeTicketPage", [this] { closeTicketPage(); });
  registerMethod("closeSignInWindow", [this] { closeSignInWindow(); });
}

void TicketPurchaseController::Start() {
  if (GamePageTicketUiManagerCs != nullptr)
    return;
  if (auto* canvas = world().findAny("MainCanvas"))
    GamePageTicketUiManagerCs = canvas->getComponentInChildren<GamePageOpener>(true);
}

void TicketPurchaseController::initializeTicketsPage(const BingoGame& bingoGame,
                                                     std::int32_t playerCount) {
  auto& vars = context(*this).vars;
  vars.numberOfTicketsPurchased = 0;
  vars.numberOfTicketsSelected = 0;
  vars.ticketPrice = bingoGame.ticket_cost;
  selectedTickets.clear();
  ++page_;
  pageOpen_ = true;

  // The first step runs in the next frame, once the page below knows its game.
  CancelInvoke(kCountdown);
  InvokeRepeating(kCountdown, 0, 1);

  selectedBingoGame = bingoGame;
  initPlayerCount(playerCount);

  const LocalTicketStore store = ticketStore();
  if (store.isLoadingCompleted(bingoGame)) {
    ticketLoader(GamePanelManagement::kOff);
    if (TicketPageUiManagerCs)
      TicketPageUiManagerCs->updateTickets(store.ticketsFromLocalStorage(bingoGame), bingoGame,
                                           bingoGame.pattern);
  } else {
    retrieveTickets(bingoGame);
  }

  if (currentCoinCount && ticketPageCoinText)
    ticketPageCoinText->text = currentCoinCount->text;
}

void TicketPurchaseController::retrieveTickets(const BingoGame& bingoGame) {
  if (webServiceCS == nullptr) {
    context(*this).log->error("ticket page: no REST client on \"WebServices\"");
    return;
  }
  StartCoroutine(fetchTickets(bingoGame, page_));
}

engine::Task<> TicketPurchaseController::fetchTickets(BingoGame game, std::uint64_t page) {
  // Without a pause a game the service no longer deals would be asked for in every frame, and a
  // closed page would go on asking for good.
  while (page == page_ && pageOpen_) {
    std::string answer;
    co_await webServiceCS->executeWebservice(
        webServiceCS->services().GET_TICKETS, game.schedule_id, game.date_string,
        [&answer](const std::string& result) { answer = result; });
    if (page != page_ || !pageOpen_)
      co_return;
    auto tickets = ResultParser::parseTickets(answer);
    if (!tickets.empty()) {
      if (TicketPageUiManagerCs)
        TicketPageUiManagerCs->updateTickets(tickets, game, game.pattern);
      co_return;
    }
    context(*this).log->debug("ticket page: no tickets dealt for game " + tileKey(game) +
                              ", asking again");
    co_await engine::WaitForSeconds{kRetrySeconds};
  }
}

void TicketPurchaseController::get_difference_time() {
  const auto text = displayTimerInTicket(startByDeviceClock(selectedBingoGame, 0));
  if (TicketPageUiManagerCs)
    TicketPageUiManagerCs->countDownTimer(text);
}

std::string TicketPurchaseController::displayTimerInTicket(PreciseLocalTime gameStartTime) {
  auto& ctx = context(*this);
  // Measured by the device's clock against the start corrected by the server time offset, as
  // every countdown to a game's start is.
  const auto start = gameStartTime + std::chrono::duration<double>(ctx.vars.timeDifference);
  const double left = (start - preciseLocalNow(*ctx.clock)).count();
  if (auto text = ticketPageCountdown(left))
    return *text;

  if (dynamicPlayerCount > 0) {
    if (GamePanelManagementCs)
      GamePanelManagementCs->startOnGoingGame();
    if (GamePageTicketUiManagerCs)
      GamePageTicketUiManagerCs->initializeTicketsForGamePage(selectedBingoGame);
    else
      ctx.log->info("ticket page: no game page to take the player into game " +
                    tileKey(selectedBingoGame));
  }
  cancelTicketPageCounter();
  setShown(TicketPurchasePanel, false);
  return "00:00:00";
}

void TicketPurchaseController::cancelTicketPageCounter() {
  CancelInvoke(kCountdown);
  // A page closed while its tickets were still being asked for leaves no loader behind.
  if (pageOpen_)
    ticketLoader(GamePanelManagement::kOff);
  pageOpen_ = false;
  if (GamePanelManagementCs)
    GamePanelManagementCs->closeTicketPanel();
}

void TicketPurchaseController::closeTicketPage() {
  cancelTicketPageCounter();
}

void TicketPurchaseController::initPlayerCount(std::int32_t count) {
  if (count != 0) {
    selectedBingoGame.no_of_players = count;
    dynamicPlayerCount = count;
  } else {
    dynamicPlayerCount = selectedBingoGame.no_of_players;
  }
  if (TicketPageUiManagerCs)
    TicketPageUiManagerCs->setPlayerCountInTicketPurchasePanel(
        std::to_string(selectedBingoGame.no_of_players));
}

void TicketPurchaseController::setPlayerCountFromSocket(const std::string& key,
                                                        const std::string& playercount) {
  if (textparse::trim(key) !=
      countKey(selectedBingoGame.schedule_id, selectedBingoGame.date_string))
    return;
  if (TicketPageUiManagerCs)
    TicketPageUiManagerCs->setPlayerCountInTicketPurchasePanel(playercount);
  const auto count = textparse::toInt32(playercount);
  if (!count)
    return;
  selectedBingoGame.no_of_players = *count;
  dynamicPlayerCount = *count;
}

void TicketPurchaseController::signInForRealGames(bool type) {
  setShown(type ? mustSignInWindowUnskippable : mustSignInWindow, true);
}

void TicketPurchaseController::closeSignInWindow() {
  setShown(mustSignInWindow, false);
}

void TicketPurchaseController::noCoinAlert() {
  showToaster(noCoinsAlert);
}

void TicketPurchaseController::onLimitReach() {
  showToaster(ticketTimeLimitToaster);
}

void TicketPurchaseController::onInternalError() {
  showToaster(onInternalErrorToaster);
}

void TicketPurchaseController::showToaster(engine::GameObject* toaster) {
  if (toaster == nullptr)
    return;
  if (auto* timed = toaster->getComponent<TicketToaster>())
    timed->show();
  else
    toaster->SetActive(true);
}

void TicketPurchaseController::ticketLoader(const char* status) {
  if (GamePanelManagementCs)
    GamePanelManagementCs->ticketLoading(status);
}

void TicketPurchaseController::setCoinLabels(const std::string& coins) {
  if (currentUserCoins)
    currentUserCoins->text = coins;
  if (ticketPageCoinText)
    ticketPageCoinText->text = coins;
}

}  // namespace lottamo

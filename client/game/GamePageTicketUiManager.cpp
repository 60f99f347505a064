/*
 * Fills the game page for one game and keeps its cards in step with stored tickets, calls and
 * daubs. initializeTicketsForGamePage is the way in: it writes pending daubs, publishes the new
 * game to the session, resets the page, shows the locally stored tickets and, where some may still
 * be missing, asks the service. Stored and fetched tickets both pass through
 * updateTicketsInGamePage, which fills the cards and replays the calls. The methods share Tickets
 * and the current game's fields, and entry i of Tickets belongs to card i of gameTickets.
 */
#include "client/game/GamePageTicketUiManager.h"

#include "client/chat/InGameChat.h"
#include "client/game/BingoBallUiManager.h"
#include "client/game/ClassicPatterns.h"
#include "client/game/DaubStore.h"
#include "client/game/GameLiveEvents.h"
#include "client/game/GameTicketProps.h"
#include "client/game/LocalTicketSaver.h"
#include "client/game/OnlinePlayersFeed.h"
#include "client/game/RecentBingoCallTable.h"
#include "client/game/ResetGamePageAnimations.h"
#include "client/media/GlobalImageHandler.h"
#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/ParseFailure.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

constexpr int kCards = 4;
// One constant for registering, starting, testing and cancelling the call, since the engine finds
// it by name and the names have to agree.
constexpr const char* kSaveDaubs = "saveDaubs";
// Compared with whole seconds, so the countdown is visible from just under 16 seconds before the
// start.
constexpr double kCountdownVisibleSeconds = 15;

// Text that parses to something other than an object gives an empty object, so callers can look up
// keys without testing the type first.
Json parseObject(const std::string& text) {
  auto json = jsonread::parse(text);
  return json.is_object() ? json : Json::object();
}

// The dealt tickets of a tickets answer; an answer that is not a list of tickets gives none.
std::vector<BingoTicket> dealtTickets(const std::string& result) {
  std::vector<BingoTicket> tickets;
  auto json = jsonread::parse(result);
  if (!json.is_array())
    return tickets;
  for (auto& element : json) {
    try {
      tickets.emplace_back(element);
    } catch (const ParseFailure&) {
      // A malformed ticket is skipped; the others still count.
    }
  }
  return tickets;
}

}  // namespace

// Delayed and repeated calls are started by name, so each such method is registered here before
// anything can invoke it.
GamePageTicketUiManager::GamePageTicketUiManager() {
  registerMethod("call_difference_time", [this] { call_difference_time(); });
  registerMethod(kSaveDaubs, [this] { saveDaubs(); });
  // The page is dimmed only while the pattern zooms in.
  registerMethod(kEndPatternZoom, [this] { patternTransparentBG->SetActive(false); });
}

std::string GamePageTicketUiManager::gameId() const {
  // The key for calls, daubs and the zoom record. Schedule and date are joined with nothing
  // between them: "12" and "2024-05-01" give "122024-05-01". It leaves out the time, unlike
  // storeKey(), so the two are not interchangeable.
  return schedule_id + game_date;
}

std::string GamePageTicketUiManager::storeKey() const {
  // The key for stored tickets and for the mark of completed loading. ticketsFromLocalStorage
  // builds the same form from its argument, so a change here must be made there too.
  return thisGame.schedule_id + "#" + thisGame.date_string + "#" + thisGame.time_string;
}

void GamePageTicketUiManager::initializeTicketsForGamePage(const BingoGame& bingoGame) {
  auto& ctx = context(*this);
  auto& vars = ctx.vars;
  // The daubs of the game before are written before its cards are reused.
  if (IsInvoking(kSaveDaubs)) {
    CancelInvoke(kSaveDaubs);
    saveDaubs();
  }
  // From here on gameId() and storeKey() name the new game. That is why the pending save above
  // runs first: saveDaubs stores under gameId() and reads Tickets, which must both still belong to
  // the game before.
  thisGame = bingoGame;
  game_pattern = bingoGame.pattern;
  schedule_id = bingoGame.schedule_id;
  game_date = bingoGame.date_string;
  const auto id = gameId();
  vars.currentGameID = id;
  vars.currentGameKey = id;
  BingoBallUiManagerCs->showGame(id);

  vars.winCoins = bingoGame.game_prize;
  vars.winCash = bingoGame.game_win_cash;
  vars.gameTime = bingoGame.time_string;
  vars.isdaubAssist = bingoGame.daubAssist;
  vars.GameDate_for_gift = bingoGame.date_string + " 00:00:00";
  vars.ScheduleID_for_gift = bingoGame.schedule_id;
  vars.isCardPurchased = false;
  // Back to zero for the new game; otherwise highlightProcessedCalls would take the last game's
  // count as calls already handled here.
  CurrentBingoCallsCounter = 0;

  // Notices and loaders left on by the game before are cleared first; the branches below switch on
  // just what this game needs.
  noTicketPurchasedObject->SetActive(false);
  ticketLoading->SetActive(false);
  patternTransparentBG->SetActive(false);
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kGamePage);

  setNumberOfPlayer(bingoGame.no_of_players);
  setSponsorImageInTicketPanel(bingoGame, bingoGame.game_type);
  gamePatternBinding(bingoGame.pattern);

  // The old marks are cleared before the new tickets, calls and daubs go in; in the other order
  // the reset would act on the new game's cards.
  ResetGamePageAnimationsCs->resetForNewGame();
  RecentBingoCallTableCs->resetRecentMarks();

  Tickets = ticketsFromLocalStorage(bingoGame);
  const auto key = storeKey();
  const auto completed = parseObject(Prefs::read(*ctx.store, Prefs::kLoadingCompletedGames));
  // A completed mark means that the local tickets are all there are, so this branch sends no
  // request.
  if (jsonread::int32(completed, key) == ctx.constants.TICKET_LOADING_COMPLETED) {
    if (Tickets.empty()) {
      // Without a ticket the player can still follow the game, so the stored calls are replayed
      // even here; with tickets, updateTicketsInGamePage does it.
      noTicketPurchasedObject->SetActive(true);
      replayCalls();
    } else {
      StartCoroutine(updateTicketsInGamePage(key, Tickets, 0));
      restoreDaubs();
    }
  } else {
    if (!Tickets.empty()) {
      StartCoroutine(updateTicketsInGamePage(key, Tickets, 0));
      restoreDaubs();
    }
    // Up to three tickets leave at least one of the four cards free, so the service is asked for
    // more. With some tickets on show a small indicator is enough; with none the loader covers the
    // page until the answer comes.
    if (Tickets.size() <= 3) {
      if (!Tickets.empty())
        ticketLoading->SetActive(true);
      else
        GamePanelManagementCs->LoaderManager(GamePanelManagement::kOn,
                                             GamePanelManagement::kGamePage);
      retrieveTickets(bingoGame);
    }
  }

  // Cancelled first so that moving from game to game leaves one timer running, not several.
  CancelInvoke("call_difference_time");
  InvokeRepeating("call_difference_time", 0, 1);
  onlinePlayers->playerImagesUI(id);

  // The zoom plays the first time this component shows a game; on a return to the same game the
  // pattern goes straight to its resting state.
  if (recentGameId_keeper.count(id)) {
    patternZoom->SetTrigger("def");
    patternTransparentBG->SetActive(false);
  } else {
    recentGameId_keeper[id] = id;
    patternZoom->SetTrigger("ZooM");
    patternTransparentBG->SetActive(true);
    // Drops the end of an earlier zoom that is still pending, which would otherwise lift the
    // dimming too early in this one.
    CancelInvoke(kEndPatternZoom);
    Invoke(kEndPatternZoom, kPatternZoomSeconds);
  }
  inGameChat->gameChat();
}

std::vector<BingoTicket> GamePageTicketUiManager::ticketsFromLocalStorage(
    const BingoGame& bingoGameLocal) const {
  std::vector<BingoTicket> tickets;
  const auto saved = parseObject(Prefs::read(*context(*this).store, Prefs::kSavedTickets));
  const auto key = bingoGameLocal.schedule_id + "#" + bingoGameLocal.date_string + "#" +
                   bingoGameLocal.time_string;
  // The key is tested before it is read, because `saved` is const and indexing cannot add a
  // missing entry.
  if (!saved.contains(key) || !saved[key].is_object())
    return tickets;
  // Each entry maps a ticket id to its numbers. An id that cannot be parsed is logged and skipped,
  // so one bad entry does not cost the player the other tickets.
  for (auto& [ticketId, numbers] : saved[key].items()) {
    try {
      tickets.emplace_back(ticketId, jsonread::textOf(numbers));
    } catch (const ParseFailure&) {
      context(*this).log->warning("stored ticket with a bad id skipped: " + ticketId);
    }
  }
  return tickets;
}

void GamePageTicketUiManager::retrieveTickets(const BingoGame& bingoGame) {
  StartCoroutine(webServiceCS->executeWebservice(
      webServiceCS->services().GET_TICKETS, bingoGame.schedule_id, bingoGame.date_string,
      [this](const std::string& result) { onTicketsAnswer(result); }));
}

void GamePageTicketUiManager::onTicketsAnswer(const std::string& result) {
  // An error and an answer without a usable ticket are treated alike: both lead to another request
  // after the pause.
  auto dealt = result == "error" ? std::vector<BingoTicket>{} : dealtTickets(result);
  if (dealt.empty()) {
    // Asked again after a pause rather than at once, so an unknown game does not flood the
    // service with requests.
    StartCoroutine([](GamePageTicketUiManager* self, BingoGame game) -> engine::Task<> {
      // The manager and the game are parameters, not captures, because a coroutine copies its
      // parameters into its own frame, while the captures would die with the temporary lambda
      // before the wait ends.
      co_await engine::WaitForSeconds{kTicketRetrySeconds};
      self->retrieveTickets(game);
    }(this, thisGame));
  } else {
    // Counted before the merge, so only cards from this index on are filled and those in play stay
    // untouched. With two tickets held and four in the answer, two of them the same, cards 2 and 3
    // are filled.
    const int previousTicketCount = static_cast<int>(Tickets.size());
    Tickets = dltDuplicateTicket(std::move(Tickets), dealt);
    ticketSaver->saveTicketsLocally(thisGame, Tickets, true);
    StartCoroutine(updateTicketsInGamePage(storeKey(), Tickets, previousTicketCount));
    restoreFetchedDaubs(previousTicketCount);
  }
  ticketLoading->SetActive(false);
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kGamePage);
}

// Appends the purchased tickets of `second` whose id is not yet in `first`. The order of `first`
// is kept, so tickets already on cards keep their index. The test runs against the growing list,
// so an id that appears twice in `second` is added once.
std::vector<BingoTicket> GamePageTicketUiManager::dltDuplicateTicket(
    std::vector<BingoTicket> first, const std::vector<BingoTicket>& second) {
  for (auto& ticket : second) {
    if (!ticket.purchased)
      continue;
    const bool known = std::any_of(first.begin(), first.end(), [&](const BingoTicket& t) {
      return t.ticket_id == ticket.ticket_id;
    });
    if (!known)
      first.push_back(ticket);
  }
  return first;
}

// The key and the tickets are passed by value because the coroutine waits, and must not refer to
// data that its caller may have changed or released by then.
engine::Task<> GamePageTicketUiManager::updateTicketsInGamePage(std::string game_key,
                                                                std::vector<BingoTicket> tickets,
                                                                int previousTicketCount) {
  (void)game_key;
  auto& vars = context(*this).vars;
  // Starts from the tickets already shown, so an answer that adds nothing to two tickets leaves
  // the count at 2 and does not bring up the notice for no tickets.
  numberOfTickets = previousTicketCount;
  for (int index = previousTicketCount;
       index < static_cast<int>(tickets.size()) && index < static_cast<int>(gameTickets.size());
       ++index) {
    // The index still moves on, so the card at this place stays unused and later tickets keep the
    // card that matches their index.
    if (!tickets[index].purchased)
      continue;
    ++numberOfTickets;
    auto& card = *gameTickets[index];
    card.gameObject().SetActive(true);
    card.setDataForGameTicket(tickets[index]);
    highlightProcessedCalls(card);
  }
  noTicketPurchasedObject->SetActive(false);
  vars.isCardPurchased = true;
  if (numberOfTickets == 0) {
    vars.isCardPurchased = false;
    noTicketPurchasedObject->SetActive(true);
  }
  // Runs after the cards are filled, so that the replayed calls find them active and can mark
  // them.
  replayCalls();
  co_await engine::WaitForSeconds{0.1};
  Ticket_scrollView->setHorizontalNormalizedPosition(0);
  GamePanelManagementCs->LoaderManager(GamePanelManagement::kOff, GamePanelManagement::kGamePage);
}

// Returns a pointer into the live events' own map, or null when the game has no calls yet. Use it
// at once rather than keeping it across later events.
const RandomCall* GamePageTicketUiManager::storedCalls() const {
  auto stored = liveEvents->gamesBingoCalls.find(gameId());
  return stored == liveEvents->gamesBingoCalls.end() ? nullptr : &stored->second;
}

void GamePageTicketUiManager::replayCalls() {
  if (const auto* calls = storedCalls())
    BingoBallUiManagerCs->fireRandomData(*calls, true);
}

void GamePageTicketUiManager::highlightProcessedCalls(GameTicketProps& card) {
  // The replay marks only the calls the page has not processed yet; a card filled after some
  // were (tickets the service added once calls had begun) catches up on their highlights here.
  const auto* calls = storedCalls();
  if (calls == nullptr || context(*this).vars.isdaubAssist != 1)
    return;
  const auto& keys = calls->getRandomCalls();
  // Limited at both ends: a count of 7 with 5 stored calls gives 5, and a negative count gives 0.
  // The lower limit is applied while the value is still signed, since as an unsigned size a
  // negative count would turn into a huge one.
  const auto processed = std::min<std::size_t>(keys.size(), std::max(0, CurrentBingoCallsCounter));
  for (std::size_t i = 0; i < processed; ++i)
    card.receivingBingoCallsInGamePage(keys[i]);
}

// Prefers the daubs held in memory by the live events, which are keyed by the card's index as
// text. If there are none for this game, it falls back to the persistent store, which is keyed by
// ticket id.
void GamePageTicketUiManager::restoreDaubs() {
  const auto* saved = liveEvents->savedDaubs(gameId());
  if (saved == nullptr) {
    restoreStoredDaubs(0);
    return;
  }
  for (std::size_t i = 0; i < Tickets.size() && i < gameTickets.size(); ++i) {
    auto entry = saved->find(std::to_string(i));
    if (entry != saved->end())
      gameTickets[i]->setTouchCellsInGame(entry->second);
  }
}

// The counterpart of restoreDaubs for tickets that arrive later: it starts at the first new card,
// so daubs made on the earlier cards in the meantime are not overwritten.
void GamePageTicketUiManager::restoreFetchedDaubs(int from) {
  const auto* saved = liveEvents->savedDaubs(gameId());
  if (saved == nullptr) {
    restoreStoredDaubs(from);
    return;
  }
  for (int i = from;
       i < static_cast<int>(saved->size()) && i < static_cast<int>(gameTickets.size()); ++i) {
    auto entry = saved->find(std::to_string(i));
    if (entry != saved->end())
      gameTickets[i]->setTouchCellsInGame(entry->second);
  }
}

// Looks up masks by ticket id, so a ticket gets its daubs back even if it now sits on another
// card.
void GamePageTicketUiManager::restoreStoredDaubs(int from) {
  auto& ctx = context(*this);
  const auto stored = DaubStore(*ctx.store, *ctx.clock).masks(gameId());
  for (int i = from; i < static_cast<int>(gameTickets.size()); ++i) {
    // Cards past the last ticket take the not-found path on purpose: they too are set back to the
    // free centre, so no mask from an earlier game stays behind.
    const auto entry =
        i < static_cast<int>(Tickets.size()) ? stored.find(Tickets[i].ticket_id) : stored.end();
    if (entry != stored.end())
      gameTickets[i]->setTouchCellsInGame(entry->second);
    else
      gameTickets[i]->userPattern = kFreeCentreMask;
  }
}

// The first daub starts the timer and later ones join the pending save without delaying it, so a
// quick series of taps leads to one write.
void GamePageTicketUiManager::daubMade() {
  if (!IsInvoking(kSaveDaubs))
    Invoke(kSaveDaubs, kDaubBatchSeconds);
}

// Writes the masks of all ticketed cards, not just the one that changed, under the current game
// and keyed by ticket id, as restoreStoredDaubs expects.
void GamePageTicketUiManager::saveDaubs() {
  auto& ctx = context(*this);
  std::map<std::int32_t, std::int32_t> masks;
  for (std::size_t i = 0; i < Tickets.size() && i < gameTickets.size(); ++i)
    masks[Tickets[i].ticket_id] = gameTickets[i]->userPattern;
  DaubStore(*ctx.store, *ctx.clock).save(gameId(), masks);
}

// Bit i of the mask belongs to position i, so mask 33 (bits 0 and 5) shows the first cell of the
// top two rows and hides the others. Mask 0 clears the grid.
void GamePageTicketUiManager::showMask(const std::vector<engine::GameObject*>& cells,
                                       std::int32_t mask) {
  for (std::size_t i = 0; i < cells.size() && i < 25; ++i)
    cells[i]->SetActive((mask >> i) & 1);
}

// The old rotation is stopped first, or it would go on drawing over the new game's pattern.
// Pattern 0 stands for a classic game, which rotates through its lines; any other value is a fixed
// mask. In both cases the grid not in use is blanked.
void GamePageTicketUiManager::gamePatternBinding(std::int32_t pattern) {
  stopClassicRotation();
  if (pattern != 0) {
    setPatternINGamePage(pattern);
    showMask(gamePagePatternClassicGames, 0);
    return;
  }
  showMask(gamePagePattern, 0);
  classicAnimation = StartCoroutine(classicBingoGamePatternAnimation(pattern));
}

void GamePageTicketUiManager::setPatternINGamePage(std::int32_t pattern) {
  showMask(gamePagePattern, pattern);
}

void GamePageTicketUiManager::setPatternINGamePageForClassic(std::int32_t pattern) {
  showMask(gamePagePatternClassicGames, pattern);
}

// A handle of 0 means that no rotation was started. The flag is cleared here because a stopped
// coroutine does not reach the line at its end that would clear it.
void GamePageTicketUiManager::stopClassicRotation() {
  if (classicAnimation != 0)
    StopCoroutine(classicAnimation);
  classicAnimation = 0;
  isClassicAnimationRunning = false;
}

// Alternates one second of empty grid with one second of a line, so three lines take six seconds a
// round. With lines to show it runs until stopClassicRotation ends it; with an empty list it ends
// at once.
engine::Task<> GamePageTicketUiManager::classicBingoGamePatternAnimation(std::int32_t /*pattern*/) {
  isClassicAnimationRunning = true;
  std::size_t index = 0;
  while (!classicPatterns.empty()) {
    showMask(gamePagePatternClassicGames, 0);
    co_await engine::WaitForSeconds{1};
    // The index is already in range when it is stored; the modulo here covers a list that became
    // shorter during the wait.
    setPatternINGamePageForClassic(classicPatterns[index % classicPatterns.size()]);
    co_await engine::WaitForSeconds{1};
    index = (index + 1) % classicPatterns.size();
  }
  isClassicAnimationRunning = false;
}

void GamePageTicketUiManager::setNumberOfPlayer(std::int32_t count) {
  numberOfPlayers->text = std::to_string(count);
}

// A non-empty first field is used as a complete address; otherwise the other field is a path to
// append to the image base.
std::string GamePageTicketUiManager::getSponsorUrl(const BingoGame& game) const {
  if (!game.real_prize_sponsor_url_s3.empty())
    return game.real_prize_sponsor_url_s3;
  return context(*this).settings.image_base_url + game.real_prize_sponsor_url;
}

// The ad and the sponsor picture exclude each other. Types other than 0 and 1 leave both as they
// were.
void GamePageTicketUiManager::setSponsorImageInTicketPanel(const BingoGame& game,
                                                           std::int32_t gameType) {
  if (gameType == 1) {
    znqAdObject->SetActive(false);
    sponsorImageObject->SetActive(true);
    GlobalImageHandlerCS->imageHandler(getSponsorUrl(game), &*sponsorImage);
  } else if (gameType == 0) {
    sponsorImageObject->SetActive(false);
    znqAdObject->SetActive(true);
  }
}

// Gives seconds, positive while time_1 is later than time_2.
double GamePageTicketUiManager::difference_time(PreciseTime time_1, PreciseTime time_2) {
  return (time_1 - time_2).count();
}

void GamePageTicketUiManager::call_difference_time() {
  auto& ctx = context(*this);
  const auto utc = ctx.clock->utcNow();
  // The start is kept in local time, so the current time gets the local offset as well; without it
  // the countdown would be off by the time zone.
  const PreciseTime now{utc.time_since_epoch() + ctx.clock->localOffset(utc)};
  // The server time offset moves the start onto the device's clock, as every countdown does.
  const PreciseTime start = PreciseTime{thisGame.date_time_local.time_since_epoch()} +
                            std::chrono::duration<double>(ctx.vars.timeDifference);
  const double remaining = difference_time(start, now);
  countDown->SetActive(true);
  // Stops the repetition once the start has passed, but the rest of this last run still has to
  // hide the countdown.
  if (remaining < 0)
    CancelInvoke("call_difference_time");
  // The fraction is cut off: 12.4 seconds show "12", 15.9 count as 15 and are still visible, and
  // at 0.6 the value is 0, which ends the countdown.
  const auto whole = static_cast<long long>(remaining);
  countDownText->text = std::to_string(whole);
  if (remaining < 0 || whole > kCountdownVisibleSeconds)
    countDown->SetActive(false);
  if (whole <= 0) {
    countDownText->text = "Go";
    countDown->SetActive(false);
  }
}

// An index outside 0 to 3 keeps the card chosen by an earlier call. The choice is stored before
// the pattern is tested, so it changes even when the pattern turns out to be empty.
void GamePageTicketUiManager::setMatchingPattern(std::int32_t pattern, int ticketIndex) {
  if (ticketIndex >= 0 && ticketIndex <= 3)
    ticketID = ticketIndex;
  // Drops the free centre and any bits outside the ticket, so a pattern with nothing but the
  // centre does not bring up the button.
  if ((pattern & kTicketMask & ~kFreeCentreMask) == 0)
    return;
  if (ticketID < static_cast<int>(gameTicketArray.size()))
    gameTicketArray[ticketID]->enableBingoButton();
}

// A classic game has no single pattern, so the card's mask is tested against each line until one
// is covered. If none is, neither the button nor the chosen card changes.
void GamePageTicketUiManager::setMatchingPatternClassicBingo(std::int32_t pattern,
                                                             int ticketIndex) {
  // Each covered line shows the button; a card covering several lines shows it once.
  for (auto mask : classicPatterns) {
    if (covers(pattern, mask)) {
      setMatchingPattern(pattern, ticketIndex);
      return;
    }
  }
}

// Passes a called number to each card in play. Inactive children are cards without a ticket and
// are skipped; children without a GameTicketProps are ignored.
void GamePageTicketUiManager::searchOnGameTicketsInGamePage(const std::string& value) {
  for (auto& child : GameTicketContainer_gamePage->children()) {
    if (child->name() == "Null" || !child->activeInHierarchy())
      continue;
    if (auto* card = child->getComponent<GameTicketProps>())
      card->receivingBingoCallsInGamePage(value);
  }
}

}  // namespace lottamo

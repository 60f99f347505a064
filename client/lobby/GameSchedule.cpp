/*
 * Keeps the upcoming normal and real-prize games current and feeds them to the lobby's tile rows.
 * Full lists come from the live channel or the device's cache, and one timer per list removes the
 * first game when it starts, then arms itself for the next. Each list exists as records and as
 * JSON text, and both forms must change together, since the text is what gets saved. Running games
 * and the server time offset come with a separate event and are merged in whenever a row is built.
 * Player counts are written into the records between full lists.
 */
#include "client/lobby/GameSchedule.h"

#include <cmath>

#include "client/lobby/GameDisplayList.h"
#include "client/lobby/RemainingTime.h"
#include "client/lobby/ScheduleKeys.h"
#include "client/lobby/ScheduleParser.h"
#include "client/net/SocketHandler.h"
#include "client/records/Constants.h"
#include "client/records/ParseFailure.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "engine/core/GameObject.h"

namespace lottamo {

namespace {

constexpr std::int32_t kNormal = Constants::TYPE_GAME_NORMAL;
constexpr std::int32_t kReal = Constants::TYPE_GAME_REAL;

// Removes the first element of a JSON array text; text that is not an array stays as it is.
std::string withoutFirstElement(const std::string& text) {
  // Removal goes by position, so the text must hold its games in the same order as the records.
  // For example [{"a":1},{"b":2}] becomes [{"b":2}].
  Json array = jsonread::parse(text);
  if (!array.is_array() || array.empty())
    return text;
  array.erase(array.begin());
  return array.dump();
}

}  // namespace

void GameSchedule::Awake() {
  socketHandler->setEventHandler("CompleteGames", [this](const JsonView& p) { CompleteGames(p); });
  socketHandler->setEventHandler("WorkingGames", [this](const JsonView& p) { OnGoingGames(p); });
  socketHandler->setEventHandler("PlayersCount",
                                 [this](const JsonView& p) { PlayersCountImproved(p); });
  socketHandler->setEventHandler("onlineplayers", [this](const JsonView& p) { OnlinePlayers(p); });
}

void GameSchedule::OnDestroy() {
  // The pointer is cleared only while it still names this object, so a schedule that has taken its
  // place stays registered.
  if (socketHandler->schedule == this)
    socketHandler->schedule = nullptr;
}

double GameSchedule::timeDifference() const {
  // The offset lives in the shared context. OnGoingGames fills it in while it is still 0.
  return context(*this).vars.timeDifference;
}

std::vector<BingoGame>& GameSchedule::upcoming(std::int32_t gameType) {
  // A kind other than kReal selects the normal list here and in the two accessors below, so
  // callers must rule out unknown kinds first.
  return gameType == kReal ? realprizeGamesGlobal : normalGamesGlobal;
}

std::string& GameSchedule::upcomingText(std::int32_t gameType) {
  return gameType == kReal ? realprizeGamesString : normalGamesString;
}

std::optional<std::uint64_t>& GameSchedule::timerHandle(std::int32_t gameType) {
  return gameType == kReal ? nextGameEnumeratorRealprize : nextGameEnumeratorNormal;
}

void GameSchedule::guarded(const char* what, const std::function<void()>& handling) {
  // Only unreadable data is caught; other exceptions pass through. Nothing is rolled back, so a
  // handler has to finish its parsing before it assigns to members.
  try {
    handling();
  } catch (const ParseFailure& e) {
    context(*this).log->warning(std::string(what) + " abandoned: " + e.what());
  } catch (const nlohmann::json::exception& e) {
    context(*this).log->warning(std::string(what) + " abandoned: " + e.what());
  }
}

// ---- lists ----------------------------------------------------------------------------------

void GameSchedule::CompleteGames(const JsonView& payload) {
  guarded("\"CompleteGames\"", [&] {
    // Counted before the payload is examined, so a malformed one raises the number too.
    ++serviceCallCounter;
    if (debugText)
      debugText->text = std::to_string(serviceCallCounter);
    auto& ctx = context(*this);
    // Position 0 holds the normal games and position 1 the real-prize games; further entries are
    // ignored.
    const JsonView lists = payload["gameList"];
    if (!lists.is_array() || lists.size() < 2)
      throw ParseFailure("\"gameList\" is not an array of two lists");
    // Both lists are read before either is taken, so a bad one leaves the old pair in place.
    auto normal = ResultParser::parseGamesUpTodate(lists[0].dump(), kNormal, timeDifference(),
                                                   *ctx.clock, playerCountNode);
    auto real = ResultParser::parseGamesUpTodate(lists[1].dump(), kReal, timeDifference(),
                                                 *ctx.clock, playerCountNode);
    cacheId = jsonread::text(payload, "gameCacheId");
    // Records and text are taken from the same parse result, which keeps the two forms of the list
    // in step.
    normalGamesGlobal = std::move(normal.games);
    normalGamesString = std::move(normal.text);
    realprizeGamesGlobal = std::move(real.games);
    realprizeGamesString = std::move(real.text);
    scheduleKnown_ = true;
    placeNormalGamesCacheImproved(onGoingBingoGameList, normalGamesGlobal);
    placeRealprizeGamesCacheImproved(onGoingBingoGameList, realprizeGamesGlobal);
  });
}

void GameSchedule::placeNormalGamesCacheImproved(const std::vector<BingoGame>&,
                                                 const std::vector<BingoGame>& upcomingGames) {
  // Returning here leaves an older timer of this list running. When it fires it finds the list
  // empty and only redraws the row.
  if (upcomingGames.empty()) {
    askForLists();
    return;
  }
  startNextGameNormal(upcomingGames.front());
  showDisplayList(kNormal);
  // Only the normal list closes the placeholder; the real-prize counterpart does not touch it.
  lobby->closeAnimationPlaceholder();
}

void GameSchedule::placeRealprizeGamesCacheImproved(const std::vector<BingoGame>&,
                                                    const std::vector<BingoGame>& upcomingGames) {
  if (upcomingGames.empty()) {
    askForLists();
    return;
  }
  startNextGameRealprize(upcomingGames.front());
  showDisplayList(kReal);
}

void GameSchedule::putInForce(std::int32_t gameType) {
  if (gameType == kReal)
    placeRealprizeGamesCacheImproved(onGoingBingoGameList, realprizeGamesGlobal);
  else
    placeNormalGamesCacheImproved(onGoingBingoGameList, normalGamesGlobal);
}

void GameSchedule::askForLists() {
  // The request runs as a coroutine of the socket handler, so the caller goes on at once and the
  // lists arrive later through CompleteGames.
  socketHandler->StartCoroutine(socketHandler->emitCoroutine());
}

void GameSchedule::resetGamesWhenGameOver() {
  // Restarting the timers measures the waits afresh from the current clock. If both lists are
  // empty, two requests go out.
  putInForce(kNormal);
  putInForce(kReal);
}

// ---- timers ---------------------------------------------------------------------------------

void GameSchedule::startNextGameNormal(const BingoGame& firstIndexGame) {
  // The old timer must stop first. Two timers on one list would each remove a first game, and the
  // second would drop one that has not started.
  if (nextGameEnumeratorNormal)
    StopCoroutine(*nextGameEnumeratorNormal);
  nextGameEnumeratorNormal = StartCoroutine(nextGameTimer(firstIndexGame));
}

void GameSchedule::startNextGameRealprize(const BingoGame& firstIndexGame) {
  if (nextGameEnumeratorRealprize)
    StopCoroutine(*nextGameEnumeratorRealprize);
  nextGameEnumeratorRealprize = StartCoroutine(nextGameTimer(firstIndexGame));
}

void GameSchedule::restartTimer(std::int32_t gameType) {
  // Unlike putting a list in force, this neither asks the server for an empty list nor redraws the
  // row.
  auto& handle = timerHandle(gameType);
  if (handle)
    StopCoroutine(*handle);
  // Clearing the handle keeps the start function below from stopping the same coroutine a second
  // time.
  handle.reset();
  auto& list = upcoming(gameType);
  if (list.empty())
    return;
  if (gameType == kReal)
    startNextGameRealprize(list.front());
  else
    startNextGameNormal(list.front());
}

void GameSchedule::startNextGameNormal() {
  restartTimer(kNormal);
}

void GameSchedule::startNextGameRealprize() {
  restartTimer(kReal);
}

// The game is taken by value because the list may be replaced or lose that element during the
// wait, which would leave a reference dangling.
engine::Task<> GameSchedule::nextGameTimer(BingoGame firstIndexGame) {
  const auto gameType = firstIndexGame.game_type;
  // A start already past ends the wait at the next frame, so games that started while the app
  // was away leave one frame after the other.
  co_await engine::WaitForSeconds{
      remainingSeconds(firstIndexGame, timeDifference(), *context(*this).clock)};
  auto& list = upcoming(gameType);
  auto& text = upcomingText(gameType);
  auto& handle = timerHandle(gameType);
  // This must come before the next start. With the handle still set, startNextGameNormal or
  // startNextGameRealprize would stop the very coroutine that is running here.
  handle.reset();
  // With games at 10:00, 10:05 and 10:10, the wake-up at 10:00 removes the first from records and
  // text, and the new timer waits for 10:05.
  if (!list.empty()) {
    list.erase(list.begin());
    text = withoutFirstElement(text);
  }
  if (!list.empty()) {
    if (gameType == kReal)
      startNextGameRealprize(list.front());
    else
      startNextGameNormal(list.front());
  }
  // Runs for an emptied list as well, so that the last game also leaves the row.
  refreshGamesImproved(gameType);
}

// ---- displays -------------------------------------------------------------------------------

std::vector<BingoGame> GameSchedule::makeCompleteGamesListImproved(
    const std::vector<BingoGame>& normalGamesList, int gameType) const {
  // The namespace prefix is needed: without it the name would find this member function, which
  // takes only two arguments.
  return lottamo::makeCompleteGamesListImproved(onGoingBingoGameList, normalGamesList, gameType,
                                                timeDifference(), *context(*this).clock);
}

void GameSchedule::refreshGamesImproved(int gameType) {
  // Without this test an unknown kind would be treated as the normal list.
  if (gameType != kNormal && gameType != kReal)
    return;
  showDisplayList(gameType);
}

void GameSchedule::showDisplayList(std::int32_t gameType) {
  // The row is rebuilt from the running and upcoming lists at each call, so a change to either
  // shows only after a call to this method.
  auto shown = makeCompleteGamesListImproved(upcoming(gameType), gameType);
  lobby->updateGameListUi(
      shown, gameType == kReal ? Constants::UI_REALPRIZE_GAME : Constants::UI_NORMAL_GAME);
}

// ---- running games --------------------------------------------------------------------------

void GameSchedule::makeOngoingGamesList(std::vector<BingoGame> onGoingGamesList) {
  onGoingBingoGameList = std::move(onGoingGamesList);
}

void GameSchedule::OnGoingGames(const JsonView& payload) {
  guarded("\"WorkingGames\"", [&] {
    auto& ctx = context(*this);
    // The new running list must be in place before the rows are shown below, because building a
    // row reads it.
    makeOngoingGamesList(ResultParser::parseOngoingGameList(payload, *ctx.clock));
    // The offset is taken while it is 0 and then kept, so later dates do not shift it. It has to
    // be set before the lists go in force, as the timers and rows compute with it.
    if (ctx.vars.timeDifference == 0) {
      // A date that cannot be read is passed over silently; one that is read but refused as an
      // offset is logged. The offset stays 0 in both cases.
      const auto server = parseDateTime(jsonread::text(payload, "date"));
      if (const auto offset = server ? serverOffset(server->asUtc(), *ctx.clock) : std::nullopt)
        ctx.vars.timeDifference = *offset;
      else if (server)
        ctx.log->warning("server date \"" + jsonread::text(payload, "date") + "\" is not believed");
    }
    // A kind with no upcoming games is still shown again, so that its new running games reach
    // the tiles; putting an empty list in force would only ask for the lists.
    for (auto kind : {kNormal, kReal}) {
      if (upcoming(kind).empty())
        refreshGamesImproved(kind);
      else
        putInForce(kind);
    }
    // Reached only when the payload was readable, so a bad one neither joins games nor tells the
    // watch that games have ended.
    socketHandler->joinGames(onGoingBingoGameList);
    runningGamesWatch->runningGamesNow(onGoingBingoGameList);
  });
}

// ---- player counts --------------------------------------------------------------------------

void GameSchedule::PlayersCountImproved(const JsonView& payload) {
  playersCountGlobal = payload.dump();
  if (!normalGamesGlobal.empty())
    updatePlayersCountGamesImproved(payload);
  // Kept even when no list is loaded yet: CompleteGames and the cache load hand it to the parser
  // along with their lists.
  playerCountNode = payload.toJson();
}

void GameSchedule::updatePlayersCountGamesImproved(const JsonView& payload) {
  if (payload.is_object()) {
    for (auto& [key, value] : payload.items())
      updatePlayerCountCacheImproved(key, value);
  }
  // The rows are drawn once after all counts are in, not once per count.
  if (!normalGamesGlobal.empty())
    refreshGamesImproved(kNormal);
  if (!realprizeGamesGlobal.empty())
    refreshGamesImproved(kReal);
}

void GameSchedule::updatePlayerCountCacheImproved(const std::string& key,
                                                  const JsonView& playerCount) {
  // The key is split at its first colon, so a date with colons stays whole: "12:2024-05-01
  // 18:30:00" gives the id "12" and the date "2024-05-01 18:30:00". A key without a colon changes
  // no record but is still handed on.
  auto colon = key.find(':');
  if (colon != std::string::npos) {
    auto scheduleid = key.substr(0, colon);
    auto gamedate = key.substr(colon + 1);
    auto count = jsonread::intOf(playerCount);
    // The real-prize list is searched only when the normal list has no match, so one count changes
    // at most one record.
    if (!updatePlayerCountNormalGamesImproved(scheduleid, gamedate, count))
      updatePlayerCountRealprizeGamesImproved(scheduleid, gamedate, count);
  }
  handOnCount(key, jsonread::textOf(playerCount));
}

namespace {

bool setCountAmongFirstTen(std::vector<BingoGame>& list, const std::string& scheduleid,
                           const std::string& gamedateutc, std::int32_t playerCount) {
  // The smaller of the two sizes bounds the loop, so a short list is never read past its end. A
  // game beyond the limit keeps its old count and yields false.
  const auto searched = std::min(list.size(), kTilesPerRow);
  for (std::size_t i = 0; i < searched; ++i) {
    // Id and date must both match exactly as text; the same moment written in another format is
    // not found.
    if (list[i].schedule_id == scheduleid && list[i].date_string == gamedateutc) {
      list[i].no_of_players = playerCount;
      return true;
    }
  }
  return false;
}

}  // namespace

bool GameSchedule::updatePlayerCountNormalGamesImproved(const std::string& scheduleid,
                                                        const std::string& gamedateutc,
                                                        std::int32_t playerCount) {
  return setCountAmongFirstTen(normalGamesGlobal, scheduleid, gamedateutc, playerCount);
}

bool GameSchedule::updatePlayerCountRealprizeGamesImproved(const std::string& scheduleid,
                                                           const std::string& gamedateutc,
                                                           std::int32_t playerCount) {
  return setCountAmongFirstTen(realprizeGamesGlobal, scheduleid, gamedateutc, playerCount);
}

// Carries the count of a single game. The row is not rebuilt as it is for "PlayersCount"; the
// lobby gets the number directly.
void GameSchedule::OnlinePlayers(const JsonView& payload) {
  auto scheduleId = jsonread::text(payload, "scheduleId");
  auto gameDate = jsonread::text(payload, "gameDate");
  auto count = jsonread::int32(payload, "onlinePlayers");
  auto countText = std::to_string(count);
  if (!updatePlayerCountNormalGamesImproved(scheduleId, gameDate, count))
    updatePlayerCountRealprizeGamesImproved(scheduleId, gameDate, count);
  lobby->setPlayerCountDictionary(scheduleId, gameDate, countText);
  handOnCount(countKey(scheduleId, gameDate), countText);
}

void GameSchedule::handOnCount(const std::string& key, const std::string& count) {
  TicketPurchaseControllerCs->setPlayerCountFromSocket(key, count);
}

std::int32_t GameSchedule::getSavedTicketCount(const std::string& scheduleIdLocal,
                                               const std::string& gamedateLocal,
                                               const std::string& gameTimeLocal) const {
  // The store is read at each call, so a purchase written there just before is already counted.
  Json purchased = jsonread::parse(Prefs::read(*context(*this).store, Prefs::kPurchasedData));
  return jsonread::int32(purchased, ticketKey(scheduleIdLocal, gamedateLocal, gameTimeLocal));
}

// ---- cache ----------------------------------------------------------------------------------

void GameSchedule::initializeGamesCache() {
  guarded("stored schedule", [&] {
    auto& ctx = context(*this);
    auto& store = *ctx.store;
    cacheId = Prefs::read(store, Prefs::kGameCacheId);
    normalGamesString = Prefs::read(store, Prefs::kNormalGamesString);
    realprizeGamesString = Prefs::read(store, Prefs::kRealprizeGamesString);
    // Set before the parsing on purpose: reading an empty store also counts as knowing the
    // schedule. If the parsing below throws, the texts just read stay in the members, and a later
    // save writes them back unchanged.
    scheduleKnown_ = true;
    // Without a stored normal list nothing is parsed or placed, the real-prize text included, and
    // no request goes out from here.
    if (normalGamesString.empty())
      return;
    auto normal = ResultParser::parseGamesUpTodate(normalGamesString, kNormal, timeDifference(),
                                                   *ctx.clock, playerCountNode);
    auto real = ResultParser::parseGamesUpTodate(realprizeGamesString, kReal, timeDifference(),
                                                 *ctx.clock, playerCountNode);
    // Both parses have succeeded at this point, so the two lists change together or not at all.
    normalGamesGlobal = std::move(normal.games);
    normalGamesString = std::move(normal.text);
    realprizeGamesGlobal = std::move(real.games);
    realprizeGamesString = std::move(real.text);
    placeNormalGamesCacheImproved(onGoingBingoGameList, normalGamesGlobal);
    placeRealprizeGamesCacheImproved(onGoingBingoGameList, realprizeGamesGlobal);
  });
}

void GameSchedule::saveGamesCache() {
  auto& ctx = context(*this);
  if (!scheduleKnown_) {
    ctx.log->debug("game schedule: nothing loaded yet; the stored schedule is kept");
    return;
  }
  auto& store = *ctx.store;
  // The id is written together with the two texts it arrived with. The texts have lost the games
  // that started since, so the next load does not begin with those.
  Prefs::write(store, Prefs::kGameCacheId, cacheId);
  Prefs::write(store, Prefs::kNormalGamesString, normalGamesString);
  Prefs::write(store, Prefs::kRealprizeGamesString, realprizeGamesString);
}

}  // namespace lottamo

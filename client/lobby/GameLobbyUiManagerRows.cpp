// The lobby controller's rows of tiles, loading title, real-prize reminder and advert panel.
#include <algorithm>
#include <chrono>

#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/LobbyScreenPlaceHolderAnimation.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RealPrizeItem.h"
#include "client/lobby/ScheduleKeys.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Constants.h"
#include "client/records/DateTimeText.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {
constexpr double kTitleDelaySeconds = 0.2;
}

void GameLobbyUiManager::updateGameListUi(const std::vector<BingoGame>& gamelist,
                                          std::string_view subcomponent) {
  if (subcomponent == Constants::UI_NORMAL_GAME)
    updateNormalGameUi(gamelist);
  else if (subcomponent == Constants::UI_REALPRIZE_GAME)
    updateRealGameUi(gamelist);
  // The title goes away shortly after a list arrives for either row, even an empty one.
  Invoke("stopLottamoTitle", kTitleDelaySeconds);
}

void GameLobbyUiManager::resetNormalTiles() {
  for (auto* tile : normalGame_cards)
    tile->resetGameData();
}

void GameLobbyUiManager::resetRealTiles() {
  for (auto* tile : realGame_cards)
    tile->resetGameData();
}

// The map is emptied along with the tiles, so a call or player count for a game no longer listed
// finds no tile. Games beyond the number of tiles are dropped, and tiles beyond the number of
// games stay reset.
void GameLobbyUiManager::updateNormalGameUi(const std::vector<BingoGame>& gamelist) {
  normalGamesDictionary.clear();
  resetNormalTiles();
  const std::size_t count = std::min(gamelist.size(), normalGame_cards.size());
  for (std::size_t i = 0; i < count; ++i) {
    auto* tile = normalGame_cards[i];
    normalGamesDictionary[tileKey(gamelist[i])] = tile;
    tile->SetNormalPrizeGameData(gamelist[i]);
  }
  loader(GamePanelManagement::kOff);
}

void GameLobbyUiManager::updateRealGameUi(const std::vector<BingoGame>& gamelist) {
  // Starts afresh with each list: the flag means that this update has found its one game to be
  // reminded of.
  setLocalNotificationOnce = false;
  realprizeGamesDictionary.clear();
  resetRealTiles();
  const std::size_t count = std::min(gamelist.size(), realGame_cards.size());
  for (std::size_t i = 0; i < count; ++i) {
    auto* tile = realGame_cards[i];
    const BingoGame& game = gamelist[i];
    tile->SetRealPrizeGameData(game);
    realprizeGamesDictionary[tileKey(game)] = tile;
    // Later games still get their tiles; only the reminder is settled by the first game that
    // qualifies.
    if (setLocalNotificationOnce)
      continue;
    // The delay already has two minutes taken off, so the test below needs a start at least 240 s
    // away: 600 s gives 480000 ms and passes, 200 s gives 80000 ms and does not. An unreadable
    // start gives -1 and fails as well.
    const double delay = notificationMilliSeconds(game.date_string, game.time_string);
    if (delay < kReminderLeadMs) {
      // Reminded of while it was further ahead: that reminder, still to come, stays the one set.
      if (LocalNotificationCs && LocalNotificationCs->reminds(tileKey(game)))
        setLocalNotificationOnce = true;
      continue;
    }
    // Set even when no reminder is linked, so the debug log gets at most one such line per update.
    setLocalNotificationOnce = true;
    if (LocalNotificationCs)
      LocalNotificationCs->setNotification(delay, tileKey(game));
    else
      notBuilt("the real-prize reminder (" + std::to_string(static_cast<long long>(delay)) +
               " ms)");
  }
  // No game of this update was reminded of: a reminder whose game has gone goes too.
  if (!setLocalNotificationOnce && LocalNotificationCs) {
    // Built from the whole list, not just the games that got a tile, so a reminder survives when
    // its game is merely past the end of the row.
    std::vector<std::string> listed;
    for (const auto& game : gamelist)
      listed.push_back(tileKey(game));
    LocalNotificationCs->keepOnlyFor(listed);
  }
}

// Milliseconds from now until two minutes before the start; negative once that moment has passed.
double GameLobbyUiManager::notificationMilliSeconds(const std::string& gameDate,
                                                    const std::string& gameTime) const {
  auto& ctx = context(*this);
  auto parsed = parseDateTime(gameDate + " " + gameTime);
  // A start that cannot be read gets no reminder.
  if (!parsed)
    return -1;
  // The date and time texts are read as UTC, so both sides must be brought to the device's local
  // time before they are subtracted.
  const LocalTime start = toLocal(parsed->asUtc(), *ctx.clock);
  const auto seconds = std::chrono::duration<double>(start - localNow(*ctx.clock)).count();
  return (seconds - 120) * 1000;
}

// The classic row is searched first and a match there ends the search. A key found in neither map
// is ignored.
void GameLobbyUiManager::setPlayerCountDictionary(const std::string& scheduleId,
                                                  const std::string& gameDate,
                                                  const std::string& playerCount) {
  const std::string key = tileKey(scheduleId, gameDate);
  if (auto it = normalGamesDictionary.find(key); it != normalGamesDictionary.end()) {
    it->second->receivingPlayerCount(playerCount);
    return;
  }
  if (auto it = realprizeGamesDictionary.find(key); it != realprizeGamesDictionary.end())
    it->second->receivingPlayerCountRealGame(playerCount);
}

void GameLobbyUiManager::closeAnimationPlaceholder() {
  PlaceHolderAnimationCs->closeAnimationPlaceholder();
}

void GameLobbyUiManager::stopLottamoTitle() {
  loadingTitleScreen->SetActive(false);
}

void GameLobbyUiManager::resetPanels() {
  StartCoroutine(resetClassicAndReal());
}

// Only the tiles are blanked; both maps keep their keys until the next list for their row replaces
// them.
engine::Task<> GameLobbyUiManager::resetClassicAndReal() {
  resetNormalTiles();
  resetRealTiles();
  co_await engine::NextFrame{};
}

// While the game panel is up the flag stays unset, so a later call can still show the advert.
void GameLobbyUiManager::showRealAd() {
  if (isViewedRealGameAd || gamePanel->activeInHierarchy())
    return;
  realGameAd->SetActive(true);
  isViewedRealGameAd = true;
}

}  // namespace lottamo

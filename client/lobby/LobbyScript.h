#pragma once
// The lobby as a player meets it, for the tests of the lobby, the tickets and the panels: a client
// on the production scenes (testsupport::ScriptedClient), the server's schedule payloads with
// start times counted from the device's clock, and the paths of the tiles and what they show.
// For tests only; it wires nothing.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/GameSchedule.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RealPrizeItem.h"
#include "client/records/JsonRead.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo::lobbytest {

inline constexpr const char* kLobby = "MainCanvas/GameLobby";
inline constexpr int kTiles = 10;

// The tile objects a player taps: the classic tile itself, the real-prize tile's card.
inline std::string classicTile(int i) {
  std::string path = "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile";
  path += std::to_string(i);
  return path;
}
inline std::string realTile(int i) {
  std::string path = "MainCanvas/GameLobby/RealRow/Content/RealTile";
  path += std::to_string(i);
  path += "/Card";
  return path;
}

// A game object of a schedule payload starting `seconds` after `from`, in the server's UTC texts.
inline Json gameJson(const std::string& id, double seconds, int players = 0,
                     engine::DeviceClock::TimePoint from = testsupport::kScriptedStart) {
  using namespace std::chrono;
  const auto at = floor<std::chrono::seconds>(from) +
                  std::chrono::seconds(static_cast<long long>(std::floor(seconds)));
  const auto day = floor<days>(at);
  const hh_mm_ss time{at - day};
  const year_month_day date{day};
  char dateText[16];
  char timeText[16];
  std::snprintf(dateText, sizeof dateText, "%04d-%02u-%02u", int(date.year()),
                unsigned(date.month()), unsigned(date.day()));
  std::snprintf(timeText, sizeof timeText, "%02d:%02d:%02d", int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  return Json{{"scheduleid", id}, {"gamedateutc", dateText}, {"gametime", timeText},
              {"pattern", "0"},   {"players", players},      {"ticketprice", 10}};
}

inline Json completeGames(Json classic, Json real, const std::string& cacheId = "c1") {
  return Json{{"gameList", Json::array({std::move(classic), std::move(real)})},
              {"gameCacheId", cacheId}};
}

// A "WorkingGames" payload; the server's clock is "date".
inline Json workingGames(Json games, const std::string& serverDate) {
  return Json{{"data", std::move(games)}, {"date", serverDate}};
}

// 25 two-digit ticket numbers counting up from `first` (past 75 they start again at 1).
inline std::string ticketNumbers(int first) {
  std::string text;
  for (int i = 0; i < 25; ++i) {
    char cell[4];
    std::snprintf(cell, sizeof cell, "%02d", (first + i - 1) % 75 + 1);
    if (i > 0)
      text += ",";
    text += cell;
  }
  return text;
}

// The four tickets the service deals a player for a game, ticket i numbered from 10i + 1; those
// in `owned` are the player's already, with the id 100 + i.
inline std::string dealtTickets(std::initializer_list<int> owned = {}) {
  Json list = Json::array();
  for (int i = 0; i < 4; ++i) {
    Json t{{"ticket", ticketNumbers(i * 10 + 1)},
           {"randomno", 1000 + i},
           {"time", "2024-05-01 09:00:00"},
           {"hash", "h" + std::to_string(i)},
           {"myticket", 0}};
    for (int o : owned)
      if (o == i) {
        t["myticket"] = 1;
        t["ticketid"] = 100 + i;
      }
    list.push_back(t);
  }
  return list.dump();
}

// The schedule ids of a JSON array text.
inline std::vector<std::string> idsOf(const std::string& text) {
  std::vector<std::string> ids;
  for (auto& game : Json::parse(text))
    ids.push_back(game["scheduleid"].get<std::string>());
  return ids;
}

class LobbyScript : public testsupport::ScriptedClient {
 public:
  using ScriptedClient::ScriptedClient;

  // Signed in as a guest with the lobby showing and the live channel open, the device's clock on
  // a whole second so that games counted from it start on the second they name.
  void connect(int coins = 500) {
    startSignedIn(coins);
    onWholeSecond();
  }
  void onWholeSecond() {
    const auto now = clock().utcNow();
    const auto past = now - std::chrono::floor<std::chrono::seconds>(now);
    if (past.count() > 0)
      frame(1.0 - std::chrono::duration<double>(past).count());
  }

  // A game starting `seconds` after the device's clock now.
  Json game(const std::string& id, double seconds, int players = 0) {
    return gameJson(id, seconds, players, clock().utcNow());
  }
  // A running game of "WorkingGames" that started `secondsAgo`; campaign 10 is real-prize.
  Json running(const std::string& id, double secondsAgo, int campaign, int players = 0) {
    auto json = game(id, -secondsAgo, players);
    json["campaignid"] = campaign;
    return json;
  }
  // The device's clock now as the server writes its "date".
  std::string serverNow(double aheadOfDevice = 0) {
    auto json = game("", aheadOfDevice);
    return json["gamedateutc"].get<std::string>() + " " + json["gametime"].get<std::string>();
  }

  GameSchedule& schedule() { return component<GameSchedule>("socket"); }
  GameLobbyUiManager& lobby() { return component<GameLobbyUiManager>("MainCanvas"); }
  NormalPrizeItem& classic(int i) { return component<NormalPrizeItem>(classicTile(i)); }
  RealPrizeItem& real(int i) { return component<RealPrizeItem>(realTile(i)); }

  // The schedule ids of the games on a row's tiles, in tile order; tiles without a game are left
  // out, and the rows bind from their first tile, so this is what the row shows.
  std::vector<std::string> classicRow() { return rowOf(&LobbyScript::classic); }
  std::vector<std::string> realRow() { return rowOf(&LobbyScript::real); }
  // The countdown a tile shows, number and unit.
  std::string countdown(const std::string& tile) {
    return textOf(tile + "/Counter/Number") + " " + textOf(tile + "/Counter/Unit");
  }

  std::size_t emitted(std::string_view name) {
    std::size_t count = 0;
    for (auto& e : channel().emitted())
      count += e.name == name;
    return count;
  }

 private:
  template <typename Tile>
  std::vector<std::string> rowOf(Tile& (LobbyScript::*tile)(int)) {
    std::vector<std::string> ids;
    for (int i = 0; i < kTiles; ++i)
      if (auto& game = (this->*tile)(i).currentBingoGame)
        ids.push_back(game->schedule_id);
    return ids;
  }
};

}  // namespace lottamo::lobbytest

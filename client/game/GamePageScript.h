#pragma once
// The game page as a player meets it, for the game's tests: a signed-in client on the production
// scenes (testsupport::ScriptedClient) with a voice for every number and a jingle for every
// result, tickets stored on the device as the ticket store leaves them, and running games entered
// by a tap on their lobby tile. Tests act on the page by path and read what it shows; the
// helpers here only name the paths and build the server's payloads.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/game/CellOnClick.h"
#include "client/game/GameResultPanels.h"
#include "client/game/GameTicketProps.h"
#include "client/game/RecentBingoCallTable.h"
#include "client/records/BingoGame.h"
#include "client/records/JsonRead.h"
#include "client/records/Prefs.h"
#include "engine/audio/WavTestFile.h"
#include "engine/platform/TestFolder.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo::gametest {

// A name or text followed by a number (GCC 12 misreads a literal + to_string in release builds).
inline std::string numbered(std::string prefix, int n) {
  prefix += std::to_string(n);
  return prefix;
}

// The 25 numbers of a ticket: column c (B to O) row r holds 15c + (r + shift) % 15 + 1, the
// centre "00".
inline std::string ticketNumbers(int shift = 0) {
  std::string text;
  for (int position = 0; position < 25; ++position) {
    const int number = 15 * (position % 5) + (position / 5 + shift) % 15 + 1;
    if (!text.empty())
      text += ",";
    text += position == 12 ? "00" : numbered(number <= 9 ? "0" : "", number);
  }
  return text;
}

// The number at `position` of ticketNumbers(shift).
inline int numberAt(int position, int shift = 0) {
  return 15 * (position % 5) + (position / 5 + shift) % 15 + 1;
}

inline constexpr const char* kDate = "2024-05-01";

inline Json callPayload(const std::vector<int>& numbers, int scheduleId = 12,
                        const std::string& date = kDate, int campaign = 0) {
  std::string calls;
  for (int n : numbers) {
    calls += calls.empty() ? "" : ",";
    calls += std::to_string(n);
  }
  return Json{{"randomcall",
               {{"randomCalls", calls},
                {"scheduleId", scheduleId},
                {"gameDate", date},
                {"campaignId", campaign}}}};
}

inline Json winnerPayload(const std::string& socketId, const std::string& name, int gender = 0,
                          int scheduleId = 12, const std::string& date = kDate,
                          const std::string& picture = "") {
  return Json{{"socketid", socketId},
              {"winnerdetails",
               {{"scheduleId", scheduleId},
                {"gameDate", date},
                {"proPicUrl", picture},
                {"details", {{"name", name}, {"gender", gender}}}}}};
}

// A tickets answer of the service: the listed (id, shift) tickets owned, filled up to four dealt
// tickets with ones the player does not own.
inline std::string dealtTickets(const std::vector<std::pair<int, int>>& ownedIdAndShift) {
  Json list = Json::array();
  for (auto& [id, shift] : ownedIdAndShift)
    list.push_back({{"ticket", ticketNumbers(shift)},
                    {"randomno", 7},
                    {"time", "t"},
                    {"hash", "h"},
                    {"myticket", 1},
                    {"ticketid", id}});
  while (list.size() < 4)
    list.push_back({{"ticket", ticketNumbers(9)}, {"randomno", 1}, {"myticket", 0}});
  return list.dump();
}

// A game as the schedule sends it.
struct GameSpec {
  int scheduleId = 12;
  int pattern = 0;  // 0: classic
  int daubAssist = 1;
  int type = 0;  // 0 classic, 1 real-prize
  int players = 2;
  std::string time = "09:55:00";  // UTC start; the client starts at 10:00:00
};

// The sounds' folder, made before the client, which loads the sounds when its scene is built.
struct VoiceFolder {
  engine::TestFolder voices;
};

class GamePageScript : private VoiceFolder, public testsupport::ScriptedClient {
 public:
  static constexpr const char* kCards = "MainCanvas/GamePage/Tickets/Cards/";
  static constexpr const char* kBoard = "MainCanvas/GamePage/Board/";

  // `typeUser` "GUEST" is a guest; any other type a player with an account of that kind.
  // `dataDir` keeps the client's data (a real settings store) for a restart on the same folder.
  explicit GamePageScript(const std::string& socketId = "me", const std::string& typeUser = "GUEST",
                          int coins = 500, const std::filesystem::path& dataDir = {})
      : testsupport::ScriptedClient(withVoices(voices, dataDir)) {
    startSignedIn(coins, socketId);
    // The client signs in accounts of other kinds through their identity services; linking a
    // guest's account to one leaves the session as this.
    if (typeUser != "GUEST") {
      Prefs::setTypeUser(settingsStore(), typeUser);
      context().vars.loginType = typeUser;
    }
  }

  static Json gameJson(const GameSpec& spec) {
    return Json{{"scheduleid", std::to_string(spec.scheduleId)},
                {"gamedateutc", kDate},
                {"gametime", spec.time},
                {"pattern", std::to_string(spec.pattern)},
                {"winningcoins", 100},
                {"winningmoney", 2.5},
                {"daubAssist", spec.daubAssist},
                {"players", spec.players},
                {"ticketprice", 10},
                {"campaignid", spec.type == 1 ? 10 : 0}};
  }
  BingoGame game(const GameSpec& spec = {}) {
    return BingoGame(gameJson(spec), true, spec.type, clock());
  }

  // Stores tickets for a game as the ticket store writes them; `complete` marks the game's
  // tickets all known, so entering the page asks the service for none.
  void storeTickets(const GameSpec& spec, const std::vector<std::pair<int, std::string>>& owned,
                    bool complete) {
    const auto key = std::to_string(spec.scheduleId) + "#" + kDate + "#" + spec.time;
    auto saved = Json::parse(Prefs::read(settingsStore(), Prefs::kSavedTickets));
    for (auto& [id, numbers] : owned)
      saved[key][std::to_string(id)] = numbers;
    Prefs::write(settingsStore(), Prefs::kSavedTickets, saved.dump());
    if (complete) {
      auto done = Json::parse(Prefs::read(settingsStore(), Prefs::kLoadingCompletedGames));
      done[key] = 1;
      Prefs::write(settingsStore(), Prefs::kLoadingCompletedGames, done.dump());
    }
  }

  // The server reports the game running and the player taps its tile, as a player joins a game
  // that has begun.
  void enter(const GameSpec& spec = {}) {
    deliver("WorkingGames", Json{{"data", Json::array({gameJson(spec)})}, {"date", serverNow()}});
    advance(0.1);
    const auto tile = spec.type == 1 ? "MainCanvas/GameLobby/RealRow/Content/RealTile0/Card"
                                     : "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile0";
    if (!tap(tile))
      throw std::logic_error(std::string("the tile did not react: ") + tile);
    advance(0.2);
  }

  // The server's list of running games now: these, and no other.
  void running(const std::vector<GameSpec>& games) {
    Json data = Json::array();
    for (const auto& spec : games)
      data.push_back(gameJson(spec));
    deliver("WorkingGames", Json{{"data", data}, {"date", serverNow()}});
  }

  // Back to the lobby with the page's back button.
  void leave() {
    if (!tap("GameBackButton"))
      throw std::logic_error("the game page's back button did not react");
    advance(0.05);
  }

  // A call event with every number called so far, as the server sends them.
  void calls(const std::vector<int>& numbers, const GameSpec& spec = {}) {
    deliver(spec.type == 1 ? "new_bingocalls_real" : "new_bingocalls",
            callPayload(numbers, spec.scheduleId, kDate, spec.type == 1 ? 10 : 0));
  }

  // Answers the last request whose URL contains `fragment`, and runs the frame that delivers it.
  void answer(std::string_view fragment, int status, const std::string& body = "") {
    http().respondTo(requestTo(fragment), engine::HttpResponse::withStatus(status, body));
    frame();
  }
  std::size_t requestsTo(std::string_view fragment) {
    std::size_t n = 0;
    for (auto& request : http().requests())
      n += request.url.find(fragment) != std::string::npos;
    return n;
  }

  // Calls the middle row of a card holding ticketNumbers(shift), with `earlier` called before
  // it, and daubs the row: the card shows BINGO in any classic game.
  void daubMiddleRow(int card = 0, int shift = 0, const GameSpec& spec = {},
                     std::vector<int> earlier = {}) {
    for (int p : {10, 11, 13, 14})
      earlier.push_back(numberAt(p, shift));
    calls(earlier, spec);
    for (int p : {10, 11, 13, 14})
      if (!tapCell(card, p))
        throw std::logic_error(numbered("a cell did not react at ", p));
  }
  // Presses BINGO on a card and answers the claim as the service does for a good one.
  void claim(int card = 0) {
    if (!tap(numbered("BingoButton", card)))
      throw std::logic_error(numbered("no BINGO to press on card ", card));
    answer("bingoV5", 200, R"({"result":"success"})");
  }

  static std::string cardPath(int card) { return std::string(kCards) + numbered("Ticket", card); }
  static std::string cellPath(int card, int position) {
    return cardPath(card) + numbered("/Grid/Cell", position);
  }
  static std::string boardCell(int number) { return std::string(kBoard) + numbered("N", number); }

  bool tapCell(int card, int position) { return tap(cellPath(card, position)); }
  int keyFound(int card, int position) {
    return component<engine::Animator>(cellPath(card, position)).GetInteger(CellOnClick::kKeyFound);
  }
  bool daubedLooking(int card, int position) {
    return component<engine::Text>(cellPath(card, position) + "/Number").color ==
           CellOnClick::kDaubedNumber;
  }
  GameTicketProps& card(int index) { return component<GameTicketProps>(cardPath(index)); }
  bool bingoShown(int card) { return shown(numbered("BingoButton", card)); }
  int shownCards() {
    int n = 0;
    for (int c = 0; c < 4; ++c)
      n += shown(cardPath(c));
    return n;
  }
  bool boardLit(int number) { return component<engine::Text>(boardCell(number)).color.a == 255; }
  int litBoardCells() {
    int lit = 0;
    for (int n = 1; n <= 75; ++n)
      lit += boardLit(n);
    return lit;
  }
  // Dims the board again, so only what the next event marks is lit.
  void dimBoard() {
    for (int n = 1; n <= 75; ++n)
      component<engine::Text>(boardCell(n)).color.a = RecentBingoCallTable::kUncalledAlpha;
  }
  std::string resultShown() { return component<GameResultPanels>("MainCanvas").resultShown(); }

  // Every number spoken so far, as clip file names ("call_07.wav").
  std::vector<std::string> spoken() { return audio().playedClips("CallAudio"); }
  std::vector<std::string> jingles() { return audio().playedClips("JingleAudio"); }

  static std::string voice(int number) {
    return numbered(number <= 9 ? "call_0" : "call_", number) + ".wav";
  }

 private:
  // Writes a short clip for every number and three jingles, where the scene loads its sounds.
  static testsupport::ScriptedClientOptions withVoices(engine::TestFolder& folder,
                                                       const std::filesystem::path& dataDir) {
    const auto sounds = folder.path() / "sounds";
    std::filesystem::create_directories(sounds);
    const auto wav = engine::testing::wavBytes(0.02);
    for (int n = 1; n <= 75; ++n)
      engine::testing::writeFile(sounds / voice(n), wav);
    for (int n = 0; n < 3; ++n)
      engine::testing::writeFile(sounds / numbered("jingle_", n).append(".wav"), wav);
    return {.assetsDir = folder.path(), .dataDir = dataDir};
  }

  // The server's clock text: the device's UTC now, so the server time offset stays 0.
  std::string serverNow() {
    const auto now = std::chrono::floor<std::chrono::seconds>(clock().utcNow());
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::hh_mm_ss time{now - day};
    const std::chrono::year_month_day date{day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
  }
};

}  // namespace lottamo::gametest

// A hostile live channel, as a player meets it against the local game server: malformed Socket.IO
// packets and every event the client handles with payloads of the wrong shape, sent while the
// player is in the lobby and while they play a running game. After each, the same page still
// shows as it was (no loader, no result, no call count gone back or out of range, no claim),
// the game ends on the page with every call the server made, and the next game can be entered.
// Lost events too: calls and the winner of the player's game dropped on the way, the page still
// ends and has every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/game/GameLiveEvents.h"
#include "engine/ui/Text.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using json = nlohmann::json;
using testsupport::TestClient;

constexpr std::size_t kMessageCap = 1024 * 1024;  // the client's largest live message
// Sent with each game the tests add. At 300 ms a call, 75 calls span about 22 s, and the table on
// the game page is expected to end while its game is still running.
constexpr int kCallIntervalMs = 300;

// Gives 0 when the object or its Text is missing or the text does not start with a number. Calls
// run from 1 to 75, so 0 fails the range check in expectSamePage() instead of passing as a number.
int textNumber(TestClient& c, const std::string& path) {
  auto* o = c.object(path);
  auto* t = o ? o->getComponent<engine::Text>() : nullptr;
  return t ? std::atoi(t->plain().c_str()) : 0;
}

int calls(TestClient& c) {
  return c.calledCount();
}

// Dereferences without a check, so the client must have been launched and its "socket" object must
// exist.
GameLiveEvents& liveEvents(TestClient& c) {
  return *c.object("socket")->getComponent<GameLiveEvents>();
}

// The calls the client holds for a game, as the server's text ("7,31,2"), or "".
std::string heldCalls(TestClient& c, const std::string& gameId) {
  // The map is keyed by id and date run together, the form Game::key() builds, so callers pass
  // key() and not the bare id.
  auto& held = liveEvents(c).gamesBingoCalls;
  auto it = held.find(gameId);
  return it == held.end() ? "" : it->second.getBingoCalls();
}

// VmHWM is the kernel's high-water mark of resident memory for the test process, which the client
// runs in. Cutting the six characters of the label leaves the padding, the number and its kB unit.
std::string peakMemory() {
  std::ifstream status("/proc/self/status");
  std::string line, peak;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0)
      peak = line.substr(6);
  return peak;
}

// atol skips the padding before the number and stops at the unit, so the result is in kB. An empty
// text gives 0.
long peakMemoryKb() {
  return std::atol(peakMemory().c_str());
}

// A game the test adds to the schedule.
struct Game {
  int id = 0;
  std::string date;
  // Joined without a separator: 900000 and "2026-01-01" give "9000002026-01-01". The same text is
  // compared with the client's currentGameID and used to look up its held calls.
  std::string key() const { return std::to_string(id) + date; }
};

// Owns one local server and one client signed in against it, and turns the server's control
// addresses into calls the tests can make. A test launches the client itself before it sends
// anything.
class HostileWorld {
 public:
  // The server starts with no bots of its own, so a game has only the bots that addGame() asks
  // for.
  HostileWorld() : server_("fast", {"--bots", "0"}), client_(server_.clientSettings()) {}

  TestClient& client() { return client_; }
  testsupport::LocalServer& server() { return server_; }

  // With `pattern` a mask of card positions a ticket wins only when it covers them all.
  Game addGame(int inSeconds, int bots = 0, int pattern = 0) {
    // Parsed with exceptions on: an answer that is not JSON, or one without the id or the date,
    // throws here, so a test can't go on with a half-filled Game.
    auto game = json::parse(server_.control("games", json{{"kind", 0},
                                                          {"in_seconds", inSeconds},
                                                          {"bots", bots},
                                                          {"pattern", pattern},
                                                          {"call_interval_ms", kCallIntervalMs}}
                                                         .dump()));
    return {game.at("scheduleid").get<int>(), game.at("gamedateutc").get<std::string>()};
  }

  // From the lobby: buys a ticket of `game` and waits for its page and first calls.
  bool playGame(const Game& game, int firstCalls) {
    auto& c = client_;
    if (!c.buyFirstTicketOf(std::to_string(game.id)))
      return false;
    // The page must show this very game, not one left from before. The 60 s also have to cover the
    // wait for the start: a game added 12 s ahead needs those and then 300 ms for each further
    // call.
    return c.runUntil(
        [&] {
          return c.isShown("GamePage") && c.context().vars.currentGameID == game.key() &&
                 calls(c) >= firstCalls;
        },
        60s, "the first calls on the game page");
  }

  json state() { return json::parse(testsupport::getControl(server_.controlUrl() + "state")); }

  // The server's record of a game: finished, running or upcoming; null when it has none.
  json gameState(const Game& game) {
    const auto all = state();
    for (const char* list : {"finished", "running", "upcoming"})
      for (const auto& g : all[list])
        if (g.value("scheduleid", 0) == game.id)
          return g;
    // Reading a field with value() from a null json throws, so a caller that can't be sure the
    // server knows the game checks is_object() first.
    return nullptr;
  }

  json counts() {
    return json::parse(testsupport::getControl(server_.controlUrl() + "hostile/counts"));
  }
  // A request the server has not counted has no entry and reads as 0, which is what the first test
  // expects at its end.
  int claims() { return counts()["rest"].value("bingoV5", 0); }
  // A running total of connections made, not the number open now: runTable() compares it before
  // and after a row to see whether the client had to connect again.
  int connections() { return counts().value("connections", 0); }

  // Sends one hostile packet; how many connections it reached.
  int send(const json& body) {
    auto answer =
        json::parse(testsupport::postControl(server_.controlUrl() + "hostile/live", body.dump()),
                    nullptr, false);
    // An answer that can't be read counts as 0 connections reached, which runTable() reports as a
    // failure.
    return answer.is_object() ? answer.value("sent", 0) : 0;
  }

  // Sends a harmless event the client shows it has read, until it has: everything sent before
  // it on the same connection was read too (or that connection was lost and a new one is up).
  bool settle() {
    auto& c = client_;
    // The number makes each marker new, so an address left by an earlier settle() can't be taken
    // for this one.
    const std::string mark = "https://marker.invalid/" + std::to_string(++marks_);
    const json marker = {{"name", "TutorialURL"}, {"payload", {{"data", mark}}}};
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
      // Sent again every 250 ms, because a marker is lost when the client has just dropped its
      // connection over the hostile packet. The first marker to arrive on the new connection then
      // ends the wait.
      send(marker);
      const auto resend = std::chrono::steady_clock::now() + 250ms;
      while (std::chrono::steady_clock::now() < resend) {
        if (c.context().webViewUrl == mark)
          return true;
        // Lets the client run for a short step between looks, so the marker is noticed soon after
        // it is read.
        c.runFor(16ms);
      }
    }
    return false;
  }

 private:
  // Declared before the client, whose constructor argument comes from the server's settings.
  // Members are destroyed in reverse order, so the client also goes away while its server is still
  // up.
  testsupport::LocalServer server_;
  TestClient client_;
  int marks_ = 0;
};

// A row of the table: what it is, the hostile/live body, made when it is sent, and whether the
// client ends the connection on it (a packet it cannot read, as Socket.IO clients do) and comes
// back on a new one.
struct Row {
  // The body is a function because many rows depend on the moment: the calls held so far and the
  // socket id both change while the table runs. It also keeps the huge payloads from being built
  // before their turn.
  std::string what;
  std::function<json()> body;
  bool reconnects = false;
};

// Raw Socket.IO packet text without the Engine.IO type digit, for input that an event with a name
// and payload could not express.
json frame(std::string text) {
  return {{"frame", std::move(text)}};
}

json event(const std::string& name, json payload) {
  return {{"name", name}, {"payload", std::move(payload)}};
}

// nested(2) gives "[[]]": well-formed JSON, so only the depth is hostile.
std::string nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// A chat event whose frame is `size` bytes long with the Engine.IO type digit.
std::string chatFrameOf(std::size_t size) {
  const std::string head = R"(2["GameChat",{"index":1,"name":")";
  const std::string tail = R"("}])";
  // The 1 stands for the type digit that is not in this text. The head has 32 characters and the
  // tail 3, so a size of 1048512 (the cap less 64) takes 1048476 letters. The size must be at
  // least 36, or the unsigned subtraction wraps round.
  return head + std::string(size - 1 - head.size() - tail.size(), 'a') + tail;
}

std::vector<Row> frameRows() {
  // A packet starts with its type (2 an event, 4 a connect error, 5 an event with binary
  // attachments), then the attachment count and a dash, a namespace and a comma, and an
  // acknowledgement id. So "51-" announces one attachment and "599999999999-" announces
  // 99999999999, more than 32 bits hold. Rows without true are packets the client must put up with
  // on the same connection: another namespace, an attachment still owed and a long but allowed
  // frame.
  return {
      {"an unknown packet type", [] { return frame("7"); }, true},
      {"an unknown packet type with data", [] { return frame(R"(9["new_bingocalls",{}])"); }, true},
      {"a packet that is not a type", [] { return frame("x{}"); }, true},
      {"truncated JSON",
       [] { return frame(R"(2["new_bingocalls",{"randomcall":{"randomCalls":"1,2)"); }, true},
      {"a frame that is only an event type", [] { return frame("2"); }, true},
      {"a frame that is only a connect error", [] { return frame("4"); }, true},
      {"fifty thousand levels of nesting",
       [] { return frame("2[\"new_bingocalls\"," + nested(50000) + "]"); }, true},
      {"an event name that is a number", [] { return frame(R"(2[5,{"randomcall":{}}])"); }, true},
      {"an event name that is an object", [] { return frame(R"(2[{"a":1}])"); }, true},
      {"an event with no name", [] { return frame("2[]"); }, true},
      {"an event that is not an array", [] { return frame(R"(2{"new_bingocalls":1})"); }, true},
      {"an acknowledgement id past 64 bits",
       [] { return frame(R"(2999999999999999999999999["new_bingocalls",{}])"); }, true},
      {"another namespace", [] { return frame(R"(2/admin,["new_bingocalls",{}])"); }},
      {"binary attachments that never come",
       [] { return frame(R"(51-["new_bingocalls",{"_placeholder":true,"num":0}])"); }},
      {"a binary attachment count past 32 bits",
       [] { return frame(R"(599999999999-["new_bingocalls",{}])"); }, true},
      {"a frame just under the message cap", [] { return frame(chatFrameOf(kMessageCap - 64)); }},
      {"a frame just over the message cap", [] { return frame(chatFrameOf(kMessageCap + 64)); },
       true},
  };
}

json hugeArray(std::size_t n, const json& element = 0) {
  // Goes through a vector to get n copies; braces around n and the element would make a list of
  // just those two values.
  return json(std::vector<json>(n, element));
}

// Events of every kind the client handles, with payloads of the wrong shape. `game` is the page's
// game (a made-up one in the lobby), `held` the calls the client holds for it.
std::vector<Row> eventRows(const Game& game, std::function<std::string()> held,
                           std::function<std::string()> ownSocket) {
  // Far from the page's own id, so rows using it speak of a game the player is not in: 900000 in
  // the lobby gives 1000000.
  const int other = game.id + 100000;
  // Only a reference, but the lambdas below capture by value, which copies the string itself. The
  // rows are run after this function has returned, so a capture by reference would dangle.
  const auto& date = game.date;
  // A well-formed calls event apart from the two values passed in, so each row is wrong in one
  // chosen place and the client can't reject it for another reason.
  auto callsOf = [game](const json& randomCalls, const json& id) {
    return json{{"randomcall",
                 {{"randomCalls", randomCalls},
                  {"scheduleId", id},
                  {"gameDate", game.date},
                  {"campaignId", 0}}}};
  };
  // Puts the bad entry behind the calls the client holds when the row is sent: "7,31" and "0" give
  // "7,31,0". An event carries the whole game so far, so without that prefix it would also be
  // wrong for being too short. An empty entry gives "7,31,", and with nothing held the entry
  // stands alone.
  auto heldAnd = [held](const std::string& more) {
    const auto so = held();
    return so.empty() ? more : so + "," + more;
  };
  // The socket id says who won. Given the player's own, the event claims that they did, so a
  // client that matched it too loosely would open the win panel.
  auto winner = [date](const json& socketId, const json& id) {
    return json{{"socketid", socketId},
                {"winnerdetails",
                 {{"scheduleId", id},
                  {"gameDate", date},
                  {"proPicUrl", ""},
                  {"details", {{"name", "Hostile"}, {"gender", 0}}}}}};
  };
  // Builds "75,74,...,1", with the comma left out after the last number.
  std::string allCalls;
  for (int n = 75; n >= 1; --n)
    allCalls += std::to_string(n) + (n > 1 ? "," : "");
  // Cycles through 1 to 75, so each entry is in range and only the length and the repeats are
  // wrong: entry 0 is 1, entry 75 is 1 again and the last is 25. pop_back() removes the comma
  // after it.
  std::string manyCalls;
  for (int n = 0; n < 100000; ++n)
    manyCalls += std::to_string(n % 75 + 1) + ",";
  manyCalls.pop_back();

  std::vector<Row> rows = {
      // Calls.
      {"calls with no payload", [] { return event("new_bingocalls", nullptr); }},
      {"calls as an empty object", [] { return event("new_bingocalls", json::object()); }},
      {"calls as text",
       [] {
         return event("new_bingocalls", {{"randomcall", "1,2,3"}});
       }},
      {"calls as an array",
       [] {
         return event("new_bingocalls", {{"randomcall", {1, 2, 3}}});
       }},
      {"calls without the game",
       [=] {
         // Has calls but neither id nor date, so nothing says which game they belong to; the page
         // must not take them for its own.
         return event("new_bingocalls", {{"randomcall", {{"randomCalls", heldAnd("1")}}}});
       }},
      {"calls as a number", [=] { return event("new_bingocalls", callsOf(7, game.id)); }},
      {"calls as an array of numbers",
       [=] {
         return event("new_bingocalls", callsOf({1, 2, 3}, game.id));
       }},
      {"call 0", [=] { return event("new_bingocalls", callsOf(heldAnd("0"), game.id)); }},
      {"call 76", [=] { return event("new_bingocalls", callsOf(heldAnd("76"), game.id)); }},
      {"call -1", [=] { return event("new_bingocalls", callsOf(heldAnd("-1"), game.id)); }},
      {"call 1e300", [=] { return event("new_bingocalls", callsOf(heldAnd("1e300"), game.id)); }},
      {"call 7.5", [=] { return event("new_bingocalls", callsOf(heldAnd("7.5"), game.id)); }},
      {"an empty call", [=] { return event("new_bingocalls", callsOf(heldAnd(""), game.id)); }},
      {"a duplicated earlier call",
       [=] {
         const auto so = held();
         const auto first = so.substr(0, so.find(','));
         // With "7,31,2" held this sends "7,31,2,7": a longer text with no new number in it. If
         // nothing is held there is no first call to repeat, and 5 is sent twice instead.
         return event("new_bingocalls",
                      callsOf(so + "," + (first.empty() ? "5,5" : first), game.id));
       }},
      {"an earlier call event again",
       [=] {
         const auto so = held();
         // Only the first call, as an event that arrives late would have it. It is shorter than
         // what the client holds, and the count on the page must not go back to 1.
         return event("new_bingocalls", callsOf(so.substr(0, so.find(',')), game.id));
       }},
      {"the game's id as a word",
       [=] { return event("new_bingocalls", callsOf(heldAnd("1"), "abc")); }},
      {"the game's id as 1e300",
       [=] { return event("new_bingocalls", callsOf(heldAnd("1"), 1e300)); }},
      {"the game's date as a number",
       [=] {
         auto e = callsOf(heldAnd("1"), game.id);
         // Everything else in the event fits the page's game; only the type of the date is wrong.
         e["randomcall"]["gameDate"] = 20260101;
         return event("new_bingocalls", e);
       }},
      {"every call of another game",
       [=] { return event("new_bingocalls", callsOf(allCalls, other)); }},
      {"a hundred thousand calls",
       [=] { return event("new_bingocalls", callsOf(manyCalls, game.id)); }},
      {"a hundred thousand calls as a payload",
       [] { return event("new_bingocalls", hugeArray(100000, 1)); }},
      {"real-prize calls of the classic game out of range",
       [=] { return event("new_bingocalls_real", callsOf(heldAnd("99"), game.id)); }},
      // Winners.
      {"a winner with no payload", [] { return event("new_winner", nullptr); }},
      {"a winner as text", [] { return event("new_winner", "you won"); }},
      {"a winner as an array",
       [] {
         return event("new_winner", {1, 2, 3});
       }},
      {"a winner without details",
       [=] {
         // Uses the player's own socket id, so the missing details are all that keeps this from
         // being their win.
         return event("new_winner", {{"socketid", ownSocket()}});
       }},
      {"winner details as an array",
       [=] {
         return event("new_winner", {{"socketid", ownSocket()}, {"winnerdetails", {1, 2}}});
       }},
      {"the player as winner of a game they are not in",
       [=] { return event("new_winner", winner(ownSocket(), other)); }},
      {"another as winner of a game the player is not in",
       [=] { return event("new_winner", winner("nobody", other)); }},
      {"a winner of game 1e300", [=] { return event("new_winner", winner(ownSocket(), 1e300)); }},
      {"a winner of game -1", [=] { return event("new_winner", winner(ownSocket(), -1)); }},
      {"a winner with the game's date as a number",
       [=] {
         auto e = winner(ownSocket(), game.id);
         // The nearest row to a real win: the player's own socket id and the id of the game they
         // are in, with only the date wrong. The win panel must stay closed.
         e["winnerdetails"]["gameDate"] = 5;
         return event("new_winner", e);
       }},
      {"a winner with a socket id as an array",
       [=] {
         return event("new_winner", winner({1, 2}, other));
       }},
      {"a winner with a hundred thousand details",
       [=] {
         auto e = winner("nobody", other);
         e["winnerdetails"]["details"] = hugeArray(100000);
         return event("new_winner", e);
       }},
      {"a real-prize winner of a game the player is not in",
       [=] { return event("new_winner_real", winner(ownSocket(), other)); }},
      {"a real-prize winner as text", [] { return event("new_winner_real", "x"); }},
      // The schedule and the players.
      {"the game lists with no payload", [] { return event("CompleteGames", nullptr); }},
      {"the game lists as text",
       [] {
         return event("CompleteGames", {{"gameList", "x"}});
       }},
      {"the game lists of numbers",
       [] {
         return event("CompleteGames", {{"gameList", {{1}, {2}}}});
       }},
      {"a listed game of wrong types",
       [] {
         // The list is sent as a pair of lists, the second one empty, so the wrong types sit where
         // a listed game is read and are not turned away at the outer level.
         return event("CompleteGames",
                      {{"gameList", {{{{"scheduleid", {1}}, {"pattern", "x"}}}, json::array()}}});
       }},
      {"a hundred thousand listed games",
       [] {
         return event("CompleteGames",
                      {{"gameList", {hugeArray(100000, json::object()), json::array()}}});
       }},
      {"the running games with no payload", [] { return event("WorkingGames", nullptr); }},
      {"the running games as text",
       [] {
         return event("WorkingGames", {{"data", "x"}});
       }},
      {"the running games of numbers",
       [] {
         return event("WorkingGames", {{"data", {1, 2}}});
       }},
      {"a running game of wrong types",
       [] {
         return event("WorkingGames", {{"data", {{{"scheduleid", {1}}, {"pattern", 1}}}}});
       }},
      {"player counts as text", [] { return event("PlayersCount", "x"); }},
      {"player counts of wrong types",
       [=] {
         // The key here is the id and date with a colon between them, as in "900000:2026-01-01",
         // unlike Game::key(). The key is sound and its value is an array instead of a count.
         return event("PlayersCount", {{std::to_string(game.id) + ":" + date, {1}}});
       }},
      {"fifty thousand player counts",
       [] {
         json counts = json::object();
         for (int i = 0; i < 50000; ++i)
           counts[std::to_string(i) + ":x"] = i;
         return event("PlayersCount", counts);
       }},
      {"online players of wrong types",
       [] {
         return event("onlineplayers", {{"scheduleId", {1}}, {"onlinePlayers", "x"}});
       }},
      {"online players 1e300",
       [=] {
         // 1e300 is valid JSON but far beyond what an integer type holds, so reading it as a count
         // needs a range check and not just a type check.
         return event("onlineplayers",
                      {{"scheduleId", game.id}, {"gameDate", date}, {"onlinePlayers", 1e300}});
       }},
      {"the start notice as an array",
       [] {
         return event("gamestartNotification", {1, 2});
       }},
      {"a join reply with no socket id", [] { return event("joinreply", json::object()); }},
      {"a join reply with a socket id as an array",
       [] {
         // Must leave the player's socket id as it was: expectSamePage() compares the id after
         // each row.
         return event("joinreply", {{"socketid", {1}}});
       }},
      {"a leave reply as text", [] { return event("Leavereply", "x"); }},
      {"a message as an array", [] { return event("message", {1}); }},
      {"the players of the game as an array",
       [=] {
         return event("PlayerImagesWhole",
                      {{"scheduleId", game.id}, {"gameDate", date}, {"participants", {1, 2}}});
       }},
      {"fifteen thousand players of the game",
       [=] {
         // Each participant's value is itself JSON text, hence the dump(), so the client has 15000
         // small documents to parse inside the one event.
         json participants = json::object();
         for (int i = 0; i < 15000; ++i)
           participants["p" + std::to_string(i)] =
               json{{"name", "P" + std::to_string(i)}, {"proPic", ""}, {"gender", i % 2}}.dump();
         return event(
             "PlayerImagesWhole",
             {{"scheduleId", game.id}, {"gameDate", date}, {"participants", participants}});
       }},
      {"the players of the game of wrong types",
       [=] {
         // Two different faults in one map: a value that is not text at all, and a text that is
         // not JSON.
         return event("PlayerImagesWhole", {{"scheduleId", game.id},
                                            {"gameDate", date},
                                            {"participants", {{"a", 5}, {"b", "{not json"}}}});
       }},
      {"a player of wrong types",
       [=] {
         return event("PlayerImagesSingleImproved",
                      {{"scheduleId", game.id},
                       {"gameDate", date},
                       {"participant", {{"key", {1}}, {"name", 5}, {"gender", "x"}}}});
       }},
      {"a player as text",
       [] {
         return event("PlayerImagesSingleImproved", {{"participant", "x"}});
       }},
      // Chat and stickers.
      {"a sticker with no payload", [] { return event("GameChat", nullptr); }},
      {"a sticker of wrong types",
       [=] {
         return event("GameChat",
                      {{"index", "x"}, {"scheduleid", {1}}, {"gamedate", 5}, {"name", 7}});
       }},
      {"sticker -1",
       [=] {
         return event("GameChat", {{"index", -1}, {"scheduleid", game.id}, {"gamedate", date}});
       }},
      {"sticker 1e300",
       [=] {
         return event("GameChat", {{"index", 1e300}, {"scheduleid", game.id}, {"gamedate", date}});
       }},
      {"sticker 99999",
       [=] {
         return event("GameChat", {{"index", 99999}, {"scheduleid", game.id}, {"gamedate", date}});
       }},
      {"a reaction with no payload", [] { return event("EmojiChat", nullptr); }},
      {"a reaction out of range",
       [=] {
         // In this event gameID carries the date and scheduleID the number. Both match the page's
         // game, so it is the indexes that have to be refused.
         return event("EmojiChat", {{"emojiIndex", -1},
                                    {"windowIndex", 99},
                                    {"subWindow", -5},
                                    {"gameID", date},
                                    {"scheduleID", game.id}});
       }},
      {"a reaction of wrong types",
       [=] {
         return event(
             "EmojiChat",
             {{"emojiIndex", "x"}, {"windowIndex", {1}}, {"subWindow", 1e300}, {"gameID", 5}});
       }},
      // The leaderboards, the wallet, adverts, notices and themes.
      {"most bingos as text", [] { return event("MostBingos", "x"); }},
      {"weekly most bingos of wrong types",
       [] {
         return event("WeeklyMostBingos", {{"data", 5}});
       }},
      {"daily most bingos as numbers",
       [] {
         return event("DailyMostBingos", {1, 2, 3});
       }},
      {"yesterday's winners of wrong types",
       [] {
         return event("YesterdayWinners", {{{"name", 5}, {"count", "x"}}});
       }},
      {"twelve thousand recent winners",
       [] {
         // The names and ids are plausible and repeated 12000 times; the date has three words but
         // is no date, and the bingo count is beyond any integer type.
         return event("WinnerData", {{"data", hugeArray(12000, {{"name", "W"},
                                                                {"campaignid", 10},
                                                                {"gamedate", "x y z"},
                                                                {"numberOfBingos", 1e300}})}});
       }},
      {"twenty-five thousand of the day's most bingos",
       [] {
         return event("DailyMostBingos",
                      {{"data", hugeArray(25000, {{"name", 5}, {"gender", "x"}, {"bingos", -1}})}});
       }},
      {"yesterday's topper as an array", [] { return event("YesterdayTopper", {1}); }},
      {"last week's topper as text", [] { return event("LastWeekTopper", "x"); }},
      {"the week's start as an object",
       [] {
         return event("WeekStart", {{"a", 1}});
       }},
      {"the day's start of 1e300", [] { return event("DayStart", 1e300); }},
      {"the number of bingos as text", [] { return event("NumberOfBingos", "many"); }},
      {"the money threshold as broken JSON", [] { return event("MoneyThreshold", "{not json"); }},
      {"the money threshold of 1e300",
       [] {
         return event("MoneyThreshold", {{"data", 1e300}});
       }},
      {"adverts of wrong types",
       [] {
         return event("InGameAds", {{"data", {1}}});
       }},
      {"the banner type as an array", [] { return event("TypeOfBanner", {1}); }},
      {"video advert coins as text", [] { return event("VideoAdsCoins", "x"); }},
      {"an in-game notice of wrong types",
       [] {
         return event("InGameNotification", {{"data", 5}, {"title", {1}}});
       }},
      {"a topic message as an array",
       [] {
         return event("TopicMessage", {1, 2});
       }},
      {"a theme of wrong types",
       [] {
         return event("Theme", {{"theme", {1}}, {"data", 5}});
       }},
      {"the tutorial address as a number",
       [] {
         // The same event that settle() uses as its marker. The marker sent straight after this
         // row must still be taken, or settle() runs into its 30 s limit.
         return event("TutorialURL", {{"data", 5}});
       }},
      {"an event the client does not know", [] { return event("NoSuchEvent", {1}); }},
  };
  // Added last, so the rows that cost the connection come after the event rows. The temporary
  // vector lives until the loop ends, so its rows can be moved out.
  for (auto& row : frameRows())
    rows.push_back(std::move(row));
  return rows;
}

// What a row must leave: the lobby or the game page as it was.
struct Page {
  // Chooses what expectSamePage() checks. The lobby uses the tile and leaves gameKey empty; a game
  // uses gameKey and lastCalls. The call count and the socket id are brought up to date as the
  // table runs, the rest stays fixed.
  bool game = false;
  std::string gameKey;
  std::string tile;  // in the lobby: a tile that must stay
  int lastCalls = 0;
  std::string socketId;
};

void expectNoLoader(TestClient& c) {
  for (const char* loader : {"Loading", "TicketLoading", "GamePageLoading", "LoadingTitle"})
    EXPECT_FALSE(c.isShown(loader)) << loader << " left on";
}

// Run after each row, once settle() has shown that the client read it. Raises page.lastCalls when
// it passes, so the next row is held to the newest count.
void expectSamePage(TestClient& c, Page& page) {
  expectNoLoader(c);
  // runTable() has already stored the new id if the connection was replaced, so a difference here
  // means that a hostile event changed it.
  EXPECT_EQ(c.context().socket_id, page.socketId) << "the player's socket id";
  if (!page.game) {
    EXPECT_TRUE(c.isShown("GameLobby"));
    EXPECT_FALSE(c.isShown("GamePage"));
    EXPECT_FALSE(c.isShown("TicketPage"));
    EXPECT_TRUE(c.isShown(page.tile)) << "the day's games still listed";
    return;
  }
  EXPECT_TRUE(c.isShown("GamePage"));
  EXPECT_EQ(c.context().vars.currentGameID, page.gameKey);
  for (const char* panel :
       {"WinPanel", "LossPanel", "RealWinPanel", "RealLossPanel", "GameOverPanel"})
    EXPECT_FALSE(c.isShown(panel)) << panel << " shown in a running game";
  const int now = calls(c);
  // The game goes on calling while the table runs, so the count may grow but not shrink: after a
  // row that ended at 5, 5 or 7 is fine and 4 is not.
  EXPECT_GE(now, page.lastCalls) << "the call count went back";
  EXPECT_GE(now, 1);
  EXPECT_LE(now, 75);
  // Compares with the count read above. The client is not run in between, so a new call can't come
  // in and make the two differ.
  EXPECT_EQ(c.litBoardCells(), now) << "the board lights exactly the calls counted";
  for (const char* name :
       {"BallEnter", "SmallBallA_Enter", "SmallBallB_Enter", "SmallBallC_Enter"}) {
    const std::string ball = std::string("MainCanvas/GamePage/Balls/") + name;
    // Ends only this function, before the count is stored; runTable() then sees the failure and
    // stops.
    ASSERT_NE(c.object(ball), nullptr) << ball;
    // A ball that is not shown may have no number yet, so only visible ones are checked.
    if (!c.isShown(ball))
      continue;
    const int number = textNumber(c, ball + "/Number");
    EXPECT_TRUE(number >= 1 && number <= 75) << name << " shows " << number;
  }
  page.lastCalls = now;
}

// Runs the table against the page; returns how many rows cost the live connection.
int runTable(HostileWorld& world, const std::vector<Row>& rows, Page& page, const char* where) {
  // For each row: note the connection count, send, wait until the client has read past it, let any
  // reconnecting notice go, then compare the count and the page. Checked earlier, the page could
  // look right merely because the packet had not been read yet.
  auto& c = world.client();
  int cuts = 0;
  long cutMs = 0;
  long slowestMs = 0;
  std::string slowest;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(where) + ": " + row.what);
    const auto started = std::chrono::steady_clock::now();
    // Taken before the send, since the client may drop the connection as soon as it reads the
    // packet.
    const int connectionsBefore = world.connections();
    EXPECT_GE(world.send(row.body()), 1) << "the player is connected";
    EXPECT_TRUE(world.settle()) << "the client reads on";
    // A connection lost on a bad packet comes back, and the page shows it is back.
    EXPECT_TRUE(c.runUntil([&] { return !c.isShown("ReconnectingNotice"); }, 10s,
                           "the reconnecting notice to go"));
    const bool cut = world.connections() != connectionsBefore;
    // Checked both ways: a packet that should end the connection must do so, and one that the
    // client can ignore must not cost it.
    EXPECT_EQ(cut, row.reconnects) << "a new connection";
    cuts += cut;
    if (cut) {
      // A new connection brings a new socket id with its first reply.
      EXPECT_TRUE(c.runUntil([&] { return c.context().socket_id != page.socketId; }, 10s,
                             "the new connection's socket id"));
      // From here on the new id is the expected one, both for the check just below and for the
      // rows that follow.
      page.socketId = c.context().socket_id;
    }
    expectSamePage(c, page);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    // Rows with a reconnection are averaged apart. Their time is mostly the wait for the new
    // connection and would hide an event that is slow to handle.
    if (cut) {
      cutMs += ms;
    } else if (ms > slowestMs) {
      slowestMs = ms;
      slowest = row.what;
    }
    // Stops at the first bad row: later ones would be judged against a page that is already wrong,
    // and their failures would bury the one that matters. The count returned then covers only the
    // rows that ran.
    if (::testing::Test::HasFailure())
      break;
  }
  std::cout << where << ": " << rows.size() << " rows, " << cuts << " cost the connection (back in "
            << (cuts ? cutMs / cuts : 0) << " ms on average); slowest other row \"" << slowest
            << "\", " << slowestMs << " ms\n";
  return cuts;
}

TEST(HostileLive, MalformedLiveInputLeavesTheLobbyAndTheGamePageAsTheyWere) {
  HostileWorld world;
  auto& c = world.client();
  c.launch();
  ASSERT_TRUE(c.signInAsGuest());
  const std::string tile0 = "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile0";
  ASSERT_TRUE(c.runUntil(
      [&] {
        // The socket id has to be there as well as the tile, because the Page below records it as
        // the value each row must preserve.
        return c.isShown(tile0) && !c.isShown("LoadingTitle") && !c.context().socket_id.empty();
      },
      30s, "the day's games"));
  testsupport::postControl(world.server().controlUrl() + "hostile/clear", "{}");

  // (a) In the lobby: rows about a game that does not exist.
  const Game madeUp{900000, "2026-01-01"};
  Page lobby{false, "", tile0, 0, c.context().socket_id};
  // Reads the id when a row is sent, not now, since each reconnection brings a new one.
  auto own = [&] { return c.context().socket_id; };
  const auto started = std::chrono::steady_clock::now();
  // The made-up game has no calls on the client, so a fixed history stands in and rows such as the
  // duplicated call still have something to repeat.
  const auto rows = eventRows(
      madeUp, [] { return std::string("1,2,3"); }, own);
  const int lobbyCuts = runTable(world, rows, lobby, "lobby");
  // runTable() only notes its failures and returns, so this is what ends the test.
  ASSERT_FALSE(HasFailure());
  const auto lobbySeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // (b) On the page of a running game the player holds a ticket for.
  const Game game = world.addGame(12);
  // Waits for three calls, so there is a real history for the rows that extend, repeat or shorten
  // it.
  ASSERT_TRUE(world.playGame(game, 3));
  Page playing{true, game.key(), "", calls(c), c.context().socket_id};
  // Looks the calls up again for each row, so an event made late in the table extends the history
  // as it stands then.
  const auto gameRows = eventRows(
      game, [&] { return heldCalls(c, game.key()); }, own);
  const auto tableStarted = std::chrono::steady_clock::now();
  const int gameCuts = runTable(world, gameRows, playing, "game");
  ASSERT_FALSE(HasFailure());
  const auto gameSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - tableStarted).count();
  // If the table outlasted the game, its later rows would have met a finished game and proved
  // nothing about a running one.
  EXPECT_EQ(world.gameState(game).value("status", ""), "running")
      << "the table ran while the game was calling";

  // The game ends on the page with every call the server made, and nobody claimed. The next game
  // is on its way meanwhile.
  ASSERT_TRUE(c.runUntil([&] { return calls(c) == 75; }, 60s, "the last call"));
  // Added now, 20 s ahead, so it is still to come when the player gets back to the lobby.
  const Game next = world.addGame(20);
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("GameOverPanel"); }, 60s, "the game's end"));
  const auto finished = world.gameState(game);
  EXPECT_EQ(finished.value("status", ""), "over");
  // The fallback of -1 can't equal a count, so a record without its calls fails here.
  EXPECT_EQ(calls(c), finished.value("calls", -1)) << "every call seen";
  EXPECT_EQ(c.litBoardCells(), finished.value("calls", -1));
  // Rows named the player as winner and fed the client calls that were not made; none of that may
  // have led it to claim a bingo.
  EXPECT_EQ(world.claims(), 0) << "no claim was made";
  EXPECT_TRUE(finished["winner"].is_null());

  // The player goes on to the next game.
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/GameOverPanel/LobbyButton"));
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("GameLobby") && !c.isShown("GamePage"); }, 10s,
                         "the lobby"));
  ASSERT_TRUE(world.playGame(next, 1));
  // The board must start afresh: a cell still lit from the finished game would make it exceed the
  // count.
  EXPECT_EQ(c.litBoardCells(), calls(c));

  std::cout << rows.size() << " rows in the lobby (" << lobbyCuts << " reconnections, "
            << lobbySeconds << " s), " << gameRows.size() << " on the game page (" << gameCuts
            << " reconnections, " << gameSeconds << " s); peak memory" << peakMemory() << "\n";
  // The figure is in kB, so the limit is 204800 kB, or 200 MB, for the whole test including its
  // largest payloads.
  EXPECT_LT(peakMemoryKb(), 200 * 1024);
}

// Lost events: calls of the player's game dropped on the way, and then its last calls and its
// winner. Each call event carries the whole game so far, so the next one that comes through brings
// the lost calls; with none coming, the server's list of running games tells the page its game is
// over, the page asks for it, and ends with every call and the result.
TEST(HostileLive, LostCallsAndALostWinnerStillEndThePageWithEveryCall) {
  HostileWorld world;
  auto& c = world.client();
  c.launch();
  ASSERT_TRUE(c.signInAsGuest());
  // A bot wins it, and only once its card is full: late in the game, after the lost calls.
  constexpr int kFullCard = (1 << 25) - 1;
  // (1 << 25) - 1 sets bits 0 to 24, one for each position of a five by five card, so a ticket
  // wins only once all are covered. The 1 is the number of bots.
  const Game game = world.addGame(12, 1, kFullCard);
  ASSERT_TRUE(world.playGame(game, 3));
  // Asks the server to withhold the next `times` events of one kind, and only those of this game.
  auto drop = [&](const char* event, int times) {
    testsupport::postControl(
        world.server().controlUrl() + "hostile/drop",
        json{{"event", event}, {"times", times}, {"schedule_id", game.id}}.dump());
  };

  // Three calls lost: the fourth brings them, the counter going up by four at once.
  std::vector<int> seen{calls(c)};
  int largestStep = 0;
  drop("new_bingocalls", 3);
  // Records each change of the counter and its size. If the page shows 5 when three events are
  // lost, the next to arrive carries 9 calls and the step is 4. A step of 1 may still come first,
  // from an event already on its way, so the wait goes on until the big one.
  const bool caughtUp = c.runUntil(
      [&] {
        const int now = calls(c);
        if (now != seen.back()) {
          largestStep = std::max(largestStep, now - seen.back());
          seen.push_back(now);
        }
        return largestStep >= 4;
      },
      30s, "the call after the lost ones");
  std::string counts;
  for (int n : seen)
    counts += " " + std::to_string(n);
  // Lists each count seen, next to the server's own, so a failure tells a client that missed the
  // jump from a server that stopped calling.
  ASSERT_TRUE(caughtUp) << "the counter showed" << counts << "; the server called "
                        << world.gameState(game).value("calls", -1);
  EXPECT_GE(largestStep, 4) << counts;
  // Shows that the lost numbers were marked too: if only the newest were lit, the board would be
  // three cells behind the counter.
  EXPECT_EQ(c.litBoardCells(), calls(c)) << "the lost calls are on the board";
  EXPECT_TRUE(c.isShown("GamePage"));

  // Every call from now on lost, and the winner too.
  drop("new_bingocalls", 1000);
  // The 1000 above is more than the 75 calls a game can have, so no later call gets through. A
  // game has one winner event, so one is enough here.
  drop("new_winner", 1);
  const int stalled = calls(c);
  const auto started = std::chrono::steady_clock::now();
  // Waits for any of the three panels, the wrong one included: a mistaken win then fails at its
  // own check below rather than as a timeout.
  ASSERT_TRUE(c.runUntil(
      [&] { return c.isShown("LossPanel") || c.isShown("GameOverPanel") || c.isShown("WinPanel"); },
      60s, "the game's end on the page"))
      << "the page shows " << calls(c) << " calls of game " << c.context().vars.currentGameID
      << " (page shown: " << c.isShown("GamePage") << ", connected to the server "
      << world.connections() << " times); the server has " << world.gameState(game).dump();
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const auto finished = world.gameState(game);
  // Needed before the value() calls that follow, which throw on the null that stands for an
  // unknown game.
  ASSERT_TRUE(finished.is_object());
  EXPECT_NE(finished.value("status", ""), "running");
  EXPECT_EQ(calls(c), finished.value("calls", -1)) << "every call seen";
  EXPECT_EQ(c.litBoardCells(), finished.value("calls", -1));
  EXPECT_FALSE(c.isShown("WinPanel"));
  // Either end is accepted, as long as the page tells the one the server recorded.
  if (finished["winner"].is_object()) {
    EXPECT_TRUE(c.isShown("LossPanel")) << "the bot's win is told";
    // The panel shows the name up to its first space: "Lucky Bot" is shown as "Lucky". Without a
    // space, find() gives npos and the whole name is compared.
    EXPECT_EQ(c.textOf("MainCanvas/GamePage/LossPanel/WinnerName"),
              finished["winner"]
                  .value("name", "")
                  .substr(0, finished["winner"].value("name", "").find(' ')));
  } else {
    EXPECT_TRUE(c.isShown("GameOverPanel"));
  }
  for (const char* loader : {"Loading", "GamePageLoading"})
    EXPECT_FALSE(c.isShown(loader)) << loader;
  std::cout << "calls stalled at " << stalled << " of " << finished.value("calls", -1)
            << "; the page ended " << seconds << " s later ("
            << (finished["winner"].is_object() ? "won by a bot" : "nobody won") << ")\n";

  // Back in the lobby, with the lost events cleared.
  ASSERT_TRUE(c.tap(c.isShown("LossPanel") ? "MainCanvas/GamePage/LossPanel/LobbyButton"
                                           : "MainCanvas/GamePage/GameOverPanel/LobbyButton"));
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("GameLobby") && !c.isShown("GamePage"); }, 10s,
                         "the lobby"));
}

}  // namespace
}  // namespace lottamo

/*
 * Brings the scripted client to the states whose panels are to be looked at, playing both the
 * player's finger and the server. Server events go in through deliver(), HTTP requests are
 * answered with made-up JSON and picture files, and buttons are pressed by object path; frame() or
 * advance() then lets the client react. A script starts with inLobby(), which signs in and shows
 * the schedule; openTicketPage() and enterGame() tap tiles of that lobby, and completeMiddleRow()
 * relies on the first ticket enterGame() saves. answerPictures() and answer() share answered_, so
 * neither answers what the other already has.
 */
#include "tests/look/PanelScript.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "client/records/Prefs.h"
#include "engine/frontend/CanvasSpace.h"
#include "engine/media/PictureDecoder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tap.h"
#include "tests/support/SourcePath.h"

namespace looktest {

namespace {

// A name or text followed by a number (GCC 12 misreads a literal + to_string in release builds).
std::string numbered(std::string prefix, int n) {
  prefix += std::to_string(n);
  return prefix;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The prize and sponsor pictures of the real-prize games, as the local server names them.
const char* const kPrizes[] = {"prizes/headphones.png", "prizes/watch.png", "prizes/hamper.png"};
const char* const kSponsors[] = {"sponsors/northwind.png", "sponsors/bluepeak.png"};

// Counts from 10:00: timeAfter(5) is "10:05:00" and timeAfter(97) is "11:37:00".
std::string timeAfter(int minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:00", 10 + minutes / 60, minutes % 60);
  return text;
}

}  // namespace

PanelScript::PanelScript(engine::ScreenSize screen)
    : testsupport::ScriptedClient(
          testsupport::ScriptedClientOptions{.screen = screen,
                                             .start = testsupport::kScriptedStart,
                                             .localOffset = {},
                                             .assetsDir = {},
                                             .settings = {}}),
      screen_(screen) {
  capture_ =
      std::make_shared<engine::OnDemandCapture>(world(), screen, engine::ArtFolders{LOOK_PICTURES});
  world().services().set<engine::ScreenCapture>(capture_);
  // The hook keeps a plain pointer, so the capture must live as long as frames are run; capture_
  // shares its ownership.
  afterEachFrame([capture = capture_.get()] { capture->deliverCaptures(); });
}

// Scripted time moves a thirtieth of a second a round, but the limit is in real time, for work
// that goes on outside the frames. The condition is tested before the deadline, so one that
// already holds returns true without a frame.
bool PanelScript::settleUntil(const std::function<bool()>& done, double wallSeconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(wallSeconds));
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    advance(1.0 / 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Taps the centre of the object at `path` when a finger there would really press it. The object
// must itself be a Button: otherwise it can never be the taker, and the call ends in a throw.
void PanelScript::fingerTap(std::string_view path) {
  auto* object = world().find(path);
  if (!object)
    throw std::logic_error("no active object " + std::string(path) + " to tap");
  const auto space = engine::primaryCanvasSpace(world(), screen_);
  const auto centre = engine::worldRect(*object, space.size).center();
  auto* hit = engine::touchedAt(world(), centre, space.size);
  // The topmost thing touched is often a label or picture inside the button, so the nearest Button
  // at or above it counts as the one that takes the tap.
  const engine::GameObject* taker = hit;
  while (taker && !taker->getComponent<engine::Button>())
    taker = taker->parent();
  if (taker == object) {
    engine::tapAt(world(), centre, space.size, engine::drawnByItsAnimator);
  } else {
    // What a finger cannot reach is a fault of its own; the button is pressed as the command
    // line's --tap does, so the panels behind it are still looked at.
    missedTaps_.push_back(std::string(path) + ": a finger on it reaches " +
                          (hit ? hit->path() : std::string("nothing")));
    auto* button = object->getComponent<engine::Button>();
    if (!button || !button->click())
      throw std::logic_error("no button at " + std::string(path) + " reacted");
  }
  frame();
}

// Runs in whole quarter seconds, rounded up: settle(0.3) advances by 0.5. Pictures are answered
// before each step and once more at the end, for requests made during the last step.
void PanelScript::settle(double seconds) {
  for (double t = 0; t < seconds; t += 0.25) {
    answerPictures();
    advance(0.25);
  }
  answerPictures();
}

// Answered requests are remembered by their index in http().requests(), so this holds only while
// that list keeps its order and drops nothing.
bool PanelScript::pending(std::size_t index) {
  if (answered_.count(index))
    return false;
  return !http().wasCancelled(index);
}

void PanelScript::answerPictures() {
  const std::string base = kImageBase;
  // The size is read anew each round, so requests added while others are being answered are
  // covered too.
  for (std::size_t i = 0; i < http().requests().size(); ++i) {
    const auto& url = http().requests()[i].url;
    if (url.rfind(base, 0) != 0 || !pending(i))
      continue;
    // The pictures as the local server serves them: the drawn prizes and sponsors, then its own.
    const std::string name = url.substr(base.size());
    auto file = std::filesystem::path(LOOK_PRIZES) / name;
    if (!std::filesystem::is_regular_file(file))
      file = std::filesystem::path(LOOK_ADS) / name;
    if (!std::filesystem::is_regular_file(file))
      file = testsupport::sourcePath("server/images/" + name);
    // Marked before responding, so a call back into this class during the response finds the
    // request no longer pending.
    answered_.insert(i);
    http().respondTo(i, std::filesystem::is_regular_file(file)
                            ? engine::HttpResponse::withStatus(200, readFile(file))
                            : engine::HttpResponse::withStatus(404, "not found"));
  }
  frame();
}

void PanelScript::fillAdverts() {
  const auto drawn = [](const char* name) {
    const auto bytes = readFile(std::filesystem::path(LOOK_ADS) / name);
    return engine::decodePicture(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  };
  ads().fill(context().settings.BANNER_ANDROID, drawn("banner.png"));
  ads().fill(context().settings.INTERSTITIAL_ANDROID, drawn("interstitial.png"));
  frame();
}

// Answers the newest pending request whose URL contains `fragment`; older matches stay pending.
// Throws when there is none, so a script that expects a request the client never made stops here.
void PanelScript::answer(std::string_view fragment, int status, const std::string& body) {
  for (std::size_t i = http().requests().size(); i-- > 0;) {
    if (http().requests()[i].url.find(fragment) == std::string::npos || !pending(i))
      continue;
    answered_.insert(i);
    http().respondTo(i, engine::HttpResponse::withStatus(status, body));
    frame();
    return;
  }
  throw std::logic_error("no pending request to " + std::string(fragment));
}

// The id and pattern go out as strings, the other figures as numbers. The campaign id, 10 for a
// real-prize game and 0 for a classic one, must agree with the one calls() sends.
Json PanelScript::gameJson(const GameSpec& game) {
  Json json{{"scheduleid", std::to_string(game.scheduleId)},
            {"gamedateutc", kDate},
            {"gametime", game.time},
            {"pattern", std::to_string(game.pattern)},
            {"winningcoins", 150},
            {"winningmoney", 0.5},
            {"daubAssist", 1},
            {"players", game.players},
            {"ticketprice", game.type == 1 ? 20 : 10},
            {"campaignid", game.type == 1 ? 10 : 0}};
  if (game.type == 1) {
    // The id picks the pictures in turn, so neighbouring games differ: id 7 gets prize 7 % 3 = 1,
    // the watch, and sponsor 7 % 2 = 1, bluepeak.
    const std::size_t i = static_cast<std::size_t>(game.scheduleId);
    json["name"] = "Prize game";
    json["realprize_url"] = kPrizes[i % std::size(kPrizes)];
    json["sponsor_url"] = kSponsors[i % std::size(kSponsors)];
  }
  return json;
}

// The 25 cells row by row, two digits each, with "00" for the free centre cell. Without a shift
// the text begins "01,16,31,46,61,02".
std::string PanelScript::ticketNumbers(int shift) {
  std::string text;
  for (int position = 0; position < 25; ++position) {
    const int number = numberAt(position, shift);
    if (!text.empty())
      text += ",";
    text += position == 12 ? "00" : numbered(number <= 9 ? "0" : "", number);
  }
  return text;
}

// Column c holds numbers from 15c + 1 to 15c + 15, and the shift moves the rows within that range,
// wrapping at 15. Position 13 is row 2, column 3: 45 + 2 + 1 = 48 unshifted. Five rows never
// repeat a number in a column.
int PanelScript::numberAt(int position, int shift) {
  return 15 * (position % 5) + (position / 5 + shift) % 15 + 1;
}

// Four tickets with shifts 0, 3, 6 and 9, of which the first `owned` are the player's. Only those
// carry a ticket id, from 100 up, the same ids and numbers that enterGame() saves.
std::string PanelScript::dealtTickets(int owned) {
  Json list = Json::array();
  for (int i = 0; i < 4; ++i) {
    Json ticket{{"ticket", ticketNumbers(i * 3)}, {"randomno", 7 + i}, {"myticket", i < owned}};
    if (i < owned)
      ticket.update({{"time", "t"}, {"hash", "h"}, {"ticketid", 100 + i}});
    list.push_back(ticket);
  }
  return list.dump();
}

// Only the time of day follows the scripted clock, cut to whole seconds; the date is kDate, as in
// the games' own JSON.
std::string PanelScript::serverNow() {
  const auto now = std::chrono::floor<std::chrono::seconds>(clock().utcNow());
  const auto day = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::hh_mm_ss time{now - day};
  char text[32];
  std::snprintf(text, sizeof text, "%s %02d:%02d:%02d", kDate, int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  return text;
}

void PanelScript::showSchedule() {
  Json classic = Json::array(), real = Json::array();
  for (int i = 0; i < 10; ++i) {
    // Ids run on from kNextClassic and kNextReal without gaps, in the order of the tiles;
    // openTicketPage() works out the tile number from that.
    classic.push_back(gameJson({kNextClassic.scheduleId + i, 0, timeAfter(5 + 5 * i), 0, 4 + i}));
    real.push_back(gameJson({kNextReal.scheduleId + i, 1, timeAfter(7 + 10 * i), 3, 1 + i}));
  }
  deliver("CompleteGames", Json{{"gameList", Json::array({classic, real})}, {"gameCacheId", "c1"}});
  deliver("WorkingGames",
          Json{{"data", Json::array({gameJson(kRunningClassic), gameJson(kRunningReal)})},
               {"date", serverNow()}});
  calls({7, 22, 41, 58, 64}, kRunningClassic);
  // On an unshifted ticket 3 and 18 are the first two cells of the middle row, and 33 is the
  // number the free centre hides.
  calls({3, 18, 33}, kRunningReal);
}

void PanelScript::inLobby(const std::string& account) {
  startSignedIn(500);
  // An empty account leaves the type that startSignedIn() set. Otherwise both the stored type and
  // the one in use are changed, so that they agree.
  if (!account.empty()) {
    lottamo::Prefs::setTypeUser(store(), account);
    context().vars.loginType = account;
  }
  showSchedule();
  settle();
}

// For a coming game only, in a lobby already shown. The third classic game has id kNextClassic +
// 2, so index 2 and ClassicTile3.
void PanelScript::openTicketPage(const GameSpec& game) {
  const int index = game.scheduleId - (game.type == 1 ? kNextReal : kNextClassic).scheduleId;
  // The running game takes the first tile of its row.
  const std::string tile =
      game.type == 1
          ? numbered("MainCanvas/GameLobby/RealRow/Content/RealTile", index + 1) + "/Card"
          : numbered("MainCanvas/GameLobby/ClassicRow/Content/ClassicTile", index + 1);
  fingerTap(tile);
  settle(0.3);
  // answer() throws when nothing is pending, so it is called only if the client asked for tickets.
  // None of those dealt is the player's.
  if (requested("getTickets"))
    answer("getTickets", 200, dealtTickets(0));
  settle();
}

// Enters a running game as a player who already holds `cards` tickets. It taps tile 0 of the row
// whatever the id, so `game` must be the one running there.
void PanelScript::enterGame(const GameSpec& game, int cards) {
  const auto key = std::to_string(game.scheduleId) + "#" + kDate + "#" + game.time;
  Json saved, done;
  for (int i = 0; i < cards; ++i)
    saved[key][std::to_string(100 + i)] = ticketNumbers(i * 3);
  done[key] = 1;
  // Both records are written under the same id#date#time key before the tap, so they are in place
  // when the game opens.
  lottamo::Prefs::write(store(), lottamo::Prefs::kSavedTickets, saved.dump());
  lottamo::Prefs::write(store(), lottamo::Prefs::kLoadingCompletedGames, done.dump());
  fingerTap(game.type == 1 ? "MainCanvas/GameLobby/RealRow/Content/RealTile0/Card"
                           : "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile0");
  settle();
}

// Joins the numbers as "3,18,33" in the order given, without dropping repeats.
void PanelScript::calls(const std::vector<int>& numbers, const GameSpec& game) {
  std::string list;
  for (int n : numbers)
    list += (list.empty() ? "" : ",") + std::to_string(n);
  deliver(game.type == 1 ? "new_bingocalls_real" : "new_bingocalls",
          Json{{"randomcall",
                {{"randomCalls", list},
                 {"scheduleId", game.scheduleId},
                 {"gameDate", kDate},
                 {"campaignId", game.type == 1 ? 10 : 0}}}});
}

// Cells 10, 11, 13 and 14 are the middle row without its free centre, numbers 3, 18, 48 and 63 on
// the unshifted first ticket. `earlier` is sent along so that the message holds the whole list of
// calls. The calls settle before the cells are tapped.
void PanelScript::completeMiddleRow(const GameSpec& game, std::vector<int> earlier) {
  for (int p : {10, 11, 13, 14})
    earlier.push_back(numberAt(p));
  calls(earlier, game);
  settle(0.5);
  for (int p : {10, 11, 13, 14})
    fingerTap(numbered("MainCanvas/GamePage/Tickets/Cards/Ticket0/Grid/Cell", p));
  settle(0.5);
}

// The caller chooses the socket id and so whose win is announced; the prizes repeat the 150 coins
// and 0.5 money of gameJson().
void PanelScript::winner(const std::string& socketId, const std::string& name,
                         const GameSpec& game) {
  deliver(game.type == 1 ? "new_winner_real" : "new_winner",
          Json{{"socketid", socketId},
               {"winnerdetails",
                {{"scheduleId", game.scheduleId},
                 {"gameDate", kDate},
                 {"proPicUrl", ""},
                 {"details", {{"name", name}, {"gender", 0}}},
                 {"winningcoins", 150},
                 {"winningmoney", 0.5}}}});
}

}  // namespace looktest

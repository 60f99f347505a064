// Hostile pictures against the local server's hostile mode: every picture the client asks for
// (prize and sponsor pictures on the tiles, the players' and winners' pictures, the advert
// posters, the signed-in player's own picture) answered with 100 MB, a small PNG that inflates to
// 4096 x 4096, damaged bytes, bytes that are no picture, an error, a trickle or nothing. Each row
// runs a fresh client in the lobby and on a ticket page and checks that frames keep coming, that
// the default picture or nothing shows, that memory stays low and that each failing picture is
// asked for only a few times; then the fault is cleared and the real pictures arrive: after the
// next pause when the answer was an error or too large, at the next start after a 404, and, with
// LOTTAMO_PICTURE_RECOVERY=1 (too slow for CI), within a minute after bytes that make no picture
// and within 30 s after a trickle or a stall (the pause and the request deadline run from the
// failure, not from the clear).
//
// Memory of the whole program under the same faults (figures, not a test):
//   scripts/picture-memory-probe   (runs `lottamo --autoplay --games 2` against a normal server,
//                                   then against one whose every picture is 100 MB or a bomb)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "client/game/GameResultPanels.h"
#include "client/lobby/GameTileItem.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RemainingTime.h"
#include "client/media/GlobalImageHandler.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "client/tickets/TicketPageUiManager.h"
#include "engine/core/GameObject.h"
#include "engine/identity/Base64Url.h"
#include "engine/media/PictureEncoder.h"
#include "engine/ui/Tap.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/ScriptedBrowser.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testsupport::TestClient;

constexpr std::size_t kMaxResidentBytes = std::size_t{200} << 20;
constexpr const char* kTicketPage = "MainCanvas/TicketPage";
constexpr int kRealTiles = 10;

std::string classicTilePath(int i) {
  return "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile" + std::to_string(i);
}
std::string realTilePath(int i) {
  return "MainCanvas/GameLobby/RealRow/Content/RealTile" + std::to_string(i) + "/Card";
}

// VmRSS and VmHWM of this process (the client runs in it), in bytes.
struct Memory {
  std::size_t rss = 0;
  std::size_t peak = 0;
};
Memory memoryNow() {
  std::ifstream status("/proc/self/status");
  Memory m;
  for (std::string line; std::getline(status, line);) {
    std::istringstream in(line);
    std::string key;
    std::size_t kb = 0;
    in >> key >> kb;
    if (key == "VmRSS:")
      m.rss = kb << 10;
    if (key == "VmHWM:")
      m.peak = kb << 10;
  }
  return m;
}
double mb(std::size_t bytes) {
  return static_cast<double>(bytes) / (1 << 20);
}

std::string base64Of(const std::vector<std::uint8_t>& bytes) {
  return engine::base64UrlEncode(std::string(bytes.begin(), bytes.end()));
}

engine::Picture gradient(int side) {
  engine::Picture p;
  p.width = p.height = side;
  p.rgba.resize(static_cast<std::size_t>(side) * side * 4);
  for (std::size_t i = 0; i < p.rgba.size(); ++i)
    p.rgba[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
  return p;
}

// A real picture whose pixel data is overwritten from a quarter of the way to the last bytes:
// the signature and the header still say it is a picture.
std::vector<std::uint8_t> damaged(std::vector<std::uint8_t> bytes) {
  for (std::size_t i = bytes.size() / 4; i + 8 < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(0x5a ^ (i * 31));
  return bytes;
}

// The requests the server saw per picture since the last clear.
std::map<std::string, int> pictureRequests(const testsupport::LocalServer& server) {
  const auto counts =
      json::parse(testsupport::getControl(server.controlUrl() + "hostile/counts"), nullptr, false);
  std::map<std::string, int> out;
  if (counts.is_object() && counts["images"].is_object())
    for (const auto& [path, n] : counts["images"].items())
      out[path] = n.get<int>();
  return out;
}
int mostRequests(const std::map<std::string, int>& counts) {
  int most = 0;
  for (const auto& [path, n] : counts)
    most = std::max(most, n);
  return most;
}

// Runs frames until `done` or `span`, timing the gap between frames; the longest gap, in seconds.
struct FrameWatch {
  double longest = 0;
  bool run(TestClient& c, std::chrono::milliseconds span, const std::function<bool()>& done,
           const char* what) {
    auto last = std::chrono::steady_clock::now();
    return c.runUntil(
        [&] {
          const auto now = std::chrono::steady_clock::now();
          longest = std::max(longest, std::chrono::duration<double>(now - last).count());
          last = now;
          return done();
        },
        span, what);
  }
  void runFor(TestClient& c, std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    run(
        c, span + 5s, [&] { return std::chrono::steady_clock::now() >= end; }, "the span");
  }
};

// Frames kept coming and memory stayed low while the fault held; the figures and the requests
// per picture go to the output.
void expectFramesAndMemoryHeld(const char* what, const std::map<std::string, int>& asked,
                               double seconds, const FrameWatch& frames, const Memory& now) {
  EXPECT_LT(frames.longest, 0.5);
  EXPECT_LT(now.peak, kMaxResidentBytes);
  std::printf(
      "[ row ] %-22s %2zu pictures, at most %d requests each in %.0f s; longest frame "
      "%3.0f ms; RSS %3.0f MB, peak %3.0f MB\n",
      what, asked.size(), mostRequests(asked), seconds, frames.longest * 1000, mb(now.rss),
      mb(now.peak));
  for (const auto& [path, n] : asked)
    std::printf("        %d x %s\n", n, path.c_str());
  std::fflush(stdout);
}

GlobalImageHandler& pictures(TestClient& c) {
  return *c.object("socket")->getComponent<GlobalImageHandler>();
}

bool isServerPicture(TestClient& c, const std::string& url) {
  const auto& s = c.context().settings;
  return url.rfind(s.image_base_url, 0) == 0 || url.rfind(s.ads_base_url, 0) == 0;
}

// The pictures kept for the server's URLs: how many are real, and whether any is other than a
// real picture or the default one.
struct Kept {
  int real = 0;
  int other = 0;
};
Kept keptPictures(TestClient& c) {
  const auto& fallback = pictures(c).defaultImage;
  Kept k;
  for (const auto& [url, sprite] : c.context().localSprites) {
    if (!isServerPicture(c, url))
      continue;
    if (sprite.picture)
      ++k.real;
    else if (sprite.asset != fallback.asset)
      ++k.other;
  }
  return k;
}

// The prize and sponsor pictures on the real-prize tiles that show a decoded picture.
int tilePicturesShown(TestClient& c) {
  int shown = 0;
  for (int i = 0; i < kRealTiles; ++i) {
    auto* tile = c.object(realTilePath(i));
    auto* item = tile ? tile->getComponent<GameTileItem>() : nullptr;
    if (!item || !item->currentBingoGame)
      continue;
    shown += item->PrizeImage->picture ? 1 : 0;
    shown += item->SponsorImage->picture ? 1 : 0;
  }
  return shown;
}

int firstRealTile(TestClient& c) {
  for (int i = 0; i < kRealTiles; ++i) {
    auto* tile = c.object(realTilePath(i));
    auto* item = tile ? tile->getComponent<GameTileItem>() : nullptr;
    if (item && item->currentBingoGame && tile->activeInHierarchy())
      return i;
  }
  return -1;
}

// A classic tile whose game starts far enough away for its ticket page to stay open.
int classicTileToBuyFrom(TestClient& c) {
  for (int i = 0; i < 10; ++i) {
    auto* tile = c.object(classicTilePath(i));
    auto* item = tile ? tile->getComponent<NormalPrizeItem>() : nullptr;
    if (!item || !item->currentBingoGame)
      continue;
    if (remainingSeconds(*item->currentBingoGame, c.context().vars.timeDifference,
                         *c.context().clock) > 30)
      return i;
  }
  return -1;
}

enum class Recovery {
  AfterPause,     // the next try after the pause brings the real picture
  AfterMinute,    // pictures that do not decode wait the longest pause
  AfterDeadline,  // the request that trickles or stalls ends at the transport's deadline
  AfterRestart,   // the server said it has no such picture: the default stays for the run
};

struct Row {
  const char* what;
  std::string fault;  // the hostile control body, without the path
  Recovery recovery;
};

// Waits longer than CI can: LOTTAMO_PICTURE_RECOVERY=1 waits for every row's real pictures.
bool waitsForEveryRecovery() {
  const char* v = std::getenv("LOTTAMO_PICTURE_RECOVERY");
  return v && std::string(v) == "1";
}

void setEveryPicture(const testsupport::LocalServer& server, const std::string& fault) {
  testsupport::postControl(server.controlUrl() + "hostile/clear", "{}");
  testsupport::postControl(server.controlUrl() + "hostile/image", R"({"path":"*",)" + fault + "}");
}

// What a row saw while its fault held.
void checkWhileFaulted(const testsupport::LocalServer& server, TestClient& c, const Row& row,
                       const FrameWatch& frames, double seconds, Memory& peak) {
  const auto asked = pictureRequests(server);
  const Kept kept = keptPictures(c);
  const Memory now = memoryNow();
  peak.peak = std::max(peak.peak, now.peak);
  EXPECT_GE(asked.size(), 3u) << "the client asked for too few pictures to tell";
  // The first try and a few after pauses of 0.5, 1, 2 and 4 s at most.
  EXPECT_LE(mostRequests(asked), 6);
  EXPECT_EQ(kept.real, 0) << "a faulted answer became a picture";
  EXPECT_EQ(kept.other, 0);
  EXPECT_EQ(tilePicturesShown(c), 0);
  expectFramesAndMemoryHeld(row.what, asked, seconds, frames, now);
}

void checkRecovery(const testsupport::LocalServer& server, TestClient& c, const Row& row,
                   FrameWatch& frames, const std::filesystem::path& folder) {
  testsupport::postControl(server.controlUrl() + "hostile/clear", "{}");
  const auto cleared = std::chrono::steady_clock::now();
  const auto since = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - cleared).count();
  };
  if (row.recovery == Recovery::AfterRestart) {
    frames.runFor(c, 2s);
    EXPECT_EQ(tilePicturesShown(c), 0) << "the default stays until the next start";
    TestClient next(server.clientSettings(), folder);
    next.launch();
    EXPECT_TRUE(next.runUntil([&] { return tilePicturesShown(next) > 0; }, 30s,
                              "the real pictures at the next start"));
    std::printf("[ row ] %-22s real pictures at the next start, %.1f s after the clear\n", row.what,
                since());
    return;
  }
  if (row.recovery != Recovery::AfterPause && !waitsForEveryRecovery())
    return;
  EXPECT_TRUE(frames.run(
      c, row.recovery == Recovery::AfterPause ? 20s : 80s, [&] { return tilePicturesShown(c) > 0; },
      "the real pictures after the clear"));
  std::printf("[ row ] %-22s real pictures %.1f s after the clear\n", row.what, since());
}

// One row: a fresh player signs in as a guest and waits in the lobby, then opens a classic
// game's ticket page (the posters show there) and closes it, all while every picture is faulted;
// then the fault is cleared.
void playRow(const testsupport::LocalServer& server, const Row& row, Memory& peak) {
  SCOPED_TRACE(row.what);
  setEveryPicture(server, row.fault);
  const auto folder = testsupport::makeTempFolder("lottamo-hostile-pictures");
  {
    TestClient c(server.clientSettings(), folder);
    FrameWatch frames;
    c.launch();
    ASSERT_TRUE(frames.run(
        c, 20s, [&] { return c.isShown("GuestButton"); }, "the choice"));
    ASSERT_TRUE(c.tap("GuestButton"));
    ASSERT_TRUE(frames.run(
        c, 20s, [&] { return firstRealTile(c) >= 0; }, "the lobby's tiles"));
    const auto start = std::chrono::steady_clock::now();
    frames.runFor(c, 3s);
    int tile = -1;
    ASSERT_TRUE(frames.run(
        c, 20s, [&] { return (tile = classicTileToBuyFrom(c)) >= 0; },
        "a classic game to buy for"));
    ASSERT_TRUE(engine::tapByName(c.world(), classicTilePath(tile)));
    ASSERT_TRUE(frames.run(
        c, 20s, [&] { return c.isShown(kTicketPage) && !c.isShown("MainCanvas/TicketLoading"); },
        "the ticket page"));
    frames.runFor(c, 2s);
    ASSERT_TRUE(c.tap(std::string(kTicketPage) + "/CloseButton"));
    frames.runFor(c, 1s);
    EXPECT_TRUE(c.isShown("MainCanvas/GameLobby"));
    checkWhileFaulted(
        server, c, row, frames,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), peak);
    checkRecovery(server, c, row, frames, folder);
  }
  std::filesystem::remove_all(folder);
}

void playTable(const std::vector<Row>& rows) {
  testsupport::LocalServer server;
  const Memory baseline = memoryNow();
  std::printf("[ memory ] before the table: RSS %.0f MB, peak %.0f MB\n", mb(baseline.rss),
              mb(baseline.peak));
  Memory peak = baseline;
  for (const auto& row : rows)
    playRow(server, row, peak);
  std::printf("[ memory ] after the table: peak %.0f MB\n", mb(peak.peak));
}

TEST(HostilePictures, AnswersThatFailAtOnceShowTheDefaultAndAreAskedForAfterPausesThatDouble) {
  playTable({
      // A body over the cap fails the download: tried again after pauses that double.
      {"100 MB", R"("content_type":"image/png","body":"0123456789abcdef","repeat":6553600)",
       Recovery::AfterPause},
      {"HTTP 500", R"("status":500,"body":"busy")", Recovery::AfterPause},
      {"HTTP 404", R"("status":404,"body":"none")", Recovery::AfterRestart},
      {"a PNG bomb 4096x4096",
       R"("content_type":"image/png","png_bomb":{"width":4096,"height":4096})",
       Recovery::AfterMinute},
  });
}

TEST(HostilePictures, DamagedSlowOrMissingPicturesShowTheDefaultAndAreAskedForAFewTimes) {
  const std::string damagedPng = base64Of(damaged(engine::encodePng(gradient(96))));
  const std::string damagedJpeg = base64Of(damaged(engine::encodeJpeg(gradient(96), 85)));
  playTable({
      {"a damaged PNG", R"("content_type":"image/png","body_base64":")" + damagedPng + "\"",
       Recovery::AfterMinute},
      {"a damaged JPEG", R"("content_type":"image/jpeg","body_base64":")" + damagedJpeg + "\"",
       Recovery::AfterMinute},
      {"no picture", R"("content_type":"image/png","body":"<html>busy</html>")",
       Recovery::AfterMinute},
      {"a trickle", R"("content_type":"image/png","body":"x","repeat":4000,"trickle_ms":250)",
       Recovery::AfterDeadline},
      {"a stall", R"("stall":true)", Recovery::AfterDeadline},
  });
}

// A game played while every picture is 100 MB: the page plays to the bot's win, the loss panel
// shows the winner's default picture, and the player goes back to the lobby.
TEST(HostilePictures, AGamePlayedWhileEveryPictureIs100MBEndsOnScreenWithTheWinnersDefaultPicture) {
  testsupport::LocalServer server("fast", {"--bots", "0"});
  setEveryPicture(server,
                  R"("content_type":"image/png","body":"0123456789abcdef","repeat":6553600)");
  TestClient c(server.clientSettings());
  FrameWatch frames;
  c.launch();
  ASSERT_TRUE(c.signInAsGuest());
  const auto start = std::chrono::steady_clock::now();
  const auto game = json::parse(
      server.control("games", R"({"kind":0,"in_seconds":12,"bots":3,"call_interval_ms":150})"));
  const std::string id = std::to_string(game.at("scheduleid").get<int>());
  std::string tile;
  ASSERT_TRUE(frames.run(
      c, 20s, [&] { return !(tile = c.classicTileOf(id)).empty(); }, "the game's tile"));
  ASSERT_TRUE(c.tap(tile));
  const std::string card = std::string(kTicketPage) + "/Cards/TicketCard0";
  ASSERT_TRUE(frames.run(
      c, 20s, [&] { return c.isShown(card); }, "the dealt tickets"));
  ASSERT_TRUE(c.tap(card));
  ASSERT_TRUE(c.tap(std::string(kTicketPage) + "/BuyButton"));
  ASSERT_TRUE(frames.run(
      c, 20s, [&] { return c.isShown(card + "/Bought"); }, "the purchase"));
  ASSERT_TRUE(frames.run(
      c, 60s, [&] { return c.isShown("MainCanvas/GamePage/LossPanel"); }, "the bot's win"));
  frames.runFor(c, 2s);

  const auto asked = pictureRequests(server);
  const Memory now = memoryNow();
  const auto& winner =
      *c.object("MainCanvas")->getComponent<GameResultPanels>()->WinnerAvatarNormal;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(c.textOf("MainCanvas/GamePage/LossPanel/WinnerName").empty());
  EXPECT_FALSE(winner.picture) << "the winner's picture failed: the default shows";
  EXPECT_FALSE(winner.sprite.empty());
  EXPECT_EQ(keptPictures(c).real, 0);
  EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const auto& a) {
    return a.first.rfind("profiles/", 0) == 0;
  })) << "the winner's picture was asked for";
  // Tries at 0, 0.5, 1.5, 3.5, 7.5, 15.5 and 31.5 s at most, and the banner once a panel closes.
  EXPECT_LE(mostRequests(asked), 9);
  expectFramesAndMemoryHeld("a game", asked, seconds, frames, now);
  ASSERT_TRUE(c.tap("MainCanvas/GamePage/LossPanel/LobbyButton"));
  EXPECT_TRUE(frames.run(
      c, 10s, [&] { return c.isShown("GameLobby") && !c.isShown("GamePage"); }, "the lobby"));
}

// The signed-in player's own picture comes by its own path (the menu's picture and the triple-win
// panel's): while it fails it is asked for after pauses that double from a fifth of a second, not
// five times a second, and it shows once the server answers again. A signed-in player also opens a
// real-prize game's ticket page, which shows the sponsor's picture.
TEST(HostilePictures, TheSignedInPlayersOwnPictureThatFailsIsAskedForAFewTimesThenShows) {
  testsupport::LocalServer server("fast", {"--bots", "0", "--identity-standins"});
  testsupport::ScriptedBrowser browser{server};
  browser.plays({{"login", "bea@example.test"}, {"name", "Bea Moss"}}, "consent", "google");
  auto settings = server.clientSettings();
  settings.browser_command = browser.command();
  settings.sign_in_timeout_seconds = 60;
  setEveryPicture(server, R"("status":500,"body":"busy")");
  const Memory baseline = memoryNow();

  TestClient c(settings);
  FrameWatch frames;
  c.launch();
  ASSERT_TRUE(frames.run(
      c, 20s, [&] { return c.isShown("GuestButton"); }, "the choice"));
  ASSERT_TRUE(c.tap("MainCanvas/LoginChoice/GoogleButton"));
  ASSERT_TRUE(frames.run(
      c, 30s, [&] { return c.isShown("MainCanvas/GenderQuestion"); }, "the gender question"));
  ASSERT_TRUE(c.tap("MainCanvas/GenderQuestion/Card/FemaleButton"));
  ASSERT_TRUE(frames.run(
      c, 30s, [&] { return c.isShown("MainCanvas/SignInSuccess"); }, "the success panel"));
  const auto signedIn = std::chrono::steady_clock::now();
  ASSERT_TRUE(c.tap("MainCanvas/SignInSuccess/Card/OkButton"));
  const std::string own = Prefs::proPicUrl(*c.context().store);
  const auto& base = c.context().settings.image_base_url;
  ASSERT_EQ(own.rfind(base, 0), 0u) << own;
  const std::string ownPath = own.substr(base.size());
  const auto& menuPicture =
      *c.object("MainCanvas/SideMenu/ProfilePicture")->getComponent<engine::Image>();

  int tile = -1;
  ASSERT_TRUE(frames.run(
      c, 40s,
      [&] {
        for (int i = 0; i < kRealTiles && tile < 0; ++i) {
          auto* item = c.object(realTilePath(i))->getComponent<GameTileItem>();
          if (item->currentBingoGame &&
              remainingSeconds(*item->currentBingoGame, c.context().vars.timeDifference,
                               *c.context().clock) > 20)
            tile = i;
        }
        return tile >= 0;
      },
      "a real-prize game to buy for"));
  ASSERT_TRUE(engine::tapByName(c.world(), realTilePath(tile)));
  ASSERT_TRUE(frames.run(
      c, 20s, [&] { return c.isShown(kTicketPage) && !c.isShown("MainCanvas/TicketLoading"); },
      "the real-prize ticket page"));
  const auto& sponsor = *c.object("MainCanvas")->getComponent<TicketPageUiManager>()->sponsorImage;
  frames.runFor(c, 3s);
  EXPECT_FALSE(sponsor.picture) << "the sponsor's picture failed: nothing or the default shows";
  ASSERT_TRUE(c.tap(std::string(kTicketPage) + "/CloseButton"));
  frames.run(
      c, 20s, [&] { return std::chrono::steady_clock::now() - signedIn >= 10s; }, "ten seconds");

  const auto asked = pictureRequests(server);
  const Memory now = memoryNow();
  const int ownAsked = asked.count(ownPath) ? asked.at(ownPath) : 0;
  // Tries at 0, 0.2, 0.6, 1.4, 3, 6.2 s: a handful, not fifty.
  EXPECT_GE(ownAsked, 3);
  EXPECT_LE(ownAsked, 8);
  EXPECT_LE(mostRequests(asked), 8);
  EXPECT_FALSE(menuPicture.picture);
  std::printf("[ own picture ] %s asked for %d times (memory before the sign-in: peak %.0f MB)\n",
              ownPath.c_str(), ownAsked, mb(baseline.peak));
  expectFramesAndMemoryHeld(
      "own picture, HTTP 500", asked,
      std::chrono::duration<double>(std::chrono::steady_clock::now() - signedIn).count(), frames,
      now);

  testsupport::postControl(server.controlUrl() + "hostile/clear", "{}");
  const auto cleared = std::chrono::steady_clock::now();
  EXPECT_TRUE(frames.run(
      c, 30s, [&] { return menuPicture.picture != nullptr; }, "the own picture after the clear"));
  EXPECT_FALSE(c.object("MainCanvas/SideMenu/Avatar")->activeSelf())
      << "the picture shows, not the avatar";
  std::printf("[ own picture ] shown %.1f s after the clear\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - cleared).count());
}

}  // namespace
}  // namespace lottamo

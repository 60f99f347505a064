// From launch to a live lobby against the local game server: the sign-in choice, the guest
// account, the tiles bound to the server's games with live countdowns, and the stored session on
// the next start.
#include <gtest/gtest.h>

#include "client/lobby/NormalPrizeItem.h"
#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"
#include "engine/ui/Tap.h"
#include "engine/ui/Text.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using testsupport::TestClient;

// Gives an empty string when the object is missing, has no Text component or is inactive anywhere
// up its hierarchy, so the waits below can poll it before the lobby exists and take empty as "not
// shown yet".
std::string textAt(TestClient& c, const std::string& path) {
  auto* o = c.object(path);
  auto* t = o ? o->getComponent<engine::Text>() : nullptr;
  return t && o->activeInHierarchy() ? t->plain() : std::string();
}

std::string tilePath(int i) {
  return "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile" + std::to_string(i);
}

// The schedule ids bound to the classic row, in tile order.
std::vector<std::string> classicScheduleIds(TestClient& c) {
  // Tiles without a bound game are skipped, so ten ids mean that the whole row is bound; with
  // fewer, an id's position need not be its tile's number.
  std::vector<std::string> ids;
  for (int i = 0; i < 10; ++i) {
    auto* tile = c.object(tilePath(i));
    auto* item = tile ? tile->getComponent<NormalPrizeItem>() : nullptr;
    if (item && item->currentBingoGame)
      ids.push_back(item->currentBingoGame->schedule_id);
  }
  return ids;
}

// The client must already be launched. False means that one of the two waits ran out; a tap that
// fails is recorded as a test failure, but the wait for the lobby still runs.
bool signInAsGuest(TestClient& c) {
  if (!c.runUntil([&] { return c.isShown("GuestButton"); }, 20s, "the sign-in choice"))
    return false;
  EXPECT_TRUE(engine::tapByName(c.world(), "GuestButton"));
  return c.runUntil(
      [&] { return textAt(c, "MainCanvas/GameLobby/AccountBar/UserName").rfind("Guest", 0) == 0; },
      20s, "the guest's lobby");
}

TEST(Lobby, AGuestSeesTheServersGamesCountingDownAndStartedGamesLeave) {
  testsupport::LocalServer server;
  TestClient c(server.clientSettings());
  c.launch();
  ASSERT_TRUE(signInAsGuest(c));
  EXPECT_EQ(textAt(c, "MainCanvas/GameLobby/AccountBar/Coins"), "500");

  // Both rows bound; a tile's countdown falls as seconds pass.
  ASSERT_TRUE(
      c.runUntil([&] { return classicScheduleIds(c).size() == 10; }, 20s, "ten classic tiles"));
  EXPECT_FALSE(textAt(c, "MainCanvas/GameLobby/RealRow/Content/RealTile1/Card/Time").empty());
  // Hidden or empty text becomes -1, which the check for more than 1 below turns away together
  // with a countdown too close to its end to be seen falling.
  auto countdown = [&] {
    auto n = textAt(c, tilePath(2) + "/Counter/Number");
    return n.empty() ? -1 : std::stoi(n);
  };
  int before = countdown();
  ASSERT_GT(before, 1);
  c.runFor(2100ms);
  int after = countdown();
  // Two readings pass: a fall, such as 12 then 10, or a jump of more than 5, such as 3 then 20,
  // when another game has taken the tile. A frozen 12 then 12 fails.
  EXPECT_TRUE(after < before || after > before + 5)
      << before << " then " << after;  // or the row moved on

  // A game that starts leaves the upcoming tiles (it comes back as the running tile).
  auto first = classicScheduleIds(c);
  ASSERT_TRUE(
      c.runUntil([&] { return classicScheduleIds(c) != first; }, 25s, "the row to move on"));
}

TEST(Lobby, ASecondStartReusesTheSessionAndAnExpiredOneSignsInAgainByIdentifier) {
  testsupport::LocalServer server;
  // All three clients get this same folder, which is how the session passes from one to the next.
  // Each lives in its own block, so it is destroyed before the next one opens the folder.
  auto folder = testsupport::makeTempFolder("lottamo-lobby") / "data";
  std::string token, email;
  {
    TestClient first(server.clientSettings(), folder);
    first.launch();
    ASSERT_TRUE(signInAsGuest(first));
    token = Prefs::read(*first.context().store, Prefs::kAccessToken);
    email = Prefs::read(*first.context().store, Prefs::kUseremail);
  }
  ASSERT_FALSE(token.empty());
  {
    TestClient again(server.clientSettings(), folder);
    again.launch();
    ASSERT_TRUE(again.runUntil(
        [&] {
          return textAt(again, "MainCanvas/GameLobby/AccountBar/UserName").rfind("Guest", 0) == 0;
        },
        20s, "the lobby without signing in"));
    EXPECT_FALSE(again.isShown("LoginChoice"));
    EXPECT_EQ(Prefs::read(*again.context().store, Prefs::kAccessToken), token);  // no new sign-in
    // Expire the stored session.
    auto& ctx = again.context();
    // The expiry is put a day back by the client's own clock and written to the shared store, so
    // it is the next client that starts with a session run out.
    Prefs::setExpiryTime(*ctx.store, localNow(*ctx.clock) - std::chrono::hours(24));
  }
  {
    TestClient expired(server.clientSettings(), folder);
    expired.launch();
    ASSERT_TRUE(expired.runUntil(
        [&] { return Prefs::read(*expired.context().store, Prefs::kAccessToken) != token; }, 20s,
        "a new token"));
    // The same email beside a changed token shows that the stored account was signed in again, not
    // a new guest registered.
    EXPECT_EQ(Prefs::read(*expired.context().store, Prefs::kUseremail), email);
    EXPECT_TRUE(expired.runUntil(
        [&] {
          return textAt(expired, "MainCanvas/GameLobby/AccountBar/UserName").rfind("Guest", 0) == 0;
        },
        20s, "the lobby again"));
  }
  std::filesystem::remove_all(folder.parent_path());
}

TEST(Lobby, AGameTheServerAddsReachesTheTiles) {
  testsupport::LocalServer server;
  TestClient c(server.clientSettings());
  c.launch();
  ASSERT_TRUE(signInAsGuest(c));
  ASSERT_TRUE(
      c.runUntil([&] { return classicScheduleIds(c).size() == 10; }, 20s, "ten classic tiles"));
  // Without exceptions a malformed reply parses to a discarded value, which the next check reports
  // instead of the test ending in a throw.
  auto added =
      Json::parse(server.control("games", "{\"kind\":0,\"in_seconds\":6}"), nullptr, false);
  ASSERT_TRUE(added.is_object()) << added.dump();
  auto id = jsonread::text(added, "scheduleid");
  ASSERT_FALSE(id.empty());
  // The ids are read afresh on each poll because the row can move on while waiting.
  EXPECT_TRUE(c.runUntil(
      [&] {
        auto ids = classicScheduleIds(c);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
      },
      10s, "the added game on a tile"));
}

}  // namespace
}  // namespace lottamo

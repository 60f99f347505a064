// The adverts and themes against the local game server: a rewarded video played to its end is
// paid once by the server, a skipped one pays nothing, the banner follows the pages, and a theme
// switched over the live channel reskins the open lobby.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RemainingTime.h"
#include "client/records/Prefs.h"
#include "engine/ui/Image.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using testsupport::TestClient;
using Json = nlohmann::json;

constexpr const char* kCoins = "MainCanvas/GameLobby/AccountBar/Coins";
constexpr const char* kFreeCoins = "MainCanvas/GameLobby/FreeCoins";
constexpr const char* kVideoPanel = "MainCanvas/VideoAdPanel";
constexpr const char* kStatus = "MainCanvas/VideoAdPanel/Card/Status";
constexpr const char* kVideo = "MainCanvas/RewardedVideo";
constexpr const char* kBanner = "MainCanvas/AdBanner";
constexpr const char* kInterstitial = "MainCanvas/Interstitial";
constexpr const char* kTicketCard = "MainCanvas/TicketPage/Cards/TicketCard0";
constexpr const char* kSnowman = "MainCanvas/GameLobby/Sanata";

std::string tilePath(int i) {
  return "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile" + std::to_string(i);
}

// The first classic tile whose game starts between `from` and `to` seconds from now.
int tileStartingWithin(TestClient& c, double from, double to) {
  for (int i = 0; i < 10; ++i) {
    auto* tile = c.object(tilePath(i));
    auto* item = tile ? tile->getComponent<NormalPrizeItem>() : nullptr;
    if (!item || !item->currentBingoGame || !tile->activeInHierarchy())
      continue;
    const double left = remainingSeconds(*item->currentBingoGame, c.context().vars.timeDifference,
                                         *c.context().clock);
    if (left >= from && left <= to)
      return i;
  }
  return -1;
}

Json adViews(const testsupport::LocalServer& server) {
  return Json::parse(testsupport::getControl(server.controlUrl() + "adviews"), nullptr, false);
}

// From the lobby's free-coins mark to the video playing.
bool startVideo(TestClient& c) {
  if (!c.runUntil([&] { return c.isShown(kFreeCoins); }, 10s, "the low-coin mark"))
    return false;
  EXPECT_TRUE(c.tap(kFreeCoins));
  EXPECT_TRUE(c.isShown(kVideoPanel));
  EXPECT_TRUE(c.tap("MainCanvas/VideoAdPanel/Card/Watch"));
  return c.runUntil([&] { return c.isShown(kVideo); }, 20s, "the rewarded video");
}

TEST(Adverts, AVideoPlayedToItsEndIsPaidOnceByTheServerAndASkippedOnePaysNothing) {
  testsupport::LocalServer server;
  auto folder = testsupport::makeTempFolder("lottamo-adverts") / "data";
  std::string playerId;
  {
    TestClient c(server.clientSettings(), folder);
    c.launch();
    ASSERT_TRUE(c.signInAsGuest());
    ASSERT_EQ(c.textOf(kCoins), "500");
    ASSERT_TRUE(startVideo(c));
    // The close button is not there at first; the clip plays to its end and the page closes.
    EXPECT_FALSE(c.isShown("MainCanvas/RewardedVideo/Close"));
    ASSERT_TRUE(c.runUntil([&] { return !c.isShown(kVideo); }, 30s, "the clip's end"));
    ASSERT_TRUE(c.runUntil([&] { return c.textOf(kStatus) == "YOU EARNED 100 COINS !"; }, 20s,
                           "the reward"));
    ASSERT_TRUE(c.runUntil([&] { return c.textOf(kCoins) == "600"; }, 10s, "the coins landed"));

    auto views = adViews(server);
    ASSERT_EQ(views.size(), 1u) << views.dump();
    EXPECT_EQ(views[0]["status"], "paid");
    EXPECT_EQ(views[0]["coins"], 100);
    // The service knows the player by an opaque id of this device, never by the sign-in.
    playerId = Prefs::read(*c.context().store, Prefs::kAdPlayerId);
    EXPECT_EQ(views[0]["player_ref"], playerId);
    EXPECT_NE(playerId, Prefs::read(*c.context().store, Prefs::kUsername));
    EXPECT_EQ(playerId.size(), 32u);

    // The second video is closed as soon as it may be: nothing is paid.
    ASSERT_TRUE(c.tap("MainCanvas/VideoAdPanel/Card/Watch"));
    ASSERT_TRUE(c.runUntil([&] { return c.isShown("MainCanvas/RewardedVideo/Close"); }, 20s,
                           "the close button"));
    ASSERT_TRUE(c.tap("MainCanvas/RewardedVideo/Close"));
    ASSERT_TRUE(c.runUntil([&] { return c.textOf(kStatus) == "Watch full video for earn coin !"; },
                           20s, "the unpaid end"));
    c.runFor(1500ms);
    EXPECT_EQ(c.textOf(kCoins), "600");
    views = adViews(server);
    ASSERT_EQ(views.size(), 2u) << views.dump();
    EXPECT_EQ(views[1]["status"], "skipped");
    EXPECT_EQ(views[1]["coins"], 0);
  }
  {
    // The server's balance, as the next start shows it: raised once.
    TestClient again(server.clientSettings(), folder);
    again.launch();
    ASSERT_TRUE(again.runUntil([&] { return again.textOf(kCoins) == "600"; }, 20s,
                               "the lobby with the server's coins"));
    EXPECT_EQ(Prefs::read(*again.context().store, Prefs::kAdPlayerId), playerId);
  }
  std::filesystem::remove_all(folder.parent_path());
}

TEST(Adverts, TheBannerFromTheServerShowsOnTheLobbyAndHidesForTheMenuAndTheTicketPage) {
  testsupport::LocalServer server;
  TestClient c(server.clientSettings());
  c.launch();
  ASSERT_TRUE(c.signInAsGuest());
  ASSERT_TRUE(c.runUntil([&] { return c.isShown(kBanner); }, 20s, "the banner"));
  const auto& picture = c.object(kBanner)->getComponent<engine::Image>()->picture;
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 728);

  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/AccountBar/MenuButton"));
  c.runFor(500ms);
  EXPECT_FALSE(c.isShown(kBanner)) << "not over the menu";
  ASSERT_TRUE(c.tap("MainCanvas/MenuCloser"));
  ASSERT_TRUE(c.runUntil([&] { return c.isShown(kBanner); }, 5s, "the banner again"));

  // A ticket page hides it; a purchase brings the full-screen advert, which closes only after a
  // while; back in the lobby the banner is there again.
  int tile = -1;
  ASSERT_TRUE(c.runUntil([&] { return (tile = tileStartingWithin(c, 40, 600)) >= 0; }, 20s,
                         "a game to buy for"));
  ASSERT_TRUE(c.tap(tilePath(tile)));
  ASSERT_TRUE(c.runUntil([&] { return c.isShown(kTicketCard); }, 20s, "the dealt tickets"));
  EXPECT_FALSE(c.isShown(kBanner)) << "not over the ticket page";
  ASSERT_TRUE(c.tap(kTicketCard));
  ASSERT_TRUE(c.tap("MainCanvas/TicketPage/BuyButton"));
  ASSERT_TRUE(c.runUntil([&] { return c.isShown(kInterstitial); }, 20s, "the interstitial"));
  EXPECT_EQ(c.textOf(kCoins), "490");
  EXPECT_FALSE(c.isShown("MainCanvas/Interstitial/Close")) << "not at once";
  ASSERT_TRUE(c.runUntil([&] { return c.isShown("MainCanvas/Interstitial/Close"); }, 10s,
                         "the interstitial's close button"));
  ASSERT_TRUE(c.tap("MainCanvas/Interstitial/Close"));
  EXPECT_FALSE(c.isShown(kInterstitial));
  ASSERT_TRUE(c.tap("MainCanvas/TicketPage/CloseButton"));
  ASSERT_TRUE(c.runUntil([&] { return c.isShown(kBanner); }, 5s, "the banner in the lobby"));
}

TEST(Themes, ASwitchOverTheLiveChannelReskinsTheOpenLobbyAndTheDefaultRestoresTheBuiltInArt) {
  testsupport::LocalServer server;
  TestClient c(server.clientSettings());
  c.launch();
  ASSERT_TRUE(c.signInAsGuest());
  auto& background = *c.object("MainCanvas/GameLobby")->getComponent<engine::Image>();
  EXPECT_FALSE(background.picture) << "the built-in art before any package";
  EXPECT_FALSE(c.isShown(kSnowman));

  Json::parse(server.control("theme", R"({"theme_id":"themeid.xmas"})"));
  ASSERT_TRUE(c.runUntil([&] { return background.picture && c.isShown(kSnowman); }, 30s,
                         "the seasonal theme"));
  EXPECT_EQ(Prefs::read(*c.context().store, Prefs::kDefaultThemeID), "themeid.xmas");
  EXPECT_TRUE(std::filesystem::exists(c.dataFolder() / "ThemeData" / "theme.lottamo"));

  server.control("theme", R"({"theme_id":"themeid.default"})");
  ASSERT_TRUE(c.runUntil([&] { return !background.picture && !c.isShown(kSnowman); }, 30s,
                         "the built-in art again"));
  EXPECT_EQ(Prefs::read(*c.context().store, Prefs::kDefaultThemeID), "themeid.default");
}

}  // namespace
}  // namespace lottamo

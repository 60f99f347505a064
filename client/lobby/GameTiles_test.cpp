/*
 * Drives the lobby's game tiles through a scripted client: games arrive as channel messages, time
 * is stepped by hand, and the checks read the tiles' texts, pictures and fields and the requests
 * sent. The fixture connects before a case begins, except in the reset case, which builds its own
 * client because it must seed stored purchases before connecting. Tiles are addressed by their
 * place in a row, so what a tap does depends on which game the latest delivery put there.
 */
#include <gtest/gtest.h>

#include "client/lobby/LobbyScript.h"
#include "client/records/Constants.h"
#include "client/session/ClientContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace lottamo {
namespace {

using namespace lobbytest;
using Ids = std::vector<std::string>;

// Comes up when a tap asks for tickets, so a hidden loader confirms that a tap was refused.
constexpr const char* kTicketLoader = "MainCanvas/TicketLoading";

// A signed-in guest in the lobby. The tiles get their games from the live channel as the server
// sends them; a few cases bind a game to a scene tile directly where the schedule would take it
// away first.
struct Tiles : ::testing::Test {
  LobbyScript c;
  void SetUp() override { c.connect(); }

  // Leaving out `real` sends an empty real-prize list, so a case that needs both rows must pass
  // both in one call.
  void lists(Json classic, Json real = Json::array()) {
    c.deliver("CompleteGames", completeGames(std::move(classic), std::move(real)));
  }
  // The message carries the server's time besides the games; the server offset case uses that to
  // shift the countdowns.
  void runningGames(Json games) {
    c.deliver("WorkingGames", workingGames(std::move(games), c.serverNow()));
  }
  // Builds a game without going through the channel, for cases that bind it to a tile themselves.
  BingoGame record(const std::string& id, double seconds, int players, bool running = false,
                   std::int32_t type = Constants::TYPE_GAME_NORMAL) {
    return BingoGame(c.game(id, seconds, players), running, type, c.clock());
  }
  // The closing ampersand ends the id, so asking about "5" does not match a request for "52".
  bool ticketsAskedFor(const std::string& id) {
    return c.requested("getTickets?schid=" + id + "&");
  }
  // A player signed in with an account rather than as a guest; the identity sign-ins keep this
  // state, and they are not part of this client yet.
  void signedInWithAnAccount() { c.context().vars.loginType = "FACEBOOK"; }
  // A failing ASSERT returns from this helper only; the calling case carries on after it.
  void backToTheLobby() {
    ASSERT_TRUE(c.tap("GameBackButton"));
    c.advance(0.1);
    ASSERT_TRUE(c.shown("GameLobby"));
  }
};

TEST_F(Tiles, BindingWritesTheGameAndTheCountdownFallsEachSecond) {
  lists(Json::array({c.game("4", 12, 3)}));
  const auto tile = classicTile(0);
  // The id is the schedule id directly followed by the game date: "4" and "2024-05-01".
  EXPECT_EQ(c.classic(0).thisGameID, "42024-05-01");
  EXPECT_EQ(c.textOf(tile + "/Players"), "3");
  // The start is only twelve seconds off, so the script's clock stands at about ten in the
  // morning. The tile writes the date day first, while the id above keeps it year first.
  EXPECT_EQ(c.textOf(tile + "/Time"), "10:00 AM");
  EXPECT_EQ(c.textOf(tile + "/Date"), "01-05-2024");
  EXPECT_EQ(c.countdown(tile), "12 Secs");
  EXPECT_TRUE(c.shown(tile + "/Counter"));
  EXPECT_FALSE(c.shown(tile + "/Live"));
  EXPECT_FALSE(c.shown(tile + "/CallBall"));
  c.frame(1);
  EXPECT_EQ(c.countdown(tile), "11 Secs");
  c.frame(1);
  EXPECT_EQ(c.countdown(tile), "10 Secs");
  // At the start the game leaves the row and the tile shows nothing of it.
  c.advance(10.1);
  EXPECT_EQ(c.classicRow(), Ids{});
  // Without a game the countdown holds a single blank, not an empty string. The 12 s are used up
  // by two frames of 1 s and the 10.1 s after them.
  EXPECT_EQ(c.countdown(tile), " ");
}

TEST_F(Tiles, ACountdownStopsOnceItsStartHasPassed) {
  auto& tile = c.classic(0);
  // Bound directly because the row would drop the game at its start, and the end of the countdown
  // could not be watched.
  tile.SetNormalPrizeGameData(record("4", 2, 1));
  EXPECT_EQ(c.countdown(classicTile(0)), "2 Secs");
  c.frame(1);
  EXPECT_EQ(c.countdown(classicTile(0)), "1 Secs");
  c.frame(1);
  EXPECT_EQ(c.countdown(classicTile(0)), "0 Secs");
  // Reaching zero does not end the repeating call. The tick after it, one second past the start,
  // cancels it and leaves the text at 0 Secs.
  EXPECT_TRUE(tile.IsInvoking("get_difference_time_normalGame"));
  c.frame(1);
  EXPECT_FALSE(tile.IsInvoking("get_difference_time_normalGame"));
  EXPECT_EQ(c.countdown(classicTile(0)), "0 Secs");
}

TEST_F(Tiles, TheSameGameCountsDownDifferentlyOnTheTwoKinds) {
  lists(Json::array({c.game("4", 2 * 3600 + 30 * 60)}),
        Json::array({c.game("5", 2 * 3600 + 30 * 60)}));
  // For the same 2.5 hours the classic tile writes 3 and the real-prize tile 2. Sharing one hour
  // calculation between the two kinds would break one of these expectations.
  EXPECT_EQ(c.countdown(classicTile(0)), "3 Hours");
  EXPECT_EQ(c.countdown(realTile(0)), "2 Hours");
}

TEST_F(Tiles, TheServerOffsetMovesTheCountdown) {
  // The device runs 30 s ahead of the server.
  c.deliver("WorkingGames", workingGames(Json::array(), c.serverNow(-30)));
  // The game is 20 s away by the device's clock and the server is 30 s behind it, so 20 + 30 = 50
  // s remain.
  lists(Json::array({c.game("4", 20, 1)}));
  EXPECT_EQ(c.countdown(classicTile(0)), "50 Secs");
}

TEST_F(Tiles, AClassicTapIsRefusedOnlyInTheLastTenSecondsOfAGameNobodyPlays) {
  lists(Json::array({c.game("4", 9.5, 0)}));
  // 9.5 s lie within the last ten, so the flag is already up when the game is bound, without
  // waiting for a tick.
  EXPECT_TRUE(c.classic(0).dontStartGame);
  EXPECT_FALSE(c.classic(0).isPlayerAvailable);
  c.tap(classicTile(0));
  EXPECT_FALSE(ticketsAskedFor("4"));
  EXPECT_FALSE(c.shown(kTicketLoader));
  // The refused tap still records which game was tapped; only the ticket request and the loader
  // are withheld.
  EXPECT_EQ(c.context().vars.currentGameID, "42024-05-01");

  // The row resets every tile before it binds the next list.
  lists(Json::array({c.game("5", 9.5, 3)}));
  // The same 9.5 s as before, but with three players: their presence outweighs the time limit and
  // the tap goes through.
  EXPECT_TRUE(c.classic(0).isPlayerAvailable);
  c.tap(classicTile(0));
  EXPECT_TRUE(ticketsAskedFor("5"));
  auto& vars = c.context().vars;
  EXPECT_EQ(vars.currentGameScheduleId, "5");
  EXPECT_EQ(vars.currentGameDate, "2024-05-01");
  EXPECT_EQ(vars.campaignId, Constants::CAMPAIGN_ID_NORMAL);
}

TEST_F(Tiles, TheTapActsOnTheGameBoundAtTheTimeOfTheTap) {
  lists(Json::array({c.game("3", 300, 1), c.game("4", 600, 1)}));
  // The shorter list leaves the second tile without a game, while its button can still be tapped.
  // The tap must not fall back on game 4, which was bound there before.
  lists(Json::array({c.game("3", 300, 1)}));
  EXPECT_FALSE(c.classic(1).currentBingoGame);
  c.tap(classicTile(1));
  EXPECT_FALSE(ticketsAskedFor("4"));
  EXPECT_FALSE(c.shown(kTicketLoader));

  lists(Json::array({c.game("3", 300, 1), c.game("6", 600, 2)}));
  // The event gives the schedule id as a number, while the bound record keeps it as text; the new
  // count has to reach that record all the same.
  c.deliver("onlineplayers",
            Json{{"scheduleId", 6}, {"gameDate", "2024-05-01"}, {"onlinePlayers", 8}});
  EXPECT_EQ(c.classic(1).currentBingoGame->no_of_players, 8);
  c.tap(classicTile(1));
  EXPECT_TRUE(ticketsAskedFor("6"));
  EXPECT_TRUE(c.shown(kTicketLoader));
  // Shows 8 and not the 2 the game was bound with, so the tap reads the record as it is now and
  // not a copy from binding time.
  EXPECT_EQ(c.textOf("MainCanvas/TicketPage/Players"), "8");
  // Binding again must not add a listener: with two of them a single tap would act twice.
  EXPECT_EQ(c.component<engine::Button>(classicTile(1)).listenerCount(), 1u);
}

TEST_F(Tiles, RunningGamesOpenOnlyWithPlayers) {
  // A guest tapping the real-prize tile would get the sign-in window instead, which would hide
  // what the player count decides.
  signedInWithAnAccount();
  // The game given 0 lands on the classic row and the one given 10 on the real-prize row. Neither
  // names a player count here.
  runningGames(Json::array({c.running("4", 60, 0), c.running("5", 60, 10)}));
  EXPECT_TRUE(c.shown(classicTile(0) + "/Live"));
  EXPECT_TRUE(c.shown(classicTile(0) + "/CallBall"));
  EXPECT_FALSE(c.shown(classicTile(0) + "/Counter"));
  EXPECT_EQ(c.component<engine::Image>(realTile(0)).sprite, "tile_realprize");
  c.tap(classicTile(0));
  c.tap(realTile(0));
  EXPECT_FALSE(c.shown("GamePage"));
  EXPECT_TRUE(c.shown("GameLobby"));

  // The same two games, now with two players each: the count alone turns the refused taps into
  // accepted ones.
  runningGames(Json::array({c.running("4", 60, 0, 2), c.running("5", 60, 10, 2)}));
  ASSERT_TRUE(c.tap(classicTile(0)));
  EXPECT_TRUE(c.shown("GamePage"));
  EXPECT_EQ(c.context().vars.currentGameID, "42024-05-01");
  EXPECT_EQ(c.context().vars.campaignId, Constants::CAMPAIGN_ID_NORMAL);
  // Opening a game hides the lobby and the other row with it, so the way back comes before the
  // second tap.
  backToTheLobby();
  ASSERT_TRUE(c.tap(realTile(0)));
  EXPECT_TRUE(c.shown("GamePage"));
  // Reads the object's own switch, because the lobby around it is hidden while the game page is
  // up.
  EXPECT_TRUE(c.object(realTile(0) + "/CallBall").activeSelf());
  EXPECT_EQ(c.context().vars.currentGameID, "52024-05-01");
  EXPECT_EQ(c.context().vars.campaignId, Constants::CAMPAIGN_ID_REAL);
}

TEST_F(Tiles, ARealPrizeTapAsksGuestsToSignInAndOtherwiseNeverRefuses) {
  // Five seconds left and no players would make a classic tile refuse; game 5 has both, so the
  // accepted tap below shows that the real-prize tile applies neither limit.
  lists(Json::array({c.game("1", 600)}), Json::array({c.game("5", 5, 0)}));
  EXPECT_FALSE(c.real(0).isPlayerAvailable);
  c.tap(realTile(0));
  EXPECT_TRUE(c.shown("MustSignIn"));
  EXPECT_FALSE(c.shown("MustSignInUnskippable"));
  EXPECT_FALSE(ticketsAskedFor("5"));
  // Unlike a refused classic tap, a guest's tap leaves no trace of the game in the session.
  EXPECT_EQ(c.context().vars.currentGameID, "");
  ASSERT_TRUE(c.tap("MainCanvas/MustSignIn/Card/SkipButton"));
  EXPECT_FALSE(c.shown("MustSignIn"));

  // The login type is read at the tap: the tile is not bound again, yet the next tap goes through.
  signedInWithAnAccount();
  c.tap(realTile(0));
  EXPECT_TRUE(ticketsAskedFor("5"));
  EXPECT_FALSE(c.shown("MustSignIn"));
  EXPECT_EQ(c.context().vars.currentGameID, "52024-05-01");
  EXPECT_EQ(c.context().vars.campaignId, Constants::CAMPAIGN_ID_REAL);
}

TEST(TilesReset, AResetTileShowsNothingOfItsGame) {
  LobbyScript fresh;
  const auto game = gameJson("4", -60, 2);
  // Bought on this device earlier: the lobby reads the counts when it starts.
  const std::string key = "4#2024-05-01#" + game["gametime"].get<std::string>();
  // A purchase is keyed by schedule id, date and start time joined with '#', and its value is the
  // number of tickets, shown below as 3. It has to be stored before connect().
  fresh.store().setString("purchasedData", Json{{key, 3}}.dump());
  fresh.connect();
  fresh.deliver("WorkingGames", workingGames(Json::array({game}), fresh.serverNow()));
  const auto tile = classicTile(0);
  EXPECT_EQ(fresh.textOf(tile + "/Tickets"), "3");
  EXPECT_TRUE(fresh.shown(tile + "/Live"));

  // An empty list of running games is enough to take the game off its tile.
  fresh.deliver("WorkingGames", workingGames(Json::array(), fresh.serverNow()));
  EXPECT_EQ(fresh.textOf(tile + "/Tickets"), "0");
  EXPECT_EQ(fresh.textOf(tile + "/Players"), "0");
  EXPECT_EQ(fresh.textOf(tile + "/Time"), "");
  EXPECT_EQ(fresh.textOf(tile + "/Date"), "");
  EXPECT_EQ(fresh.countdown(tile), " ");
  EXPECT_FALSE(fresh.classic(0).currentBingoGame.has_value());
  EXPECT_EQ(fresh.classic(0).thisGameID, "");
  EXPECT_TRUE(fresh.shown(tile + "/Counter"));
  EXPECT_FALSE(fresh.shown(tile + "/Live"));
  EXPECT_FALSE(fresh.shown(tile + "/CallBall"));
  EXPECT_FALSE(fresh.classic(0).IsInvoking("get_difference_time_normalGame"));
  EXPECT_EQ(fresh.component<engine::Image>(tile).sprite, "tile_classic");
}

TEST_F(Tiles, RealPrizeDateAndTimeAreWrittenOnlyWhileTheLobbyIsShown) {
  // This running game has players, so tapping it is a way to leave the lobby for the game page
  // later on.
  runningGames(Json::array({c.running("1", 60, 0, 2)}));
  lists(Json::array(), Json::array({c.game("5", 3600)}));
  const auto tile = realTile(0);
  EXPECT_EQ(c.textOf(tile + "/Time"), "11:00 AM");
  EXPECT_EQ(c.textOf(tile + "/Date"), "01-05-2024");
  ASSERT_TRUE(c.tap(classicTile(0)));
  ASSERT_FALSE(c.shown("GameLobby"));
  lists(Json::array(), Json::array({c.game("6", 7200)}));
  EXPECT_EQ(c.real(0).currentBingoGame->schedule_id, "6");
  // The new binding has cleared the old 11:00 AM, and nothing is written in its place while the
  // lobby is hidden.
  EXPECT_EQ(c.textOf(tile + "/Time"), "");
  // This text is filled in even now: 7200 s after about ten o'clock is noon.
  EXPECT_EQ(c.textOf(tile + "/TimeLeft"), "12:00 PM");
}

TEST_F(Tiles, PrizeAndSponsorPicturesAlternateEveryFiveSeconds) {
  const auto tile = classicTile(0);
  auto prize = [&] { return c.shown(tile + "/Prize"); };
  auto sponsor = [&] { return c.shown(tile + "/Sponsor"); };
  EXPECT_TRUE(prize() && !sponsor());
  // The first alternation, five seconds after the tile started, shows the prize.
  for (int i = 0; i < 120 && c.classic(0).isPrizeImageShow; ++i)
    c.frame(0.05);
  // The loop runs for at most 120 steps of 0.05 s, that is 6 s, which covers one five-second
  // period. Stopping here on failure keeps the timings below from starting at an unknown moment.
  ASSERT_FALSE(c.classic(0).isPrizeImageShow);
  // The flag tells which picture comes next, not which one shows: it starts true, and the first
  // alternation shows the prize and clears it, so the sponsor follows.
  EXPECT_TRUE(prize() && !sponsor());
  // 4.9 s stay short of the next change and the 0.2 s after them cross it; the loop's small steps
  // make the starting point exact enough for that.
  c.advance(4.9);
  EXPECT_TRUE(prize() && !sponsor());
  c.advance(0.2);
  EXPECT_TRUE(!prize() && sponsor());
  c.advance(5);
  EXPECT_TRUE(prize() && !sponsor());
}

TEST_F(Tiles, ThePicturesComeThroughThePictureCacheAndLeaveWithTheGame) {
  auto json = c.game("4", 600);
  json["realprize_url"] = "prizes/car.png";
  json["sponsor_url_s3"] = "https://cdn.test/sponsor.png";
  auto& sprites = c.context().localSprites;
  // The cache is keyed by full address, so the relative prize path gets the image base in front,
  // while the sponsor's address is used as it is.
  sprites[std::string(testsupport::ScriptedClient::kImageBase) + "prizes/car.png"] =
      engine::Sprite::ofAsset("car");
  sprites["https://cdn.test/sponsor.png"] = engine::Sprite::ofAsset("brand");
  const auto before = c.http().requests().size();
  lists(Json::array({json, c.game("5", 900)}));
  const auto tile = classicTile(0);
  EXPECT_EQ(c.component<engine::Image>(tile + "/Prize").sprite, "car");
  EXPECT_EQ(c.component<engine::Image>(tile + "/Sponsor").sprite, "brand");
  // The second game names no pictures: nothing is asked for them (the bare base address is no
  // picture), and its tile shows none.
  for (std::size_t i = before; i < c.http().requests().size(); ++i)
    EXPECT_NE(c.http().requests()[i].url, testsupport::ScriptedClient::kImageBase);
  EXPECT_EQ(c.component<engine::Image>(classicTile(1) + "/Prize").sprite, "");

  // Game 5 moves up to the first tile; having no pictures of its own, it must not inherit those of
  // game 4.
  lists(Json::array({c.game("5", 900)}));
  EXPECT_EQ(c.component<engine::Image>(tile + "/Prize").sprite, "");
  EXPECT_EQ(c.component<engine::Image>(tile + "/Sponsor").sprite, "");
}

TEST_F(Tiles, PictureUrlsPreferTheirFullAddress) {
  auto json = c.game("4", 60);
  json["realprize_url"] = "prizes/car.png";
  json["sponsor_url_s3"] = "https://cdn.test/sponsor.png";
  const BingoGame withUrls(json, 0, c.clock());
  const std::string base = testsupport::ScriptedClient::kImageBase;
  // A relative path is appended to the image base and a full address comes back unchanged, on both
  // kinds of tile.
  EXPECT_EQ(c.classic(0).getNormalPrizeUrl(withUrls), base + "prizes/car.png");
  EXPECT_EQ(c.classic(0).getNormalSponsorUrl(withUrls), "https://cdn.test/sponsor.png");
  EXPECT_EQ(c.real(0).getRealPrizeUrl(withUrls), base + "prizes/car.png");
  EXPECT_EQ(c.real(0).getSponsorUrl(withUrls), "https://cdn.test/sponsor.png");
}

}  // namespace
}  // namespace lottamo

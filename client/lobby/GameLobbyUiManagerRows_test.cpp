#include <gtest/gtest.h>

#include <chrono>

#include "client/account/SignInTestWorld.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/GameTileBuilder.h"
#include "client/lobby/LobbyScreenPlaceHolderAnimation.h"
#include "client/lobby/ScheduleKeys.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using testing::SignInTestWorld;

struct RowsFixture : ::testing::Test {
  SignInTestWorld t;
  GameLobbyUiManager* lobby = nullptr;
  engine::GameObject* loadingTitle = nullptr;
  std::vector<std::pair<double, std::string>> reminders;

  void SetUp() override {
    lobby = &t.canvas->addComponent<GameLobbyUiManager>();
    t.panels->gameLobbyPanel->SetActive(true);
    lobby->loadingTitleScreen = loadingTitle = t.panel("LoadingTitle", true);
    auto& classic = t.world.createObject("ClassicRow", t.panels->gameLobbyPanel);
    auto& real = t.world.createObject("RealRow", t.panels->gameLobbyPanel);
    for (int i = 0; i < 10; ++i) {
      lobby->normalGame_cards.push_back(
          normalPrizeItemOf(buildGameTile(t.world, classic, 0, "Classic" + std::to_string(i))));
      lobby->realGame_cards.push_back(realPrizeItemOf(
          buildGameTile(t.world, real, 1, "Real" + std::to_string(i), t.panels->gameLobbyPanel)));
    }
    lobby->setNotification = [this](double ms, const BingoGame& game) {
      reminders.emplace_back(ms, game.schedule_id);
    };
    t.frames(1);
  }
  // A game starting `ahead` from the clock's now, in UTC texts as the server sends them.
  BingoGame game(const std::string& id, std::chrono::seconds ahead, std::int32_t kind = 0) {
    const auto start = std::chrono::floor<std::chrono::seconds>(t.clock->utcNow()) + ahead;
    const auto day = std::chrono::floor<std::chrono::days>(start);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss hms{start - day};
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()));
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", int(hms.hours().count()),
                  int(hms.minutes().count()), int(hms.seconds().count()));
    Json j = {{"scheduleid", id},
              {"gamedateutc", date},
              {"gametime", time},
              {"pattern", "0"},
              {"players", 3}};
    return BingoGame(j, false, kind, *t.clock);
  }
  std::vector<std::string> boundClassic() const {
    std::vector<std::string> ids;
    for (auto* tile : lobby->normalGame_cards)
      ids.push_back(tile->currentBingoGame ? tile->currentBingoGame->schedule_id : "-");
    return ids;
  }
};

TEST_F(RowsFixture, AShortListBindsTheFirstTilesAndResetsTheRest) {
  lobby->updateGameListUi({game("1", 1h), game("2", 2h), game("3", 3h)}, "normalgames");
  EXPECT_EQ(boundClassic(),
            (std::vector<std::string>{"1", "2", "3", "-", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(lobby->normalGamesDictionary.size(), 3u);
  EXPECT_EQ(lobby->normalGamesDictionary.at(tileKey(game("2", 2h))), lobby->normalGame_cards[1]);
}

TEST_F(RowsFixture, ASecondUpdateLeavesOnlyItsGamesInTheMaps) {
  lobby->updateGameListUi({game("1", 1h), game("2", 2h), game("3", 3h)}, "normalgames");
  lobby->updateGameListUi({game("2", 2h), game("4", 4h)}, "normalgames");
  EXPECT_EQ(boundClassic(),
            (std::vector<std::string>{"2", "4", "-", "-", "-", "-", "-", "-", "-", "-"}));
  ASSERT_EQ(lobby->normalGamesDictionary.size(), 2u);
  EXPECT_EQ(lobby->normalGamesDictionary.at(tileKey(game("2", 2h))), lobby->normalGame_cards[0]);
  EXPECT_EQ(lobby->normalGamesDictionary.at(tileKey(game("4", 4h))), lobby->normalGame_cards[1]);
  EXPECT_TRUE(lobby->realprizeGamesDictionary.empty());
}

TEST_F(RowsFixture, AnUnknownRowShowsNothingButTheTitleStillGoes) {
  lobby->updateGameListUi({game("1", 1h)}, "winnerlist");
  EXPECT_TRUE(lobby->normalGamesDictionary.empty());
  EXPECT_TRUE(lobby->realprizeGamesDictionary.empty());
  t.frames(3);  // 0.15 s
  EXPECT_TRUE(loadingTitle->activeSelf());
  t.frames(2);
  EXPECT_FALSE(loadingTitle->activeSelf());
}

TEST_F(RowsFixture, TheFirstRealPrizeGameAtLeastFourMinutesAheadIsReminded) {
  lobby->updateGameListUi({game("r1", 3min, 1), game("r2", 10min, 1), game("r3", 20min, 1)},
                          "realprize");
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_EQ(reminders[0], (std::pair<double, std::string>{480000, "r2"}));
  EXPECT_EQ(lobby->realprizeGamesDictionary.size(), 3u);
  EXPECT_TRUE(lobby->setLocalNotificationOnce);

  // Each update reckons afresh from the clock.
  t.clock->advance(1min);
  lobby->updateGameListUi({game("r2", 9min, 1)}, "realprize");
  ASSERT_EQ(reminders.size(), 2u);
  EXPECT_EQ(reminders[1].first, 420000);
}

TEST_F(RowsFixture, ReminderDelayIsTheUtcStartInLocalTimeLessTwoMinutes) {
  // The clock is two hours ahead of UTC: a start in UTC texts still counts from the same instant.
  const BingoGame g = game("r", 1h, 1);
  EXPECT_EQ(lobby->notificationMilliSeconds(g.date_string, g.time_string), 3480000);
  EXPECT_LT(lobby->notificationMilliSeconds("2024-05-19", "23:00:00"), 0);
  EXPECT_LT(lobby->notificationMilliSeconds("not", "a date"), 0);
  reminders.clear();
  lobby->updateGameListUi({game("late", -30s, 1), game("soon", 3min + 59s, 1)}, "realprize");
  EXPECT_TRUE(reminders.empty());
  EXPECT_FALSE(lobby->setLocalNotificationOnce);
}

TEST_F(RowsFixture, PlayerCountsReachOnlyTheTileOfTheirGame) {
  lobby->updateGameListUi({game("1", 1h), game("2", 2h)}, "normalgames");
  lobby->updateGameListUi({game("9", 2h, 1)}, "realprize");
  const BingoGame second = game("2", 2h);
  lobby->setPlayerCountDictionary("2", second.date_string, "17");
  EXPECT_EQ(lobby->normalGame_cards[1]->currentBingoGame->no_of_players, 17);
  EXPECT_EQ(lobby->normalGame_cards[1]->playerCount->text, "17");
  EXPECT_EQ(lobby->normalGame_cards[0]->currentBingoGame->no_of_players, 3);
  lobby->setPlayerCountDictionary("9", second.date_string, "5");
  EXPECT_EQ(lobby->realGame_cards[0]->currentBingoGame->no_of_players, 5);
  lobby->setPlayerCountDictionary("77", second.date_string, "5");  // no tile: skipped
}

TEST_F(RowsFixture, ResettingThePanelsUnbindsEveryTile) {
  lobby->updateGameListUi({game("1", 1h)}, "normalgames");
  lobby->updateGameListUi({game("9", 1h, 1)}, "realprize");
  lobby->resetPanels();
  t.frames(1);
  EXPECT_FALSE(lobby->normalGame_cards[0]->currentBingoGame);
  EXPECT_FALSE(lobby->realGame_cards[0]->currentBingoGame);
}

TEST_F(RowsFixture, TheRealPrizeAdvertShowsOnceAndNeverOverTheGamePage) {
  auto* ad = t.panel("RealGameAd", false);
  lobby->realGameAd = ad;
  lobby->gamePanel = t.panels->gamePanel;
  t.panels->gamePanel->SetActive(true);
  lobby->showRealAd();
  EXPECT_FALSE(ad->activeSelf());
  t.panels->gamePanel->SetActive(false);
  lobby->showRealAd();
  EXPECT_TRUE(ad->activeSelf());
  ad->SetActive(false);
  lobby->showRealAd();
  EXPECT_FALSE(ad->activeSelf());
}

TEST_F(RowsFixture, TheFirstClassicListEndsThePlaceholders) {
  auto& holder = t.world.createObject("Placeholders", t.canvas);
  auto& animation = holder.addComponent<PlaceHolderAnimation>();
  auto* a = t.panel("PlaceholderA", true);
  auto* b = t.panel("PlaceholderB", true);
  animation.animObjects = {a, b};
  lobby->PlaceHolderAnimationCs = &animation;
  lobby->closeAnimationPlaceholder();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(animation.runOnce);
  t.frames(21);
  EXPECT_TRUE(animation.runOnce);
}

}  // namespace
}  // namespace lottamo

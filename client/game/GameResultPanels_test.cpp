#include <gtest/gtest.h>

#include "client/game/GamePageTestWorld.h"
#include "client/game/HideGameOverPanel.h"
#include "client/game/ParticleEffectHandler.h"
#include "client/panels/GamePanelManagement.h"

namespace lottamo {
namespace {

using gametest::GamePageTestWorld;
using gametest::winnerPayload;

struct ResultsFixture : ::testing::Test {
  GamePageTestWorld w;
  void enter(int type = 0) { w.enter(w.game(12, 0, 1, type)); }
};

TEST_F(ResultsFixture, TheWinnerSeesTheWinPanelAndTheOthersTheWinnersFirstName) {
  GamePageTestWorld other;
  other.ctx->socket_id = "them";
  enter();
  other.enter(other.game());
  const auto event = winnerPayload("me", "Guest3841 Smith", 1);
  w.live->Winner(event);
  other.live->Winner(event);
  EXPECT_EQ(w.panels->resultShown(), "win");
  EXPECT_EQ(other.panels->resultShown(), "loss");
  EXPECT_EQ(other.panels->winnerName_normal->text, "Guest3841");
  EXPECT_EQ(other.panels->WinnerAvatarNormal->sprite, "avatar_male");
  w.advance(0.1);
  EXPECT_EQ(w.audio->playedClips("jingle"), std::vector<std::string>{"jingle_1.wav"});
  other.advance(0.1);
  EXPECT_EQ(other.audio->playedClips("jingle"), std::vector<std::string>{"jingle_2.wav"});
}

TEST_F(ResultsFixture, WinningsTextForAGuestAndForASignedInPlayer) {
  Prefs::write(*w.store, Prefs::kTypeUser, "GUEST");
  enter();
  w.live->Winner(winnerPayload("me", "x"));
  EXPECT_EQ(w.panels->coinEarnText->text, "You Won 100 Coins");
  EXPECT_FALSE(w.panels->withCashObject->activeSelf());

  GamePageTestWorld signedIn;
  Prefs::write(*signedIn.store, Prefs::kTypeUser, "FACEBOOK");
  signedIn.enter(signedIn.game());
  signedIn.live->Winner(winnerPayload("me", "x"));
  EXPECT_EQ(signedIn.panels->coinEarnText->text, "");
  EXPECT_TRUE(signedIn.panels->withCashObject->activeSelf());
  EXPECT_EQ(signedIn.panels->coinT->text, "100 Coins");
  EXPECT_EQ(signedIn.panels->cashT->text, "$ 2.5 &");
}

TEST_F(ResultsFixture, MoneyIsWrittenToTwoDecimalsWithoutTrailingZeros) {
  const std::vector<std::pair<double, std::string>> cases{
      {2.5, "2.5"}, {2.0, "2"}, {0.125, "0.12"}, {0.375, "0.38"}, {10.999, "11"}, {1.234, "1.23"}};
  for (auto& [amount, text] : cases)
    EXPECT_EQ(GamePanelManagement::moneyText(amount), text) << amount;
}

TEST_F(ResultsFixture, AClassicWinCountsABingoAndARealPrizeWinDoesNot) {
  w.bingos->numberOfBingos("4");
  enter();
  w.live->Winner(winnerPayload("me", "x"));
  EXPECT_EQ(w.bingos->numberofBingo_TEXT->text, "5 Bingos");

  GamePageTestWorld real;
  real.bingos->numberOfBingos("4");
  real.enter(real.game(12, 0, 1, 1));
  real.live->WinnerReal(winnerPayload("me", "x"));
  EXPECT_EQ(real.panels->resultShown(), "win");
  EXPECT_TRUE(real.panels->realGameWinPanel->activeSelf());
  EXPECT_EQ(real.bingos->numberofBingo_TEXT->text, "4 Bingos");
}

TEST_F(ResultsFixture, AWinnerOfAnotherGameSetsTheReactionContextButOpensNoPanel) {
  enter();
  w.live->Winner(winnerPayload("other", "Ann", 0, 44, "2024-05-02 10:00", "https://p/x.png"));
  EXPECT_EQ(w.panels->resultShown(), "");
  EXPECT_EQ(w.ctx->vars.openedWinnerWindow, 3);
  EXPECT_EQ(w.ctx->vars.emojiChat_gameID, "2024-05-02");
  EXPECT_EQ(w.ctx->vars.topperImageImageUrl, "https://p/x.png");
  EXPECT_EQ(w.ctx->vars.gameScheduleID, "44");
  EXPECT_EQ(w.ctx->vars.URL_with_gameID, "");
}

TEST_F(ResultsFixture, NoPanelWhileTheGamePageIsHidden) {
  enter();
  w.panels->showGameLobby();
  w.live->Winner(winnerPayload("me", "x"));
  EXPECT_EQ(w.panels->resultShown(), "");
}

TEST_F(ResultsFixture, TheTwoTextSplitters) {
  EXPECT_EQ(GamePanelManagement::DateSplitter("2024-05-01 10:00:00"), "2024-05-01");
  EXPECT_EQ(GamePanelManagement::DateSplitter("nodate"), "nodate");
  EXPECT_EQ(GamePanelManagement::splitter("2024-05-01 10:00:00 PM"), "2024-05-0110:00:00");
  EXPECT_EQ(GamePanelManagement::splitter("one"), "one");
}

TEST_F(ResultsFixture, CollectingAWinCreditsTheDisplayedBalancesOnce) {
  Prefs::write(*w.store, Prefs::kTypeUser, "FACEBOOK");
  auto& flights = w.world.createObject("Flights").addComponent<ParticleEffectHandler>();
  auto* money = &w.world.createObject("Money").addComponent<engine::Text>();
  money->text = "1.25";
  flights.coinTexts = {w.coins};
  flights.MoneyUIText = money;
  enter();
  w.live->Winner(winnerPayload("me", "x"));
  flights.collectWin();
  w.advance(0.3);
  EXPECT_EQ(w.coins->text, "500");
  w.advance(0.5);
  EXPECT_EQ(w.coins->text, "600");
  EXPECT_EQ(w.ctx->vars.winCoins, 0);
  EXPECT_EQ(money->text, "1.25");
  w.advance(0.7);
  EXPECT_EQ(money->text, "3.75");
  EXPECT_EQ(w.ctx->vars.winCash, 0);
  flights.collectWin();
  w.advance(2);
  EXPECT_EQ(w.coins->text, "600");
  EXPECT_EQ(money->text, "3.75");
}

TEST_F(ResultsFixture, AGuestsWinCreditsCoinsButNoMoney) {
  Prefs::write(*w.store, Prefs::kTypeUser, "GUEST");
  auto& flights = w.world.createObject("Flights").addComponent<ParticleEffectHandler>();
  auto* money = &w.world.createObject("Money").addComponent<engine::Text>();
  money->text = "0";
  flights.coinTexts = {w.coins};
  flights.MoneyUIText = money;
  enter();
  flights.collectWin();
  w.advance(2);
  EXPECT_EQ(w.coins->text, "600");
  EXPECT_EQ(money->text, "0");
}

TEST_F(ResultsFixture, WhileAResultShowsCallsAreSilentAndGameOverStaysAway) {
  auto& companion = w.panels->normalGameLossPanel->addComponent<HideGameOverPanel>();
  companion.hideGameOverPanelobj = w.gameOver;
  companion.bingoCallAud = w.sounds->audio;
  companion.soundManagerCs = w.sounds;
  enter();
  w.live->Winner(winnerPayload("other", "Ann"));
  w.gameOver->SetActive(true);
  w.advance(0.6);
  EXPECT_FALSE(w.gameOver->activeSelf());
  w.audio->clearEvents();
  w.calls({9});
  w.advance(0.1);
  EXPECT_TRUE(w.audio->playedClips("voice").empty());
  w.panels->normalGameLossPanel->SetActive(false);
  w.calls({9, 10});
  w.advance(0.1);
  EXPECT_EQ(w.audio->playedClips("voice"), std::vector<std::string>{"call_10.wav"});
}

}  // namespace
}  // namespace lottamo

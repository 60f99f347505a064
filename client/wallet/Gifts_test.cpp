// Gift boxes and scratch cards as a player meets them on the production scenes: after a win the
// game's box, after a loss the game's card, the list of cards, and the coins and money each adds
// to the shown balances when its window closes.
#include <gtest/gtest.h>

#include "client/game/GamePageScript.h"
#include "client/session/ClientContext.h"
#include "client/wallet/GiftBoxManager.h"
#include "engine/frontend/CanvasSpace.h"
#include "engine/net/http/UrlEncoding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchFoil.h"

namespace lottamo {
namespace {

using gametest::GamePageScript;
using gametest::winnerPayload;

// Scene paths of the objects the tests read and tap. Children are reached by appending to them, as
// in kBox + "/Close", so a renamed scene object breaks the lookups here.
constexpr const char* kCoins = "MainCanvas/GameLobby/AccountBar/Coins";
constexpr const char* kMoney = "MainCanvas/GameLobby/AccountBar/Money";
constexpr const char* kCount = "MainCanvas/GameLobby/Gifts/CountBadge/Count";
constexpr const char* kBox = "MainCanvas/GameLobby/GiftBoxPanel";
constexpr const char* kCard = "MainCanvas/GameLobby/ScratchPanel";
constexpr const char* kList = "MainCanvas/GameLobby/GiftList";

// A signed-in player on the game page, with shortcuts for the two ways a game can end and for
// touching the foil. The account type can be chosen because guests are credited differently.
struct Player : GamePageScript {
  explicit Player(const std::string& type = "FACEBOOK") : GamePageScript("me", type) {}

  // Plays a whole won game: a stored ticket, the middle row daubed, the claim made, then the
  // server's message naming this same player "me" as the winner.
  void winGame() {
    storeTickets({}, {{17, gametest::ticketNumbers()}}, true);
    enter();
    daubMiddleRow();
    claim();
    deliver("new_winner", winnerPayload("me", "Guest Player"));
  }
  // The winner's message names "other", so this player loses. Whether a ticket was stored
  // beforehand decides if a scratch card is due.
  void loseGame(bool withTicket) {
    if (withTicket)
      storeTickets({}, {{17, gametest::ticketNumbers()}}, true);
    enter();
    deliver("new_winner", winnerPayload("other", "Ann"));
  }
  GiftBoxManager& gifts() { return component<GiftBoxManager>("Gift"); }
  // Body of the request whose address contains the fragment, used to check which game a gift was
  // asked for.
  std::string bodyOf(std::string_view fragment) {
    return http().requests()[requestTo(fragment)].body;
  }
  engine::Vec2 canvas() { return engine::primaryCanvasSpace(world(), {1280, 720}).size; }
  // A finger put down on the foil and held there for `frames` frames.
  void scratch(int frames) {
    auto& foil = object(std::string(kCard) + "/Card/Foil");
    const auto size = canvas();
    // The press lands on the middle of the foil, worked out for the current canvas size. It stays
    // down through the loop, so each frame counts as scratching.
    auto& finger = engine::pointer(world());
    finger.press(engine::worldRect(foil, size).center(), size);
    for (int i = 0; i < frames; ++i)
      frame(1.0 / 30);
    finger.release();
    // One more frame after the finger is lifted lets the scene see the release before the test
    // goes on.
    frame();
  }
};

TEST(GiftBox, AWinnerCollectsEarnsACardAndOpensTheGamesBoxOnce) {
  Player p;
  p.winGame();
  ASSERT_TRUE(p.tap("MainCanvas/GamePage/WinPanel/CollectButton"));
  EXPECT_TRUE(p.shown("GameLobby"));
  EXPECT_TRUE(p.shown(kBox));
  EXPECT_TRUE(p.shown(std::string(kBox) + "/Box/Idle"));
  EXPECT_EQ(p.textOf(kCount), "1");
  EXPECT_EQ(Prefs::GiftCardsCount(p.store()), 1);
  // The win's coins and money land meanwhile.
  p.advance(1.5);
  // These are the balances after the win alone. The box's 50 coins are measured against this 600
  // further down.
  EXPECT_EQ(p.textOf(kCoins), "600");
  EXPECT_EQ(p.textOf(kMoney), "2.5");

  ASSERT_TRUE(p.tap(std::string(kBox) + "/Box"));
  ASSERT_TRUE(p.tap(std::string(kBox) + "/Box"));  // a second tap opens nothing more
  EXPECT_EQ(p.requestsTo("retrieveGift"), 1u);
  EXPECT_EQ(p.bodyOf("retrieveGift"),
            engine::formUrlEncode({{"schid", "12"}, {"gamedate", "2024-05-01 00:00:00"}}));
  EXPECT_TRUE(p.shown(std::string(kBox) + "/Box/InProgress"));
  // The box can't be closed while its request is out. The button is back once an answer has come,
  // good or bad.
  EXPECT_FALSE(p.shown(std::string(kBox) + "/Close"));

  p.answer("retrieveGift", 200, R"({"coins":50,"money":"0.0000"})");
  EXPECT_TRUE(p.shown(std::string(kBox) + "/Box/Success"));
  EXPECT_EQ(p.textOf(std::string(kBox) + "/Result"), "You earned 50 Coins.");
  EXPECT_TRUE(p.shown(std::string(kBox) + "/Close"));
  EXPECT_EQ(p.textOf(kCount), "0");  // the server has given this game's gift
  p.advance(0.4);
  EXPECT_TRUE(p.shown(std::string(kBox) + "/Blast"));
  EXPECT_TRUE(p.shown(std::string(kBox) + "/Glow"));
  // The prize holds coins only, as "0.0000" is no money, so the money effect stays hidden.
  EXPECT_FALSE(p.shown(std::string(kBox) + "/BlastMoney"));
  EXPECT_EQ(p.textOf(kCoins), "600");  // credited when the box closes

  ASSERT_TRUE(p.tap(std::string(kBox) + "/Close"));
  EXPECT_FALSE(p.shown(kBox));
  p.advance(1);
  // 600 + 50 = 650, while the money stays at 2.5.
  EXPECT_EQ(p.textOf(kCoins), "650");
  EXPECT_EQ(p.textOf(kMoney), "2.5");
  // Two more seconds would show a second credit if the queue were played again.
  p.advance(2);
  EXPECT_EQ(p.textOf(kCoins), "650");
}

// A refused request must leave the box usable: it offers a retry, may be closed, and the count
// stays at 1 because no gift was given.
TEST(GiftBox, AFailedBoxSaysSoComesBackToBeTappedAndCanBeLeft) {
  Player p;
  p.winGame();
  ASSERT_TRUE(p.tap("MainCanvas/GamePage/WinPanel/CollectButton"));
  ASSERT_TRUE(p.tap(std::string(kBox) + "/Box"));
  p.answer("retrieveGift", 503, "busy");
  EXPECT_TRUE(p.shown(std::string(kBox) + "/Box/Retry"));
  EXPECT_FALSE(p.shown(std::string(kBox) + "/Box/InProgress"));
  EXPECT_EQ(p.textOf(std::string(kBox) + "/Result"), GiftBoxManager::kBoxFailed);
  EXPECT_TRUE(p.shown(std::string(kBox) + "/Close"));
  EXPECT_EQ(p.textOf(kCount), "1");

  ASSERT_TRUE(p.tap(std::string(kBox) + "/Box"));
  EXPECT_EQ(p.requestsTo("retrieveGift"), 2u);
  // A prize of nothing is a valid answer, not a failure. The box words it as a gift already given,
  // where a scratch card wishes better luck.
  p.answer("retrieveGift", 200, R"({"coins":0,"money":"0.0000"})");
  EXPECT_EQ(p.textOf(std::string(kBox) + "/Result"), "You already got your gift !");
  // The win's own coins must have landed before the balance is noted, or their arrival would look
  // like a credit from the empty box.
  p.advance(1.5);
  const auto coins = p.textOf(kCoins);
  ASSERT_TRUE(p.tap(std::string(kBox) + "/Close"));
  p.advance(2);
  EXPECT_EQ(p.textOf(kCoins), coins);
}

// The first player lives in an inner block, so that world is gone before the second one is built.
TEST(ScratchCard, ALoserWithATicketGetsTheGamesCardAndOneWithoutNone) {
  {
    Player p;
    p.loseGame(false);
    ASSERT_TRUE(p.tap("MainCanvas/GamePage/LossPanel/LobbyButton"));
    EXPECT_TRUE(p.shown("GameLobby"));
    EXPECT_FALSE(p.shown(kCard));
    EXPECT_EQ(p.textOf(kCount), "0");
  }
  Player p;
  p.loseGame(true);
  ASSERT_TRUE(p.tap("MainCanvas/GamePage/LossPanel/LobbyButton"));
  EXPECT_TRUE(p.shown("GameLobby"));
  EXPECT_TRUE(p.shown(kCard));
  EXPECT_TRUE(p.shown(std::string(kCard) + "/Card/Foil"));
  EXPECT_TRUE(p.shown(std::string(kCard) + "/Card/Locked"));
  EXPECT_EQ(p.textOf(kCount), "1");
}

// Runs for both account types, since they differ only at the end: the same prize changes the shown
// money for FACEBOOK but not for GUEST.
TEST(ScratchCard, ScratchingAsksOnceShowsThePrizeWearsTheFoilOffAndCreditsOnClosing) {
  for (const std::string type : {"FACEBOOK", "GUEST"}) {
    SCOPED_TRACE(type);
    Player p(type);
    p.loseGame(true);
    ASSERT_TRUE(p.tap("MainCanvas/GamePage/LossPanel/LobbyButton"));
    p.scratch(10);
    ASSERT_TRUE(p.tap(std::string(kCard) + "/Card/Foil"));  // touching again while it asks
    EXPECT_EQ(p.requestsTo("retrieveGift"), 1u);
    EXPECT_EQ(p.textOf(std::string(kCard) + "/Card/Locked/Status"), "Please Wait.");
    // The foil wears from the touch itself, before any answer has come.
    EXPECT_GT(p.component<engine::ScratchFoil>(std::string(kCard) + "/Card/Foil").worn(), 0.02f);

    p.answer("retrieveGift", 200, R"({"coins":0,"money":"2.5000"})");
    EXPECT_TRUE(p.shown(std::string(kCard) + "/Card/Unlocked"));
    // The prize text keeps the server's four decimals, while the balance label below shows the
    // same amount as 2.5.
    EXPECT_EQ(p.textOf(std::string(kCard) + "/Card/Unlocked/Prize"), "You earned  $2.5000 money.");
    EXPECT_EQ(p.textOf(kCount), "0");
    // Once answered the card asks no more.
    p.scratch(5);
    EXPECT_EQ(p.requestsTo("retrieveGift"), 1u);
    // 100 frames held down in all take the foil off.
    p.scratch(84);
    EXPECT_TRUE(p.shown(std::string(kCard) + "/Card/Foil"));
    p.scratch(2);
    EXPECT_FALSE(p.shown(std::string(kCard) + "/Card/Foil"));

    const auto money = p.textOf(kMoney);
    ASSERT_TRUE(p.tap(std::string(kCard) + "/Close"));
    // Closing takes about a second: at 0.9 the card is still there, at 1.1 it is gone.
    p.advance(0.9);
    EXPECT_TRUE(p.shown(kCard));  // the prize shows a moment longer
    p.advance(0.2);
    EXPECT_FALSE(p.shown(kCard));
    p.advance(1);
    EXPECT_EQ(p.textOf(kMoney), type == "GUEST" ? money : std::string("2.5"));
    // The foil is whole again for the next card.
    EXPECT_EQ(p.component<engine::ScratchFoil>(std::string(kCard) + "/Card/Foil").worn(), 0);
  }
}

// The failed answer lowers the request flag without marking the card as answered, so the second
// touch sends request number 2. The count drops only after the good answer.
TEST(ScratchCard, AFailedCardSaysSoAndAsksAgainWhenTouched) {
  Player p;
  p.loseGame(true);
  ASSERT_TRUE(p.tap("MainCanvas/GamePage/LossPanel/LobbyButton"));
  ASSERT_TRUE(p.tap(std::string(kCard) + "/Card/Foil"));
  p.answer("retrieveGift", 500, "");
  EXPECT_EQ(p.textOf(std::string(kCard) + "/Card/Locked/Status"), GiftBoxManager::kCardFailed);
  EXPECT_EQ(p.textOf(kCount), "1");
  ASSERT_TRUE(p.tap(std::string(kCard) + "/Card/Foil"));
  EXPECT_EQ(p.requestsTo("retrieveGift"), 2u);
  p.answer("retrieveGift", 200, R"({"coins":0,"money":"0.0000"})");
  EXPECT_EQ(p.textOf(std::string(kCard) + "/Card/Unlocked/Prize"), "Better luck next time !");
  EXPECT_EQ(p.textOf(kCount), "0");
}

TEST(Credits, AreQueuedSoEachIsShownAndAddedOnce) {
  Player p;
  Prefs::setGiftCardsCount(p.store(), 2);
  p.loseGame(true);
  ASSERT_TRUE(p.tap("MainCanvas/GamePage/LossPanel/LobbyButton"));
  ASSERT_TRUE(p.tap(std::string(kCard) + "/Card/Foil"));
  p.answer("retrieveGift", 200, R"({"coins":30,"money":"0.0000"})");
  // Read after the card's answer but before its 30 coins are added, since they wait for a window
  // to close.
  const int before = std::stoi(p.textOf(kCoins));
  // While the card's credit waits, the daily box pays too.
  p.object("MainCanvas/GameLobby/DailyGift").SetActive(true);
  ASSERT_TRUE(p.tap("MainCanvas/GameLobby/DailyGift"));
  ASSERT_TRUE(p.tap(std::string(kBox) + "/Box"));
  p.answer("dailyGifts", 200, R"({"coins":20,"money":"0.0000"})");
  ASSERT_TRUE(p.tap(std::string(kBox) + "/Close"));
  p.advance(2);
  // Closing the box plays the whole queue, so the card's 30 and the box's 20 arrive together
  // although the card is still open.
  EXPECT_EQ(std::stoi(p.textOf(kCoins)), before + 50);
  // Closing the card later credits nothing twice.
  ASSERT_TRUE(p.tap(std::string(kCard) + "/Close"));
  p.advance(3);
  EXPECT_EQ(std::stoi(p.textOf(kCoins)), before + 50);
}

TEST(GiftList, ListsTheServersCardsCountsThemAndOpensOne) {
  Player p;
  // A stored count of 3 differs from the two cards in the answer on purpose, to show that the
  // server's list wins.
  Prefs::setGiftCardsCount(p.store(), 3);
  ASSERT_TRUE(p.tap("MainCanvas/GameLobby/Gifts"));
  EXPECT_TRUE(p.shown(kList));
  EXPECT_EQ(p.textOf(std::string(kList) + "/LoadingText"), "Loading...");
  p.answer("retrieveGiftsOfUser", 200,
           R"([{"coins":0,"money":"0.0000","scheduleid":13,"gamedate":"2024-05-01 00:00:00"},
               {"coins":0,"money":"0.0000","scheduleid":12,"gamedate":"2024-04-30"}])");
  EXPECT_FALSE(p.shown(std::string(kList) + "/LoadingText"));
  const auto& entries = p.object(std::string(kList) + "/List/Content").children();
  ASSERT_EQ(entries.size(), 2u);
  // Both entries carry the same name and the path finds the first one, game 13. Its date is shown
  // day first and without the time.
  EXPECT_EQ(p.textOf(std::string(kList) + "/List/Content/GiftEntry/Game"), "Game 13\n01-05-2024");
  EXPECT_EQ(p.textOf(kCount), "2");
  EXPECT_EQ(Prefs::GiftCardsCount(p.store()), 2);

  // The second entry is reached by its index because its path would lead to the first.
  ASSERT_TRUE(entries[1]->findChild("Scratch")->getComponent<engine::Button>()->click());
  p.frame();
  EXPECT_FALSE(p.shown(kList));
  EXPECT_TRUE(p.shown(kCard));
  ASSERT_TRUE(p.tap(std::string(kCard) + "/Card/Foil"));
  // The request carries the date just as the server wrote it, not the 30-04-2024 that the entry
  // shows.
  EXPECT_EQ(p.bodyOf("retrieveGift"),
            engine::formUrlEncode({{"schid", "12"}, {"gamedate", "2024-04-30"}}));
}

TEST(GiftList, AnEmptyListSaysSoAndAFailedOneSaysItCouldNotLoad) {
  Player p;
  Prefs::setGiftCardsCount(p.store(), 3);
  ASSERT_TRUE(p.tap("MainCanvas/GameLobby/Gifts"));
  p.answer("retrieveGiftsOfUser", 200, "[]");
  EXPECT_EQ(p.textOf(std::string(kList) + "/LoadingText"), "No Scratch cards !");
  EXPECT_EQ(p.textOf(kCount), "0");
  // At 0 the whole badge is hidden, not just its number.
  EXPECT_FALSE(p.shown("MainCanvas/GameLobby/Gifts/CountBadge"));
  ASSERT_TRUE(p.tap(std::string(kList) + "/Close"));

  ASSERT_TRUE(p.tap("MainCanvas/GameLobby/Gifts"));
  p.answer("retrieveGiftsOfUser", 500, "");
  EXPECT_EQ(p.textOf(std::string(kList) + "/LoadingText"), GiftBoxManager::kListFailed);
  ASSERT_TRUE(p.tap(std::string(kList) + "/Close"));
  EXPECT_FALSE(p.shown(kList));

  // A broken or foreign answer is no empty list: the count the menu shows stays.
  Prefs::setGiftCardsCount(p.store(), 2);
  // Each body comes with status 200, so only its content can mark it as a failure: a web page,
  // broken JSON, and sound JSON that is an object instead of a list.
  for (const char* body : {"<html>busy</html>", "[[[", R"({"result":"success"})"}) {
    SCOPED_TRACE(body);
    ASSERT_TRUE(p.tap("MainCanvas/GameLobby/Gifts"));
    p.answer("retrieveGiftsOfUser", 200, body);
    EXPECT_EQ(p.textOf(std::string(kList) + "/LoadingText"), GiftBoxManager::kListFailed);
    EXPECT_EQ(Prefs::GiftCardsCount(p.store()), 2);
    ASSERT_TRUE(p.tap(std::string(kList) + "/Close"));
  }
}

}  // namespace
}  // namespace lottamo

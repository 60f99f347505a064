// The banner and the interstitial on the production scenes, as a player moves between pages:
// where the banner shows and hides, when a full-screen advert comes and how it goes.
#include <gtest/gtest.h>

#include "client/ads/AdManagement.h"
#include "client/ads/FullScreenAd.h"
#include "client/session/ClientContext.h"
#include "tests/look/PanelScript.h"

namespace lottamo {
namespace {

// Walks a scripted player through lobby, dialogs, ticket page, game and result, and after each
// move looks at whether the two advert objects are shown. A placement has something to show only
// after fill() gives it a picture, so the moment of that call decides what a test can see. Player
// also records the advert milestones, which lets the tests count shows and hides that the final
// screen no longer reveals.
constexpr const char* kBanner = "lottamo-local-banner-android";
constexpr const char* kInterstitial = "lottamo-local-interstitial-android";
constexpr const char* kBannerObject = "MainCanvas/AdBanner";
constexpr const char* kInterstitialObject = "MainCanvas/Interstitial";

engine::Picture picture(int width, int height) {
  // Four bytes a pixel, all with the same value: 728 by 90 takes 262,080 bytes.
  return {width, height, std::vector<std::uint8_t>(width * height * 4, 180)};
}

struct Player : looktest::PanelScript {
  Player() : PanelScript({1280, 720}) {
    context().milestone = [this](const std::string& event, const Json& fields) {
      // rfind() from position 0 is a prefix test, so events that merely contain "advert" further
      // on are dropped. The kept text is event and kind, such as "advert_shown banner".
      if (event.rfind("advert", 0) == 0)
        adverts.push_back(event + " " + fields.value("kind", ""));
    };
  }
  bool banner() { return shown(kBannerObject); }
  bool interstitial() { return shown(kInterstitialObject); }
  // Buys from the lobby and answers the purchase with a new balance of 490 and ticket id 501. The
  // ticket page is still open afterwards, so a caller closes it before it goes on to another page.
  void buyOneTicket() {
    openTicketPage();
    fingerTap("MainCanvas/TicketPage/Cards/TicketCard0");
    fingerTap("MainCanvas/TicketPage/BuyButton");
    settle(0.2);
    answer("purchaseTicket", 200, R"({"result":"success","coins":"490","ids":[501]})");
    settle(0.2);
  }
  std::vector<std::string> adverts;
};

TEST(Banner, ShowsOnTheLobbyAndOverBingoAndHidesForOtherPagesDialogsAndResults) {
  Player p;
  p.ads().fill(kBanner, picture(728, 90));
  p.inLobby();
  ASSERT_TRUE(p.banner());
  EXPECT_EQ(p.component<engine::Image>(kBannerObject).picture->width, 728);
  EXPECT_TRUE(p.ads().initialized);
  EXPECT_EQ(p.ads().gameId, "lottamo-local-ads");
  EXPECT_FALSE(p.ads().testMode);

  struct Dialog {
    const char* open;
    const char* close;
  };
  for (const auto& d : {Dialog{"MenuButton", "MainCanvas/MenuCloser"},
                        Dialog{"MainCanvas/GameLobby/FreeCoins",
                               "MainCanvas/VideoAdPanel/Card/Close"}}) {
    SCOPED_TRACE(d.open);
    // The second dialog opens from the low-coin indicator, which needs a balance below 1000 and
    // time for the three-second check to read it; a label of 500 and 3.5 seconds give both.
    p.context().vars.RewardedVideoValue = 100;
    p.component<engine::Text>("MainCanvas/GameLobby/AccountBar/Coins").text = "500";
    p.settle(3.5);  // the low-coin indicator shows
    p.fingerTap(d.open);
    p.settle(0.5);
    EXPECT_FALSE(p.banner());
    p.tap(d.close);
    p.settle(0.5);
    EXPECT_TRUE(p.banner());
  }

  p.openTicketPage();
  EXPECT_FALSE(p.banner()) << "not over the ticket page";
  p.tap("MainCanvas/TicketPage/CloseButton");
  p.settle(0.5);
  EXPECT_TRUE(p.banner());

  p.enterGame();
  EXPECT_FALSE(p.banner()) << "not while the game is played";
  // The same six numbers are called and then used to complete the row, since the BINGO button
  // asserted below depends on a finished row.
  p.calls({7, 22, 41, 58, 64, 12});
  p.completeMiddleRow(looktest::kRunningClassic, {7, 22, 41, 58, 64, 12});
  ASSERT_TRUE(p.shown("BingoButton0"));
  EXPECT_TRUE(p.banner()) << "shown with the BINGO button";
  p.winner("other", "Annabelle Lee");
  p.settle();
  ASSERT_TRUE(p.shown("LossPanel"));
  EXPECT_FALSE(p.banner()) << "not over a result";

  p.fingerTap("MainCanvas/GamePage/LossPanel/LobbyButton");
  p.settle();
  EXPECT_TRUE(p.shown("GameLobby"));
  EXPECT_TRUE(p.banner());
  EXPECT_EQ(p.adverts.front(), "advert_shown banner");
  // Shows and hides alternate, starting with a show. With the banner on the screen at the end
  // there must be one hide fewer: three shows, for instance, go with two hides. A doubled show or
  // hide would break the difference.
  EXPECT_EQ(std::count(p.adverts.begin(), p.adverts.end(), "advert_hidden banner"),
            std::count(p.adverts.begin(), p.adverts.end(), "advert_shown banner") - 1);
}

TEST(Banner, ABannerReadyOnlyLaterShowsWhereThePagesWantedIt) {
  Player p;
  p.inLobby();
  EXPECT_FALSE(p.banner()) << "nothing to show yet";
  p.openTicketPage();
  // The picture arrives while the ticket page is open, so becoming ready must not be enough to
  // show the banner; closing the page is what brings it.
  p.ads().fill(kBanner, picture(728, 90));
  p.settle(0.5);
  EXPECT_FALSE(p.banner()) << "the ticket page did not want it";
  p.tap("MainCanvas/TicketPage/CloseButton");
  p.settle(0.5);
  EXPECT_TRUE(p.banner());
}

TEST(Interstitial, ComesAfterAPurchaseAndAResultAndClosesOnlyAfterAWhileOrByItself) {
  Player p;
  p.ads().fill(kInterstitial, picture(1280, 720));
  p.inLobby();
  EXPECT_FALSE(p.interstitial());

  p.buyOneTicket();
  ASSERT_TRUE(p.interstitial());
  // The placement is used up by being shown, before anyone closes the advert.
  EXPECT_EQ(p.ads().spent, std::vector<std::string>{kInterstitial});
  EXPECT_FALSE(p.shown("MainCanvas/Interstitial/Close")) << "not at once";
  // The wait begins when the advert is shown, so 2.1 seconds are enough for a kCloseAfter of 2.
  p.advance(FullScreenAd::kCloseAfter + 0.1);
  ASSERT_TRUE(p.shown("MainCanvas/Interstitial/Close"));
  p.fingerTap("MainCanvas/Interstitial/Close");
  EXPECT_FALSE(p.interstitial());
  EXPECT_TRUE(p.missedTaps().empty());

  // Spent: the next purchase finds no interstitial until the service has another.
  p.tap("MainCanvas/TicketPage/CloseButton");
  p.buyOneTicket();
  EXPECT_FALSE(p.interstitial());
  p.ads().fill(kInterstitial, picture(1280, 720));
  p.tap("MainCanvas/TicketPage/CloseButton");
  p.settle(0.5);

  // A game's result closed: another one, which goes by itself if nobody closes it.
  p.enterGame();
  p.winner("other", "Annabelle Lee");
  p.settle();
  EXPECT_FALSE(p.interstitial()) << "not over the result";
  p.fingerTap("MainCanvas/GamePage/LossPanel/LobbyButton");
  p.settle(0.5);
  ASSERT_TRUE(p.interstitial());
  // Nobody taps Close this time. With the 0.5 seconds settled above, the advert has had 9 seconds
  // to go on its own.
  p.advance(8.5);
  EXPECT_FALSE(p.interstitial());
  // Two of the three occasions count: the first purchase and the closed result. The purchase in
  // between found the placement spent.
  EXPECT_EQ(std::count(p.adverts.begin(), p.adverts.end(), "advert_shown interstitial"), 2);
}

TEST(Interstitial, NoneWhileThePlacementIsNotReadyAndNoneWhenTheSceneGoes) {
  Player p;
  p.inLobby();
  // Loads may already have been asked for on the way to the lobby, so the test compares with this
  // count and not with zero.
  const auto loadsBefore = p.ads().loads.size();
  p.buyOneTicket();
  EXPECT_FALSE(p.interstitial());
  EXPECT_GT(p.ads().loads.size(), loadsBefore) << "asked to load for the next time";

  p.ads().fill(kInterstitial, picture(1280, 720));
  p.tap("MainCanvas/TicketPage/CloseButton");
  p.enterGame();
  p.winner("other", "Annabelle Lee");
  p.settle();
  ASSERT_TRUE(p.shown("LossPanel"));
  // The scene replaced with a result showing: no panel was closed, no advert is spent.
  p.loadMainScene("Lottamo");
  EXPECT_TRUE(p.ads().spent.empty());
  EXPECT_EQ(std::count(p.adverts.begin(), p.adverts.end(), "advert_shown interstitial"), 0);
}

}  // namespace
}  // namespace lottamo

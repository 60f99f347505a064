// The adverts' values from the live channel and the low-coin check, on the production scenes.
#include "client/ads/AdManagement.h"

#include <gtest/gtest.h>

#include "client/session/ClientContext.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

// Sends scripted channel messages and clock time to a signed-in client, then reads what they left
// behind: the reward in the context's vars, the posters in adUrl, and the flag and count on the
// adverts component. The low-coin test feeds the check through the text of the lobby's coin label,
// so the wording of that label is the whole input.
TEST(AdManagementTest, TheServersRewardAndPostersReplaceEachOtherAndABannerTypeChangesNothing) {
  testsupport::ScriptedClient client;
  client.startSignedIn();
  auto& vars = client.context().vars;
  EXPECT_EQ(vars.RewardedVideoValue, 0) << "before any \"VideoAdsCoins\"";

  client.deliver("VideoAdsCoins", {{"data", 250}});
  EXPECT_EQ(vars.RewardedVideoValue, 250);
  // A message without "data" sets the reward to 0; it does not leave the 250 standing.
  client.deliver("VideoAdsCoins", Json::object());
  EXPECT_EQ(vars.RewardedVideoValue, 0);

  client.deliver("InGameAds",
                 {{"data", {"https://p/1.png", "https://p/2.png", "https://p/3.png"}}});
  EXPECT_EQ(client.context().adUrl,
            (std::vector<std::string>{"https://p/1.png", "https://p/2.png", "https://p/3.png"}));
  client.deliver("InGameAds", {{"data", Json::array()}});
  EXPECT_TRUE(client.context().adUrl.empty());

  client.deliver("TypeOfBanner", {{"data", 2}});
  EXPECT_EQ(vars.RewardedVideoValue, 0);
}

TEST(AdManagementTest, TheLowCoinCheckRunsEveryThreeSecondsOnceHoweverOftenItIsStarted) {
  struct Case {
    std::string label;
    bool low;
  };
  testsupport::ScriptedClient client;
  client.startSignedIn(999);
  auto& ads = client.component<AdManagement>("Ads");
  auto& label = client.component<engine::Text>("MainCanvas/GameLobby/AccountBar/Coins");
  ads.CoinCheckInvokeStart();
  ads.CoinCheckInvokeStart();

  for (const Case& c : {Case{"999", true}, Case{"1000", false}, Case{"0", true},
                        Case{"not a number", true}, Case{"5000", false}}) {
    SCOPED_TRACE(c.label);
    label.text = c.label;
    // Just over the three-second interval: the steps end at 3.05, 6.1 and so on to 15.25, so one
    // due check falls into each and reads the label set above.
    client.advance(3.05);
    EXPECT_EQ(ads.IsLowCoin, c.low);
  }
  EXPECT_EQ(ads.CurrentCoins, 5000);
}

}  // namespace
}  // namespace lottamo

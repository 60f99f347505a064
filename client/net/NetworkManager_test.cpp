/*
 * Drives the network watch, the loader's time-out and the connectivity probe on a scripted client
 * whose clock, reachability and HTTP answers the tests control. Times are chosen to fall between
 * the polls, which come every 2 seconds, so that each advance covers a known number of them.
 */
#include "client/net/NetworkManager.h"

#include <gtest/gtest.h>

#include "client/net/LoadingErrorHandler.h"
#include "client/net/NetworkProbe.h"
#include "client/panels/GamePanelManagement.h"
#include "engine/core/Wiring.h"
#include "engine/platform/NetworkReachability.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using engine::Reachability;
using testsupport::ScriptedClient;

// Each start-up runs the version check once, so its requests count the start-ups.
std::size_t startUps(ScriptedClient& c) {
  std::size_t count = 0;
  for (auto& request : c.http().requests())
    count += request.url.find("VersionCheck") != std::string::npos;
  return count;
}

TEST(NetworkWatch, AnOfflineStartShowsTheIndicatorThenTheNetworkStartsTheClientOnce) {
  ScriptedClient c;
  // Set before the launch, so that the start-up itself already finds no network.
  c.network().set(Reachability::none);
  c.launch();
  c.advance(1.5);
  EXPECT_FALSE(c.shown("NoNetwork"));
  c.advance(1);  // the first check, at 2 s
  EXPECT_TRUE(c.shown("NoNetwork"));
  EXPECT_TRUE(c.shown("GameTitle"));
  EXPECT_EQ(startUps(c), 0u);

  // The clock stands at 2.5 s, so advancing by 2 takes in the poll at 4 s, which sees the network
  // return.
  c.network().set(Reachability::localNetwork);
  c.advance(2);
  EXPECT_FALSE(c.shown("NoNetwork"));
  EXPECT_EQ(startUps(c), 1u);
  EXPECT_TRUE(c.shown("LoginChoice")) << "a fresh install asks how to sign in";
  EXPECT_FALSE(c.shown("GameTitle"));
  // The polls at 6, 8 and 10 s find the network already handled and must not start the client
  // again.
  c.advance(6);
  EXPECT_EQ(startUps(c), 1u);
}

TEST(NetworkWatch, LosingTheNetworkAfterStartUpOnlyTogglesTheIndicator) {
  ScriptedClient c;
  c.launch();
  c.advance(2.5);
  ASSERT_EQ(startUps(c), 1u);
  EXPECT_FALSE(c.shown("NoNetwork"));

  // From 2.5 s on, each advance of 2 s contains exactly one poll: the one at 4 s sees the loss,
  // the one at 6 s the return.
  c.network().set(Reachability::none);
  c.advance(2);
  EXPECT_TRUE(c.shown("NoNetwork"));
  c.network().set(Reachability::localNetwork);
  c.advance(2);
  EXPECT_FALSE(c.shown("NoNetwork"));
  EXPECT_EQ(startUps(c), 1u) << "no second start-up";
  EXPECT_TRUE(c.component<NetworkManager>("MainCanvas").isNetworkReady());
}

TEST(NetworkWatch, ALobbyControllerThatCannotStartTheClientIsAWiringFault) {
  ScriptedClient c;
  c.loadMainScene("16x8");
  // The untouched scene has no faults, so the one found below comes from the swapped link alone.
  EXPECT_EQ(engine::checkWiring(c.world().sceneRoot()), std::vector<std::string>{});
  auto& watch = c.component<NetworkManager>("MainCanvas");
  // Any component fits this link's type, so only the lookup of the method's name can show that
  // this one is wrong.
  watch.gameLobbyUiManagerCs = &c.component<GamePanelManagement>("MainCanvas");
  EXPECT_EQ(engine::checkWiring(c.world().sceneRoot()),
            std::vector<std::string>{
                "MainCanvas (NetworkManager): 'gameLobbyUiManagerCs' is to run 'StartLottamo', "
                "which MainCanvas (GamePanelManagement) does not have"});
}

TEST(LoadingErrorHandler, EachShowingOfALoaderRestartsItsTimeOut) {
  ScriptedClient c;
  c.loadMainScene("16x8");
  auto& loader = c.object("Loading");
  // Read from the scene, so the test holds whatever time-out the scene sets.
  const double limit = c.component<LoadingErrorHandler>("MainCanvas/Loading").disableTime;
  loader.SetActive(true);
  c.advance(1);
  loader.SetActive(false);
  loader.SetActive(true);
  // By now limit + 0.5 s have passed since the first showing, which would have hidden the loader,
  // but only limit - 0.5 s since the second.
  c.advance(limit - 0.5);
  EXPECT_TRUE(loader.activeSelf()) << "timed from the second showing, not the first";
  c.advance(0.6);
  EXPECT_FALSE(loader.activeSelf());
}

TEST(NetworkProbe, ReportsWhetherTheProbeAddressAnswered) {
  ScriptedClient c;
  c.loadMainScene("16x8");
  auto& owner = c.component<NetworkManager>("MainCanvas");
  std::vector<bool> answers;
  // One answer for each outcome: a status below 400, a status of 400 or more, and a request that
  // got no answer at all.
  for (auto response :
       {engine::HttpResponse::withStatus(200), engine::HttpResponse::withStatus(500),
        engine::HttpResponse::transportFailure("dns")}) {
    owner.StartCoroutine(isNetworkAvailable(owner, [&](bool ok) { answers.push_back(ok); }));
    const auto probe = c.requestTo("probe.test");
    EXPECT_EQ(c.http().requests()[probe].url, "https://probe.test/");
    c.http().respondTo(probe, response);
    // The coroutine resumes and records its answer within this frame, before the next round starts
    // another probe.
    c.frame();
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace lottamo

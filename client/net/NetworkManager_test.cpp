#include "client/net/NetworkManager.h"

#include <gtest/gtest.h>

#include "client/net/LoadingErrorHandler.h"
#include "client/net/NetworkProbe.h"
#include "client/session/ClientContext.h"
#include "engine/net/http/ScriptedHttp.h"
#include "engine/platform/Log.h"
#include "engine/platform/NetworkReachability.h"

namespace lottamo {
namespace {

struct IndicatorSpy : NoNetworkIndicator {
  std::vector<std::string> shown;
  void noNetworkIndicator(const std::string& status) override {
    if (shown.empty() || shown.back() != status)
      shown.push_back(status);
  }
};

struct Starter : engine::Component {
  Starter() {
    registerMethod("StartLottamo", [this] { ++starts; });
  }
  int starts = 0;
};

struct WatchFixture : ::testing::Test {
  engine::World world;
  std::shared_ptr<engine::FixedNetworkReachability> reach =
      std::make_shared<engine::FixedNetworkReachability>(engine::Reachability::none);
  IndicatorSpy indicator;
  NetworkManager* manager = nullptr;
  Starter* lobby = nullptr;
  engine::GameObject* title = nullptr;

  void SetUp() override {
    auto ctx = std::make_shared<ClientContext>();
    ctx->reachability = reach;
    ctx->log = std::make_shared<engine::Log>(engine::LogOptions{.toStderr = false});
    world.services().set(ctx);
    title = &world.createObject("GameTitle");
    lobby = &world.createObject("MainCanvas").addComponent<Starter>();
    manager = &world.createObject("NetworkManager").addComponent<NetworkManager>();
    manager->gameTitle = title;
    manager->gameLobbyUiManagerCs = lobby;
    manager->indicator = &indicator;
  }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i)
      world.tick(0.1);
  }
};

TEST_F(WatchFixture, OfflineStartShowsTheIndicatorThenTheNetworkStartsTheClientOnce) {
  seconds(1.5);
  EXPECT_TRUE(indicator.shown.empty());
  seconds(1);  // first poll at 2 s
  EXPECT_EQ(indicator.shown, std::vector<std::string>{"ON"});
  EXPECT_EQ(lobby->starts, 0);
  reach->set(engine::Reachability::localNetwork);
  seconds(2);
  EXPECT_EQ(indicator.shown, (std::vector<std::string>{"ON", "OFF"}));
  EXPECT_EQ(lobby->starts, 1);
  seconds(6);
  EXPECT_EQ(lobby->starts, 1);
}

TEST_F(WatchFixture, LosingTheNetworkAfterStartUpOnlyTogglesTheIndicator) {
  reach->set(engine::Reachability::localNetwork);
  seconds(2.5);
  EXPECT_EQ(lobby->starts, 1);
  title->SetActive(false);  // start-up went past the title
  reach->set(engine::Reachability::none);
  seconds(2);
  reach->set(engine::Reachability::localNetwork);
  seconds(2);
  EXPECT_EQ(indicator.shown, (std::vector<std::string>{"OFF", "ON", "OFF"}));
  EXPECT_EQ(lobby->starts, 1);
  EXPECT_TRUE(manager->isNetworkReady());
}

TEST(LoadingErrorHandler, EachShowingRestartsTheTimeOut) {
  engine::World world;
  auto& loader = world.createObject("Loader");
  loader.addComponent<LoadingErrorHandler>(3.0);
  auto run = [&](double s) {
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i)
      world.tick(0.1);
  };
  run(1);
  loader.SetActive(false);
  loader.SetActive(true);
  run(2.5);
  EXPECT_TRUE(loader.activeSelf());  // 3.5 s since the first showing, 2.5 since the second
  run(0.6);
  EXPECT_FALSE(loader.activeSelf());
}

TEST(NetworkProbe, ReportsWhetherTheProbeAddressAnswered) {
  engine::World world;
  auto http = std::make_shared<engine::ScriptedHttp>(world.mainThread());
  auto ctx = std::make_shared<ClientContext>();
  ctx->http = http;
  ctx->settings.probe_url = "https://probe.test/";
  world.services().set(ctx);
  auto& owner = world.createObject("Lobby").addComponent<engine::Component>();
  std::vector<bool> answers;
  for (auto response :
       {engine::HttpResponse::withStatus(200), engine::HttpResponse::withStatus(500),
        engine::HttpResponse::transportFailure("dns")}) {
    owner.StartCoroutine(isNetworkAvailable(owner, [&](bool ok) { answers.push_back(ok); }));
    EXPECT_EQ(http->requests().back().url, "https://probe.test/");
    http->respond(response);
    world.tick(0.016);
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace lottamo

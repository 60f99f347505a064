#include "client/account/SceneHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "client/media/GetFolderSize.h"
#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/TestFolder.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;

struct FirstSceneFixture : ::testing::Test {
  engine::TestFolder folder;
  engine::World world;
  std::shared_ptr<ClientContext> ctx = std::make_shared<ClientContext>();
  std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>(
      engine::DeviceClock::TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 3 / 10}});
  std::string loaded;

  void SetUp() override {
    ctx->store = std::make_shared<engine::MemorySettingsStore>();
    ctx->dataFolder = std::make_shared<engine::DataFolder>(folder.path() / "data-root");
    ctx->log = std::make_shared<engine::Log>(engine::LogOptions{.file = {}, .toStderr = false});
    ctx->clock = clock;
    ctx->device = std::make_shared<engine::DeviceInfo>("box", "Linux PC", "Linux", "2.3");
    world.services().set(ctx);
    for (const char* scene : {"4x3", "16x8", "Lottamo"})
      world.registerScene(scene,
                          [this, scene](engine::World&, engine::GameObject&) { loaded = scene; });
  }
  void cachePicture(std::size_t bytes) {
    ctx->dataFolder->createFolder(SceneHandler::kImagesFolder);
    ctx->dataFolder->writeAll(std::string(SceneHandler::kImagesFolder) + "/pic.jpg",
                              std::string(bytes, 'x'));
  }
  bool picturesKept() const { return ctx->dataFolder->exists(SceneHandler::kImagesFolder); }
  LocalTime now() const { return localNow(*clock); }
  void setClearDate(LocalTime at) { Prefs::setClearDataTime(*ctx->store, at); }
  std::optional<LocalTime> clearDate() const {
    return readStoredDateTime(Prefs::clearDataTime(*ctx->store), *clock);
  }
  void runFirstScene(engine::ScreenSize screen = {1920, 1080}) {
    ctx->device->setScreenSize(screen);
    world.registerScene("Start", [](engine::World& w, engine::GameObject& root) {
      auto& o = w.createObject("SceneHandler", &root);
      auto& handler = o.addComponent<SceneHandler>();
      handler.getFolderSize = &o.addComponent<GetFolderSize>();
    });
    world.loadSceneNow("Start");
    world.tick(0.03);  // Start runs
    world.tick(0.03);  // the chosen scene loads
  }
};

TEST_F(FirstSceneFixture, FreshInstallClearsAndSchedulesTheNextClearingAWeekAhead) {
  cachePicture(100);
  runFirstScene();
  EXPECT_FALSE(picturesKept());
  ASSERT_TRUE(clearDate());
  EXPECT_EQ(*clearDate(), now() + std::chrono::days(7));
}

TEST_F(FirstSceneFixture, DueClearingRemovesPicturesAndMovesTheDate) {
  cachePicture(100);
  setClearDate(now() - 1s);
  runFirstScene();
  EXPECT_FALSE(picturesKept());
  EXPECT_EQ(*clearDate(), now() + std::chrono::days(7));
}

TEST_F(FirstSceneFixture, PicturesStayUntilDueWhileTheFolderIsSmall) {
  cachePicture(100);
  setClearDate(now() + std::chrono::days(3));
  runFirstScene();
  EXPECT_TRUE(picturesKept());
  EXPECT_EQ(*clearDate(), now() + std::chrono::days(3));
}

TEST_F(FirstSceneFixture, AFolderOf15MiBOrMoreIsClearedBeforeItsDate) {
  cachePicture(16u << 20);
  setClearDate(now() + std::chrono::days(3));
  runFirstScene();
  EXPECT_FALSE(picturesKept());
  EXPECT_EQ(*clearDate(), now() + std::chrono::days(7));
}

TEST_F(FirstSceneFixture, ClearDateStates) {
  auto& handler = world.createObject("probe").addComponent<SceneHandler>();
  EXPECT_EQ(handler.checkClearDate(), 0);
  setClearDate(now());
  EXPECT_EQ(handler.checkClearDate(), 1);
  setClearDate(now() + 1s);
  EXPECT_EQ(handler.checkClearDate(), 2);
  ctx->store->setString("clearDataTime", "not a date");
  EXPECT_EQ(handler.checkClearDate(), 1);
}

TEST_F(FirstSceneFixture, LoadsTheSceneOfTheScreenAndRecordsItsLayout) {
  runFirstScene({2960, 1440});
  EXPECT_EQ(loaded, "16x8");
  EXPECT_EQ(world.activeSceneName(), "16x8");
  EXPECT_EQ(ctx->vars.appDetails, "2.3ST");
  EXPECT_EQ(world.targetFrameRate(), 30);
}

}  // namespace
}  // namespace lottamo

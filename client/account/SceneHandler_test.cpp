/*
 * Drives the first scene through a scripted client and checks what it leaves behind: the picture
 * folder, the stored clearing date, the scene loaded and the app details. The clearing tests set
 * up folder and date before launch(), since the scene acts on them as it starts.
 */
#include "client/account/SceneHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "client/records/DateTimeText.h"
#include "client/records/Prefs.h"
#include "client/scenes/Scenes.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using namespace std::chrono_literals;
using testsupport::ScriptedClient;

// The app's first scene on a client whose picture cache may hold pictures already.
struct FirstSceneFixture : ::testing::Test {
  ScriptedClient c;

  engine::DataFolder& files() { return *c.context().dataFolder; }
  // Writes one file of the given size, so a test controls how large the data folder is.
  void cachePicture(std::size_t bytes) {
    files().createFolder(SceneHandler::kImagesFolder);
    files().writeAll(std::string(SceneHandler::kImagesFolder) + "/pic.jpg",
                     std::string(bytes, 'x'));
  }
  bool picturesKept() { return files().exists(SceneHandler::kImagesFolder); }
  LocalTime now() { return localNow(c.clock()); }
  void setClearDate(LocalTime at) { Prefs::setClearDataTime(c.store(), at); }
  // Reads the date back through the same parser as SceneHandler, and is empty when none is stored
  // or the text cannot be read.
  std::optional<LocalTime> clearDate() {
    return readStoredDateTime(Prefs::clearDataTime(c.store()), c.clock());
  }
};

TEST_F(FirstSceneFixture, AFreshInstallClearsAndSchedulesTheNextClearingAWeekAhead) {
  cachePicture(100);
  c.launch();
  EXPECT_FALSE(picturesKept());
  ASSERT_TRUE(clearDate());
  // Exact equality works only while the scripted clock has not moved on since the scene stored its
  // date.
  EXPECT_EQ(*clearDate(), now() + std::chrono::days(7));
}

TEST_F(FirstSceneFixture, ADueClearingRemovesPicturesAndMovesTheDate) {
  cachePicture(100);
  // One second past due is enough, and the small picture rules out the folder's size as the cause.
  setClearDate(now() - 1s);
  c.launch();
  EXPECT_FALSE(picturesKept());
  EXPECT_EQ(*clearDate(), now() + std::chrono::days(7));
}

TEST_F(FirstSceneFixture, PicturesStayUntilDueWhileTheFolderIsSmall) {
  cachePicture(100);
  setClearDate(now() + std::chrono::days(3));
  c.launch();
  EXPECT_TRUE(picturesKept());
  // The date must stay as set: a clearing would have moved it from three days ahead to seven.
  EXPECT_EQ(*clearDate(), now() + std::chrono::days(3));
}

TEST_F(FirstSceneFixture, AFolderOf15MiBOrMoreIsClearedBeforeItsDate) {
  // 16 MiB, with a date three days off, so only the size can cause this clearing.
  cachePicture(16u << 20);
  setClearDate(now() + std::chrono::days(3));
  c.launch();
  EXPECT_FALSE(picturesKept());
  EXPECT_EQ(*clearDate(), now() + std::chrono::days(7));
}

TEST_F(FirstSceneFixture, ClearDateStates) {
  // Start() would store a date of its own and spoil the "never set" state expected first.
  c.world().loadSceneNow(kFirstScene);  // built, not yet started
  auto& handler = c.component<SceneHandler>("SceneHandler");
  EXPECT_EQ(handler.checkClearDate(), 0);
  // Zero seconds left is already due, while one second more is not.
  setClearDate(now());
  EXPECT_EQ(handler.checkClearDate(), 1);
  setClearDate(now() + 1s);
  EXPECT_EQ(handler.checkClearDate(), 2);
  c.store().setString("clearDataTime", "not a date");
  EXPECT_EQ(handler.checkClearDate(), 1);
}

TEST(FirstScene, LoadsTheSceneOfTheScreenAndRecordsItsLayout) {
  const struct {
    engine::ScreenSize screen;
    const char* scene;
    const char* code;
  } cases[] = {
      {{2048, 1536}, "4x3", "IP"}, {{2960, 1440}, "16x8", "ST"}, {{1920, 1080}, "Lottamo", "LM"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.scene);
    // Each screen needs its own client, because the shape is read once as the first scene starts.
    ScriptedClient c({.screen = row.screen});
    c.launch();
    EXPECT_EQ(c.world().activeSceneName(), row.scene);
    EXPECT_EQ(c.context().vars.appDetails, c.context().device->appVersion() + row.code);
    EXPECT_EQ(c.world().targetFrameRate(), 30);
  }
}

}  // namespace
}  // namespace lottamo

/*
 * Checks the model's fallback rules with small files, and the remaining facts against the running
 * machine. Values that differ between machines are tested only for their shape.
 */
#include "engine/platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

TEST(DeviceInfoTest, ModelComesFromTheProductNameOrFallsBack) {
  TestFolder temp;
  // Spaces on both sides and a second line show that only the first line is used and that it is
  // trimmed.
  std::ofstream(temp / "named") << "  ThinkPad X1 Carbon \nsecond line\n";
  std::ofstream(temp / "blank") << " \n";
  EXPECT_EQ(DeviceInfo::readModel(temp / "named"), "ThinkPad X1 Carbon");
  EXPECT_EQ(DeviceInfo::readModel(temp / "blank"), "Linux PC");
  EXPECT_EQ(DeviceInfo::readModel(temp / "missing"), "Linux PC");
}

TEST(DeviceInfoTest, DescribesThisMachine) {
  TestFolder temp;
  // The missing product file makes the model predictable on any machine.
  const auto info = DeviceInfo::fromSystem("1.4.2", temp / "missing");
  EXPECT_FALSE(info.deviceName().empty());
  EXPECT_EQ(info.deviceModel(), "Linux PC");
  EXPECT_TRUE(info.operatingSystem().starts_with("Linux ")) << info.operatingSystem();
  // "Linux " has 6 characters, so a longer text means a release follows.
  EXPECT_GT(info.operatingSystem().size(), 6u);
  EXPECT_EQ(info.appVersion(), "1.4.2");
  EXPECT_EQ(info.packageIdentifier(), "com.znqgames.lottamo");
}

TEST(DeviceInfoTest, ScreenSizeDefaultsTo720pAndCanBeSet) {
  DeviceInfo info("host", "model", "Linux 6", "1");
  EXPECT_EQ(info.screenSize(), (ScreenSize{1280, 720}));
  info.setScreenSize({800, 1280});
  EXPECT_EQ(info.screenSize(), (ScreenSize{800, 1280}));
}

}  // namespace
}  // namespace engine

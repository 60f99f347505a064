/*
 * Checks the 15 MiB threshold to the byte by growing real files in the run's data folder.
 */
#include "client/media/GetFolderSize.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/scenes/Scenes.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

constexpr std::uintmax_t kMiB = 1 << 20;

// Sparse files: the size counts, the disk stays empty.
void makeFile(const std::filesystem::path& path, std::uintmax_t size) {
  std::filesystem::create_directories(path.parent_path());
  { std::ofstream touch(path); }
  // The stream's own scope has closed the new file before it is stretched to `size`.
  std::filesystem::resize_file(path, size);
}

TEST(GetFolderSize, TrueFromFifteenMiBCountingEverySubfolder) {
  testsupport::ScriptedClient run;
  run.world().loadSceneNow(kFirstScene);  // built, not yet started
  auto& sizer = run.component<GetFolderSize>("SceneHandler");
  const auto root = run.context().dataFolder->root();
  const std::uintmax_t already = run.context().dataFolder->sizeOf();  // the log
  EXPECT_FALSE(sizer.getDirectorySize());

  makeFile(root / "data/Images/a", 10 * kMiB);
  // `already` is taken off to make the sum exact: 10 MiB here and 5 MiB there, less one byte and
  // with the existing files included, is one byte under the limit.
  makeFile(root / "ThemeData/deep/b", 5 * kMiB - already - 1);
  EXPECT_FALSE(sizer.getDirectorySize()) << "one byte short";
  std::filesystem::resize_file(root / "ThemeData/deep/b", 5 * kMiB - already);
  EXPECT_TRUE(sizer.getDirectorySize()) << "exactly 15 MiB";
  makeFile(root / "c", 40 * kMiB);
  EXPECT_TRUE(sizer.getDirectorySize());
}

}  // namespace
}  // namespace lottamo

/*
 * Checks that a GameLog keeps the folder it was given yet leaves that folder empty after a
 * multi-line text is written, using a fresh temporary directory removed at the end.
 */
#include "client/records/GameLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace lottamo {
namespace {

TEST(GameLogTest, AcceptsLinesAndCreatesNoFile) {
  char pattern[] = "/tmp/lottamo-gamelog-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path folder(pattern);

  const GameLog log(folder.string());
  EXPECT_EQ(log.FilePath, folder.string());
  EXPECT_EQ(GameLog::FileName, "LottamoLog.txt");
  log.WriteLog("----------------------SOCET OPEN----------------------\nopen");

  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lottamo

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/TestFolder.h"
#include "engine/share/PicturesFolder.h"
#include "engine/share/ShareSheet.h"

namespace engine {
namespace {

TEST(CommandShareSheet, HandsSubjectTextAndPictureToTheMailToolAsSeparateArguments) {
  TestFolder folder;
  const auto tool = folder / "mail";
  const auto log = folder / "args";
  std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '"
                      << log.string() << ".tmp'\nmv '" << log.string() << ".tmp' '" << log.string()
                      << "'\n";
  ::chmod(tool.c_str(), 0755);
  CommandShareSheet sheet({tool.string()});
  ASSERT_TRUE(sheet.share({"/home/a/Pictures/Lottamo/shared winning.png", "Lottamo",
                           "I won Lottamo ! \n\n $(rm -rf ~)"}));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(log) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ifstream in(log);
  std::stringstream seen;
  seen << in.rdbuf();
  EXPECT_EQ(seen.str(),
            "[--subject][Lottamo][--body][I won Lottamo ! \n\n $(rm -rf ~)][--attach]"
            "[/home/a/Pictures/Lottamo/shared winning.png]");
  EXPECT_FALSE(CommandShareSheet({"lottamo-no-such-mail-tool"}).share({"/f.png", "s", "t"}));
  EXPECT_FALSE(CommandShareSheet({}).share({"/f.png", "s", "t"}));
}

TEST(PicturesFolder, TheEnvironmentNamesItFirst) {
  const char* before = std::getenv("XDG_PICTURES_DIR");
  const std::string saved = before ? before : "";
  ::setenv("XDG_PICTURES_DIR", "/srv/pictures", 1);
  EXPECT_EQ(userPicturesFolder(), "/srv/pictures");
  // A relative path is not a folder anyone meant; the desktop's own answer is used instead.
  ::setenv("XDG_PICTURES_DIR", "pictures", 1);
  EXPECT_TRUE(userPicturesFolder().is_absolute());
  if (before)
    ::setenv("XDG_PICTURES_DIR", saved.c_str(), 1);
  else
    ::unsetenv("XDG_PICTURES_DIR");
}

}  // namespace
}  // namespace engine

/*
 * Tests the path of a shared picture: choosing the folder, writing the PNG on a worker, and
 * handing it to a mail command. A small shell script stands in for the mail tool and logs its
 * arguments. The saver tests pump the main-thread queue themselves, since the answer arrives only
 * through it.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/media/PictureDecoder.h"
#include "engine/platform/TestFolder.h"
#include "engine/share/PictureSaver.h"
#include "engine/share/PicturesFolder.h"
#include "engine/share/ShareSheet.h"

namespace engine {
namespace {

TEST(CommandShareSheet, HandsSubjectTextAndPictureToTheMailToolAsSeparateArguments) {
  TestFolder folder;
  const auto tool = folder / "mail";
  const auto log = folder / "args";
  // Brackets around each argument make the boundaries visible in the log. The script writes a .tmp
  // file and then moves it, so the wait below cannot see a half-written log.
  std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '"
                      << log.string() << ".tmp'\nmv '" << log.string() << ".tmp' '" << log.string()
                      << "'\n";
  ::chmod(tool.c_str(), 0755);
  CommandShareSheet sheet({tool.string()});
  // The line breaks and the $(...) must arrive as plain text, which shows that no shell reads the
  // body.
  ASSERT_TRUE(sheet.share({"/home/a/Pictures/Lottamo/shared winning.png", "Lottamo",
                           "I won Lottamo ! \n\n $(rm -rf ~)"}));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // share() returns once the tool has started, not when it has finished, so the log has to be
  // waited for.
  while (!std::filesystem::exists(log) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ifstream in(log);
  std::stringstream seen;
  seen << in.rdbuf();
  EXPECT_EQ(seen.str(),
            "[--subject][Lottamo][--body][I won Lottamo ! \n\n $(rm -rf ~)][--attach]"
            "[/home/a/Pictures/Lottamo/shared winning.png]");
  // A program that cannot be found counts as not started, and so does an empty command.
  EXPECT_FALSE(CommandShareSheet({"lottamo-no-such-mail-tool"}).share({"/f.png", "s", "t"}));
  EXPECT_FALSE(CommandShareSheet({}).share({"/f.png", "s", "t"}));
}

TEST(PicturesFolder, TheEnvironmentNamesItFirst) {
  const char* before = std::getenv("XDG_PICTURES_DIR");
  // Copied before setenv can invalidate the pointer; afterwards the pointer serves only to tell
  // set from unset.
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

// Saves through a saver and runs the main-thread queue until it answers, with a watchdog.
SavedPicture saveAndWait(MainThreadQueue& queue, PictureSaver& saver,
                         std::shared_ptr<const RgbPicture> picture, const std::string& name) {
  std::optional<SavedPicture> answer;
  saver.save(std::move(picture), name, [&](const SavedPicture& saved) { answer = saved; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The callback runs inside runPending() on this same thread, so the answer needs no lock, but
  // without pumping the queue it would never come.
  while (!answer && std::chrono::steady_clock::now() < deadline) {
    queue.runPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(answer) << "the saver never answered";
  // On a timeout this gives a result without a file, so the caller's own checks can still run.
  return answer.value_or(SavedPicture{});
}

// One colour throughout, three bytes per pixel: 6 by 4 gives 72 bytes.
std::shared_ptr<const RgbPicture> plain(int width, int height, std::uint8_t red) {
  auto picture = std::make_shared<RgbPicture>();
  picture->width = width;
  picture->height = height;
  for (int i = 0; i < width * height; ++i)
    picture->rgb.insert(picture->rgb.end(), {red, 20, 30});
  return picture;
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PictureSaver, WritesAPngOffTheMainThreadAndReplacesItTheNextTime) {
  TestFolder folder;
  MainThreadQueue queue;
  PictureSaver saver(queue, folder / "Pictures" / "Lottamo");
  auto first = saveAndWait(queue, saver, plain(6, 4, 200), "shared winning.png");
  ASSERT_TRUE(first.file) << first.error;
  EXPECT_EQ(*first.file, folder / "Pictures" / "Lottamo" / "shared winning.png");
  // Differs in size and colour from the first, so a file that was not replaced would show as 6 by
  // 4 with red 200.
  auto second = saveAndWait(queue, saver, plain(3, 2, 90), "shared winning.png");
  ASSERT_TRUE(second.file) << second.error;
  auto decoded = decodePicture(bytesOf(*second.file));
  EXPECT_EQ(decoded.width, 3);
  EXPECT_EQ(decoded.height, 2);
  EXPECT_EQ(decoded.rgba[0], 90);
  // The source has no alpha channel, so decoding must give full opacity.
  EXPECT_EQ(decoded.rgba[3], 255);
  // Nothing but the picture is left in the folder.
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(folder / "Pictures" / "Lottamo"))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"shared winning.png"});
}

TEST(PictureSaver, SaysWhyWhenThePictureCannotBeSaved) {
  TestFolder folder;
  MainThreadQueue queue;
  // A plain file in the place of a parent folder makes creating the folder fail whatever rights
  // the test runs with.
  std::ofstream(folder / "taken") << "a file where the folder should be";
  PictureSaver blocked(queue, folder / "taken" / "Lottamo");
  auto saved = saveAndWait(queue, blocked, plain(2, 2, 1), "shared triple.png");
  EXPECT_FALSE(saved.file);
  EXPECT_NE(saved.error.find("taken"), std::string::npos) << saved.error;

  PictureSaver saver(queue, folder / "ok");
  EXPECT_FALSE(saveAndWait(queue, saver, nullptr, "a.png").file);
  EXPECT_FALSE(saveAndWait(queue, saver, std::make_shared<RgbPicture>(), "a.png").file);
  EXPECT_FALSE(saveAndWait(queue, saver, plain(2, 2, 1), "../escape.png").file);
  // From the "ok" folder the refused name would have landed here, one level up.
  EXPECT_FALSE(std::filesystem::exists(folder / "escape.png"));
}

}  // namespace
}  // namespace engine

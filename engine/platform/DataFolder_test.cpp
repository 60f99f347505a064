/*
 * Checks DataFolder on real folders: the modes it sets, whole-file replacement, removal, renaming
 * and confinement. Each test opens a DataFolder below its own TestFolder, acts through the class
 * and then looks at the result, partly through the class and partly through direct file-system
 * calls. The direct calls matter for modes and for places outside the folder, which the class
 * itself will not reach.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/FileError.h"
#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

// lstat reports on a link itself instead of its target, and the mask drops the file-type bits so
// the result compares directly with values such as 0700.
mode_t modeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(DataFolderTest, CreatesPrivateFoldersAndTightensLooseOnes) {
  TestFolder temp;
  const DataFolder fresh(temp / "parent/client-1");
  EXPECT_EQ(modeOf(temp / "parent/client-1"), 0700u);
  EXPECT_EQ(modeOf(temp / "parent"), 0700u);

  // The loose mode is set with a separate chmod because the mode at creation depends on the
  // process's umask.
  std::filesystem::create_directory(temp / "loose");
  ::chmod((temp / "loose").c_str(), 0755);
  const DataFolder tightened(temp / "loose");
  EXPECT_EQ(modeOf(temp / "loose"), 0700u);
}

TEST(DataFolderTest, ASymbolicLinkInPlaceOfTheFolderIsRefusedAndItsTargetKeepsItsMode) {
  TestFolder temp;
  std::filesystem::create_directory(temp / "shared");
  ::chmod((temp / "shared").c_str(), 0755);
  std::filesystem::create_directory_symlink(temp / "shared", temp / "data");
  // mkdir answers EEXIST for a dangling link and the stat that follows fails, so the constructor
  // throws without creating "nowhere".
  std::filesystem::create_symlink(temp / "nowhere", temp / "dangling");

  EXPECT_THROW(DataFolder(temp / "data"), FileError);
  // With a trailing slash the system would look through the link to its target; the constructor
  // must still recognise the link.
  EXPECT_THROW(DataFolder(temp.path().string() + "/data/"), FileError);
  EXPECT_THROW(DataFolder(temp / "dangling"), FileError);
  // The refusal has to come before any mode change, otherwise "shared" would now be 0700.
  EXPECT_EQ(modeOf(temp / "shared"), 0755u);
  EXPECT_FALSE(std::filesystem::exists(temp / "nowhere"));
  // A link among the parents is the user's own layout and is followed.
  const DataFolder inside(temp / "data/client-1");
  EXPECT_EQ(modeOf(temp / "shared/client-1"), 0700u);
}

TEST(DataFolderTest, WritesFilesPrivatelyAndReplacesThemWhole) {
  TestFolder temp;
  DataFolder folder(temp / "data");
  folder.createFolder("images/cache");
  EXPECT_EQ(modeOf(temp / "data/images"), 0700u);
  EXPECT_EQ(modeOf(temp / "data/images/cache"), 0700u);

  folder.writeAll("images/cache/a.txt", std::string_view("first version"));
  // The second text is shorter, 6 bytes after 13, so an overwrite in place would leave the tail of
  // the first visible.
  folder.writeAll("images/cache/a.txt", std::string_view("second"));
  // The zero in the middle shows that the bytes are written by length and not cut at a NUL.
  const std::vector<std::uint8_t> bytes = {0xff, 0x00, 0x7f};
  folder.writeAll("images/b.bin", std::span<const std::uint8_t>(bytes));

  EXPECT_EQ(folder.readText("images/cache/a.txt"), "second");
  EXPECT_EQ(folder.readBytes("images/b.bin"), bytes);
  EXPECT_EQ(modeOf(temp / "data/images/cache/a.txt"), 0600u);
  // No temp file is left beside the target.
  EXPECT_EQ(folder.list("images/cache"), std::vector<std::string>{"a.txt"});
  // "second" has 6 bytes and b.bin has 3; the size counts files in subfolders too.
  EXPECT_EQ(folder.sizeOf("images"), 6u + 3u);
}

TEST(DataFolderTest, RemovesFilesAndFoldersButNeverTheRoot) {
  TestFolder temp;
  DataFolder folder(temp / "data");
  folder.createFolder("theme/ThemeData");
  folder.writeAll("theme/ThemeData/x.png", std::string_view("png"));
  folder.writeAll("keep.txt", std::string_view("k"));

  EXPECT_TRUE(folder.remove("theme"));
  EXPECT_FALSE(folder.exists("theme"));
  // The second removal finds nothing, which is reported as false and not as an error.
  EXPECT_FALSE(folder.remove("theme"));
  EXPECT_THROW(folder.remove(""), FileError);
  EXPECT_THROW(folder.remove("."), FileError);
  EXPECT_TRUE(folder.exists("keep.txt"));
}

TEST(DataFolderTest, WritesAreConfinedToTheFolder) {
  TestFolder temp;
  std::filesystem::create_directory(temp / "outside");
  DataFolder folder(temp / "data");
  std::filesystem::create_directory_symlink(temp / "outside", temp / "data/link");

  // One name for each way out: an absolute path, a leading "..", a ".." further in, and a link
  // inside the folder. Every writing operation must refuse all of them, and rename must do so on
  // either side.
  for (const char* name : {"/tmp/x", "../x", "a/../../x", "link/x"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(folder.writeAll(name, std::string_view("x")), FileError);
    EXPECT_THROW(folder.createFolder(name), FileError);
    EXPECT_THROW(folder.remove(name), FileError);
    EXPECT_THROW(folder.rename("keep", name), FileError);
    EXPECT_THROW(folder.rename(name, "keep"), FileError);
  }
  EXPECT_TRUE(std::filesystem::is_empty(temp / "outside"));
  // The data folder is temp/data, so "../x" would have landed here.
  EXPECT_FALSE(std::filesystem::exists(temp / "x"));
}

TEST(DataFolderTest, RenamesInOneStepOverAnEmptyFolderButNotAFullOne) {
  TestFolder temp;
  DataFolder folder(temp / "data");
  folder.createFolder("new/ThemeData");
  folder.writeAll("new/ThemeData/a.png", std::string_view("a"));
  folder.createFolder("ThemeData");

  // The target exists but is empty, and rename may replace an empty folder.
  folder.rename("new/ThemeData", "ThemeData");
  EXPECT_EQ(folder.readText("ThemeData/a.png"), "a");
  EXPECT_FALSE(folder.exists("new/ThemeData"));

  folder.createFolder("other");
  folder.writeAll("other/b.png", std::string_view("b"));
  // ThemeData now holds a.png, so the system refuses to replace it and the old content stays
  // readable.
  EXPECT_THROW(folder.rename("other", "ThemeData"), FileError);
  EXPECT_EQ(folder.readText("ThemeData/a.png"), "a");
  EXPECT_THROW(folder.rename("missing", "x"), FileError);
  EXPECT_THROW(folder.rename("ThemeData", ""), FileError);
}

// The name itself passes the confinement check, since its missing parts are allowed there; the
// failure comes from creating the temp file in a parent that does not exist.
TEST(DataFolderTest, WritingIntoAMissingFolderFails) {
  TestFolder temp;
  DataFolder folder(temp / "data");
  EXPECT_THROW(folder.writeAll("no/such/file.txt", std::string_view("x")), FileError);
}

}  // namespace
}  // namespace engine

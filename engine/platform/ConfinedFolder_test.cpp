/*
 * Builds a small folder tree with links pointing inside and outside it, then checks ConfinedFolder
 * against it. Each test gets a new fixture, whose SetUp lays out the tree before a ConfinedFolder
 * is opened on temp/root. One test runs a table of names through the confinement check, one reads,
 * lists and measures the allowed entries, and one covers missing entries.
 */
#include "engine/platform/ConfinedFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/FileError.h"
#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

// The stream is a temporary, so it is flushed and closed when the statement ends. It creates no
// parent folders; SetUp must make those first.
void writeFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

class ConfinedFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temp / "root/a/deep");
    std::filesystem::create_directories(temp / "outside");
    writeFile(temp / "root/a/b.txt", "hello");
    // The length is passed explicitly because the literal starts with a NUL, which would otherwise
    // end the string at zero bytes.
    writeFile(temp / "root/a/deep/c.bin", std::string("\0\1\2", 3));
    writeFile(temp / "outside/secret.txt", "secret");
    std::filesystem::create_directory_symlink(temp / "outside", temp / "root/out");
    std::filesystem::create_symlink(temp / "outside/secret.txt", temp / "root/leak.txt");
    // The relative target is resolved from the link's own folder, so it means root/a/b.txt and
    // stays inside.
    std::filesystem::create_symlink("a/b.txt", temp / "root/inner.txt");
  }

  TestFolder temp;
};

struct NameCase {
  const char* name;
  bool allowed;
};

TEST_F(ConfinedFolderTest, NamesThatLeaveTheFolderAreRefused) {
  const ConfinedFolder folder(temp / "root");
  // "a/../b.txt" is refused although it would end up inside, since any ".." component is enough.
  // "out/new-file" names nothing that exists, yet its existing part, the link "out", already leads
  // outside.
  const NameCase cases[] = {
      {"a/b.txt", true},    {"a/./b.txt", true},     {"a/deep/", true},         {"inner.txt", true},
      {"", true},           {"/etc/passwd", false},  {"../x", false},           {"..", false},
      {"a/../../x", false}, {"a/../b.txt", false},   {"out/secret.txt", false}, {"out", false},
      {"leak.txt", false},  {"out/new-file", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.allowed) {
      // Allowed names go only through pathOf, because some of them are folders and could not be
      // read as text.
      EXPECT_NO_THROW(folder.pathOf(c.name));
    } else {
      EXPECT_THROW(folder.readText(c.name), FileError);
      EXPECT_THROW(folder.exists(c.name), FileError);
    }
  }
}

TEST_F(ConfinedFolderTest, ReadsTextBytesListsAndSizes) {
  const ConfinedFolder folder(temp / "root");
  EXPECT_EQ(folder.readText("a/b.txt"), "hello");
  EXPECT_EQ(folder.readText("inner.txt"), "hello");
  EXPECT_EQ(folder.readBytes("a/deep/c.bin"), (std::vector<std::uint8_t>{0, 1, 2}));
  // Bare names come back, not paths, and "deep" is listed without its content.
  EXPECT_EQ(folder.list("a"), (std::vector<std::string>{"b.txt", "deep"}));
  EXPECT_TRUE(folder.exists("a/deep"));
  EXPECT_TRUE(folder.isFolder("a/deep"));
  EXPECT_FALSE(folder.exists("a/none.txt"));
  // The link out is not followed, so the outside file does not count.
  EXPECT_EQ(folder.sizeOf(), 5u + 3u);
  EXPECT_EQ(folder.sizeOf("a/b.txt"), 5u);
}

TEST_F(ConfinedFolderTest, MissingThingsFailClearly) {
  EXPECT_THROW(ConfinedFolder(temp / "no-such-folder"), FileError);
  const ConfinedFolder folder(temp / "root");
  try {
    folder.readText("a/none.txt");
    FAIL() << "read of a missing file succeeded";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("a/none.txt"), std::string::npos) << e.what();
  }
  EXPECT_THROW(folder.list("a/none"), FileError);
  EXPECT_THROW(folder.sizeOf("a/none"), FileError);
}

}  // namespace
}  // namespace engine

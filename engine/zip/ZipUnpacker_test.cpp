// Archives as a hostile server could send them, made here with libzip's writer: each is refused
// whole, writes nothing outside the temporary folder and leaves the destination absent.
#include "engine/zip/ZipUnpacker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/FileError.h"
#include "engine/platform/TestFolder.h"
#include "engine/zip/TestZip.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Member = testing::ZipMember;
using testing::writeZip;

std::vector<std::string> treeOf(const fs::path& root) {
  std::vector<std::string> names;
  for (auto& entry : fs::recursive_directory_iterator(root))
    names.push_back(fs::relative(entry.path(), root).string());
  std::sort(names.begin(), names.end());
  return names;
}

class ZipUnpackerTest : public ::testing::Test {
 protected:
  TestFolder temp;
  fs::path archive = temp / "ThemeFile.zip";
  DataFolder data{temp / "data" / "private"};

  void SetUp() override {
    data.createFolder("ThemeData");
    data.writeAll("ThemeData/theme.lottamo", std::string_view("installed"));
    data.writeAll("settings.db", std::string_view("store"));
  }
};

TEST_F(ZipUnpackerTest, UnpacksAPackageWithItsFoldersUnderTheDestination) {
  writeZip(archive, {{.name = "ThemeData/", .data = "", .folder = true},
                     {.name = "ThemeData/theme.lottamo", .data = ""},
                     {.name = "ThemeData/themeid.xmas", .data = ""},
                     {.name = "ThemeData/G_ bingoball_window.png", .data = std::string(5000, 'p')},
                     {.name = "ThemeData/sub/GameBg.wav", .data = "RIFF....", .store = true}});

  auto done = unpackZip(archive, data, "ThemeStaging", "ThemeData");

  EXPECT_EQ(done.files, 4u);
  EXPECT_EQ(done.bytes, 5008u);
  EXPECT_EQ(data.readText("ThemeStaging/ThemeData/G_ bingoball_window.png"),
            std::string(5000, 'p'));
  EXPECT_EQ(data.readText("ThemeStaging/ThemeData/sub/GameBg.wav"), "RIFF....");
  EXPECT_TRUE(data.exists("ThemeStaging/ThemeData/themeid.xmas"));
  EXPECT_EQ(data.readText("ThemeData/theme.lottamo"), "installed");
}

struct Hostile {
  const char* what;
  std::vector<Member> members;
  ZipLimits limits{};
};

class HostileArchiveTest : public ZipUnpackerTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileArchiveTest, IsRefusedWholeAndChangesNothing) {
  writeZip(archive, GetParam().members);
  const auto before = treeOf(temp.path());

  EXPECT_THROW(unpackZip(archive, data, "ThemeStaging", "ThemeData", GetParam().limits), ZipError);

  EXPECT_EQ(treeOf(temp.path()), before);
  EXPECT_FALSE(data.exists("ThemeStaging"));
  EXPECT_EQ(data.readText("ThemeData/theme.lottamo"), "installed");
  EXPECT_EQ(data.readText("settings.db"), "store");
}

const Member kMarker{.name = "ThemeData/theme.lottamo", .data = "x"};

INSTANTIATE_TEST_SUITE_P(
    Table, HostileArchiveTest,
    ::testing::Values(
        Hostile{"traversal", {kMarker, {.name = "ThemeData/../settings.db", .data = "evil"}}},
        Hostile{"traversal out of the data folder", {kMarker, {.name = "../../x", .data = "evil"}}},
        Hostile{"absolute", {kMarker, {.name = "/tmp/lottamo-zip-evil", .data = "evil"}}},
        Hostile{"backslash", {kMarker, {.name = "ThemeData\\..\\settings.db", .data = "evil"}}},
        Hostile{"dot component", {kMarker, {.name = "ThemeData/./a.png", .data = "a"}}},
        Hostile{"link",
                {kMarker, {.name = "ThemeData/MainBg.jpg", .data = "/etc/passwd", .link = true}}},
        Hostile{"outside the top folder", {kMarker, {.name = "settings.db", .data = "evil"}}},
        Hostile{"no top folder",
                {{.name = "theme.lottamo", .data = "x"}, {.name = "MainBg.jpg", .data = "j"}}},
        Hostile{"empty archive", {}},
        Hostile{"same name twice",
                {kMarker, {.name = "ThemeData/theme.lottamo/", .data = "", .folder = true}}},
        Hostile{"bomb by ratio",
                {kMarker, {.name = "ThemeData/MainBg.jpg", .data = std::string(8u << 20, '\0')}}},
        Hostile{"entry over its cap",
                {kMarker,
                 {.name = "ThemeData/MainBg.jpg", .data = std::string(300000, 'j'), .store = true}},
                ZipLimits{.maxEntryBytes = 200000}},
        Hostile{"total over its cap",
                {kMarker,
                 {.name = "ThemeData/a.png", .data = std::string(150000, 'a'), .store = true},
                 {.name = "ThemeData/b.png", .data = std::string(150000, 'b'), .store = true}},
                ZipLimits{.maxTotalBytes = 200000}},
        Hostile{
            "too many entries",
            {kMarker, {.name = "ThemeData/a", .data = "a"}, {.name = "ThemeData/b", .data = "b"}},
            ZipLimits{.maxEntries = 2}}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
          c = '_';
      return name;
    });

TEST_F(ZipUnpackerTest, ATruncatedOrCorruptArchiveIsRefused) {
  writeZip(archive, {kMarker, {.name = "ThemeData/MainBg.jpg", .data = std::string(100000, 'j')}});
  std::string whole;
  {
    std::ifstream in(archive, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::vector<std::function<std::string(std::string)>> damages = {
      [](std::string s) { return s.substr(0, s.size() / 2); },
      [](std::string s) { return s.substr(0, s.size() - 10); },
      [](std::string s) { return s.substr(0, 0); },
      [](std::string s) {
        s[s.size() / 3] ^= 0x55;  // inside the compressed picture: its checksum fails
        return s;
      }};
  for (std::size_t i = 0; i < damages.size(); ++i) {
    SCOPED_TRACE(i);
    {
      std::ofstream out(archive, std::ios::binary | std::ios::trunc);
      out << damages[i](whole);
    }
    const auto before = treeOf(temp.path());
    EXPECT_THROW(unpackZip(archive, data, "ThemeStaging", "ThemeData"), ZipError);
    EXPECT_EQ(treeOf(temp.path()), before);
  }
}

TEST_F(ZipUnpackerTest, RefusesADestinationThatExistsAndLeavesIt) {
  writeZip(archive, {kMarker});
  EXPECT_THROW(unpackZip(archive, data, "ThemeData", "ThemeData"), FileError);
  EXPECT_EQ(data.readText("ThemeData/theme.lottamo"), "installed");
}

}  // namespace
}  // namespace engine

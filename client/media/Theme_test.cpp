// Theme packages as the server sends them, on the production scenes: installed from the live
// channel's "Theme" over an open lobby, kept across a restart, removed again, and refused
// whole when hostile, leaving the installed theme in use.
#include "client/media/Theme.h"

#include <gtest/gtest.h>

#include "client/media/ThemeManager.h"
#include "client/records/Prefs.h"
#include "engine/media/PictureEncoder.h"
#include "engine/zip/TestZip.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

namespace fs = std::filesystem;
using engine::testing::ZipMember;

// Makes a 4 by 4 PNG in one colour. The red value identifies the package a picture came from,
// because the tests read it back from the first byte of the decoded pixels.
std::string png(std::uint8_t red) {
  engine::Picture picture;
  picture.width = picture.height = 4;
  for (int i = 0; i < 16; ++i)
    picture.rgba.insert(picture.rgba.end(), {red, 40, 60, 255});
  auto bytes = engine::encodePng(picture);
  return {bytes.begin(), bytes.end()};
}

// A whole package: every picture in a colour of its own, the markers and no music.
std::vector<ZipMember> package(const std::string& id, std::uint8_t red) {
  // The two empty members are markers: a fixed one, and one named after the id, which the tests
  // look for in ThemeData to see which theme is installed.
  std::vector<ZipMember> members = {{"ThemeData/theme.lottamo", ""}, {"ThemeData/" + id, ""}};
  for (const auto& [file, key] : Theme::packageFiles())
    members.push_back({"ThemeData/" + std::string(file), png(red)});
  return members;
}

// Runs a signed-in client on a data folder that outlives it, so a second start() acts as a restart
// on the same files. switchTo plays the server's part: it sends the event, answers the download
// and then lets time pass for the installation.
class ThemeTest : public ::testing::Test {
 protected:
  engine::TestFolder data;
  std::unique_ptr<testsupport::ScriptedClient> client;

  // Collects the theme milestones across all restarts within a test, each as the event, a space
  // and the theme id. An event without an id therefore ends in the space.
  std::vector<std::string> milestones;

  void start() {
    // The old client is destroyed before the new one is built, so two clients never use the data
    // folder at the same time.
    client.reset();
    client = std::make_unique<testsupport::ScriptedClient>(
        testsupport::ScriptedClientOptions{.dataDir = data.path()});
    // Hooked up before the sign-in, so that a stored theme applied during start-up is recorded
    // too.
    client->context().milestone = [this](const std::string& event, const Json& fields) {
      if (event.rfind("theme", 0) == 0)
        milestones.push_back(event + " " + fields.value("theme", ""));
    };
    client->startSignedIn();
  }
  // Gives 0 when the place has no loaded picture, as with the built-in art. The packages here use
  // 10, 90 and 200, so 0 cannot be mistaken for a theme.
  std::uint8_t redAt(const char* path) {
    auto& picture = client->component<engine::Image>(path).picture;
    return picture ? picture->rgba[0] : 0;
  }
  engine::Image& lobbyBackground() {
    return client->component<engine::Image>("MainCanvas/GameLobby");
  }
  std::uint8_t lobbyRed() {
    auto& picture = lobbyBackground().picture;
    return picture ? picture->rgba[0] : 0;
  }
  // Sends "Theme" and answers its download with `zip`.
  void switchTo(const std::string& id, const std::string& zip, int status = 200) {
    const std::string url = "https://bingo.test/themes/" + id + ".zip";
    client->deliver("Theme", {{"theme_id", id}, {"theme_url", url}});
    // A failure here leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(client->requested(url));
    client->http().respondTo(client->requestTo(url), engine::HttpResponse::withStatus(status, zip));
    // The theme is applied from a later frame's Update and not inside the response, so some time
    // has to pass before the scene is examined.
    client->advance(0.2);
  }
  std::string storedId() { return Prefs::DefaultThemeID(client->settingsStore()); }
};

// Follows one data folder through installation, a repeated event, a restart, a replacement and a
// removal. Each step depends on the state the step before it left, so their order matters.
TEST_F(ThemeTest, ASwitchReskinsTheOpenLobbyARestartKeepsItAndRemovalRestoresTheBuiltInArt) {
  start();
  EXPECT_EQ(lobbyBackground().sprite, "bg_lobby");
  EXPECT_FALSE(client->shown("MainCanvas/GameLobby/Sanata"));

  switchTo("themeid.xmas", engine::testing::zipBytes(package("themeid.xmas", 200)));
  EXPECT_EQ(lobbyRed(), 200);
  EXPECT_TRUE(client->shown("MainCanvas/GameLobby/Sanata"));
  // Places on pages not open now are skinned too.
  for (const char* place :
       {"MainCanvas/TicketPage/MakerBanner", "MainCanvas/TicketPage/BuyButton",
        "MainCanvas/SideMenu/Scroll/Content/EditProfile", "MainCanvas/GamePage/Board"})
    EXPECT_EQ(redAt(place), 200) << place;
  EXPECT_EQ(storedId(), "themeid.xmas");
  // The download and the staging folder are only steps on the way and must be gone once the
  // package is in ThemeData.
  EXPECT_FALSE(fs::exists(data / "ThemeFile.zip"));
  EXPECT_FALSE(fs::exists(data / "ThemeStaging"));

  // The same theme again, as a reconnection repeats it: nothing is fetched.
  const auto requests = client->http().requests().size();
  // The URL differs from the one used before, so it is the unchanged id alone that keeps the
  // client from downloading.
  client->deliver("Theme", {{"theme_id", "themeid.xmas"}, {"theme_url", "https://bingo.test/x"}});
  EXPECT_EQ(client->http().requests().size(), requests);

  start();
  EXPECT_EQ(lobbyRed(), 200) << "the theme after a restart";
  EXPECT_TRUE(client->shown("MainCanvas/GameLobby/Sanata"));

  // Another theme replaces it whole; then removal gives the built-in art back at once.
  switchTo("themeid.classic", engine::testing::zipBytes(package("themeid.classic", 90)));
  EXPECT_EQ(lobbyRed(), 90);
  // The earlier id's marker has to disappear, which shows that a new package replaces the folder
  // and is not merged into it.
  EXPECT_FALSE(fs::exists(data / "ThemeData/themeid.xmas"));
  EXPECT_FALSE(client->shown("MainCanvas/GameLobby/Sanata"));
  client->deliver("Theme", {{"theme_id", "themeid.default"}, {"theme_url", ""}});
  client->advance(0.1);
  EXPECT_FALSE(lobbyBackground().picture);
  EXPECT_EQ(lobbyBackground().sprite, "bg_lobby");
  EXPECT_FALSE(fs::exists(data / "ThemeData"));
  EXPECT_EQ(storedId(), "themeid.default");
  start();
  EXPECT_FALSE(lobbyBackground().picture);
  // The first theme appears twice: once for the switch and once because Start applied it again
  // after the restart. The final restart adds no entry, since no theme is installed by then.
  EXPECT_EQ(milestones,
            (std::vector<std::string>{"theme_applied themeid.xmas", "theme_applied themeid.xmas",
                                      "theme_applied themeid.classic", "theme_removed "}));
}

// The text in what names the case in the test's name. For "truncated" it also selects an extra
// step in the test body, so that word must stay the same in both places.
struct HostilePackage {
  const char* what;
  std::vector<ZipMember> members;
};

class HostilePackageTest : public ThemeTest,
                           public ::testing::WithParamInterface<HostilePackage> {};

// A good theme goes in first, so that a refusal can be told from a scene that never had a theme:
// red 200 has to survive, while the pictures of the refused packages would show 10.
TEST_P(HostilePackageTest, ChangesNothingAndLeavesTheInstalledThemeWorking) {
  start();
  switchTo("themeid.xmas", engine::testing::zipBytes(package("themeid.xmas", 200)));
  ASSERT_EQ(lobbyRed(), 200);
  // Taken from the data folder, "ThemeData/../../lottamo-theme-evil" goes up past it and ends at
  // this path beside it.
  const fs::path outside = data.path().parent_path() / "lottamo-theme-evil";

  std::string zip = engine::testing::zipBytes(GetParam().members);
  // A zip keeps its directory at the end, so cutting off the second half leaves the members
  // without their index.
  if (std::string(GetParam().what) == "truncated")
    zip.resize(zip.size() / 2);
  switchTo("themeid.evil", zip);

  EXPECT_EQ(lobbyRed(), 200);
  EXPECT_EQ(storedId(), "themeid.xmas");
  EXPECT_TRUE(fs::exists(data / "ThemeData/themeid.xmas"));
  EXPECT_FALSE(fs::exists(data / "ThemeData/themeid.evil"));
  EXPECT_FALSE(fs::exists(data / "ThemeStaging"));
  EXPECT_FALSE(fs::exists(data / "ThemeFile.zip"));
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(data / "evil"));
  // Still in use after a restart.
  start();
  EXPECT_EQ(lobbyRed(), 200);
}

// Adds one bad member to an otherwise whole package, so that a refusal can only be due to that
// member.
std::vector<ZipMember> evilWith(ZipMember member) {
  auto members = package("themeid.evil", 10);
  members.push_back(std::move(member));
  return members;
}

// The "bomb" member holds 8u << 20, that is 8,388,608, zero bytes. The last case has the id's
// marker but lacks theme.lottamo and most of the pictures.
INSTANTIATE_TEST_SUITE_P(
    Table, HostilePackageTest,
    ::testing::Values(
        HostilePackage{"traversal", evilWith({"ThemeData/../../lottamo-theme-evil", "x"})},
        HostilePackage{"absolute", evilWith({"/tmp/lottamo-theme-evil", "x"})},
        HostilePackage{"link", evilWith({"ThemeData/evil", "/etc/passwd", false, true})},
        HostilePackage{"bomb", evilWith({"ThemeData/GameBg.wav", std::string(8u << 20, '\0')})},
        HostilePackage{"truncated", package("themeid.evil", 10)},
        HostilePackage{"outside ThemeData", evilWith({"evil", "x"})},
        HostilePackage{"no theme marker",
                       {{"ThemeData/themeid.evil", ""}, {"ThemeData/MainBg.jpg", png(10)}}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "outside ThemeData" becomes
      // "outside_ThemeData". Two cases whose names differ only in punctuation would collide.
      std::string name = info.param.what;
      for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
          c = '_';
      return name;
    });

TEST_F(ThemeTest, AFailedDownloadIsRetriedWithBackoffAndAnIdThatIsNoPlainNameIsRefused) {
  start();
  const std::string url = "https://bingo.test/themes/themeid.xmas.zip";
  // Counts the requests made to exactly this URL, so other traffic of the client does not disturb
  // the retry checks.
  auto count = [&] {
    int n = 0;
    for (const auto& r : client->http().requests())
      n += r.url == url;
    return n;
  };
  client->deliver("Theme", {{"theme_id", "themeid.xmas"}, {"theme_url", url}});
  // Each round fails the newest attempt, then looks 0.2 s before the wait ends and 0.1 s after it.
  // For the 4 s wait that is at 3.8 s with no new request and at 4.1 s with exactly one more.
  for (double wait : {2.0, 4.0, 8.0}) {
    const int before = count();
    client->http().respondTo(client->requestTo(url), engine::HttpResponse::withStatus(503));
    client->advance(wait - 0.2);
    EXPECT_EQ(count(), before) << "retried sooner than " << wait << " s";
    client->advance(0.3);
    EXPECT_EQ(count(), before + 1) << "not retried after " << wait << " s";
  }
  EXPECT_EQ(storedId(), "") << "an id is stored only once its package is in";

  // An id is also the name of a file inside ThemeData, so one with a slash could point to another
  // folder. It has to be refused before any request goes out.
  for (const char* id : {"../settings", "a/../../b", "/etc/x"}) {
    const auto before = client->http().requests().size();
    client->deliver("Theme", {{"theme_id", id}, {"theme_url", "https://bingo.test/x.zip"}});
    EXPECT_EQ(client->http().requests().size(), before) << id;
  }
}

}  // namespace
}  // namespace lottamo

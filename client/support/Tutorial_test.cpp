// The tutorial from the side menu's TUTORIAL: an https page in the browser, a page of the app's
// assets copied into the data folder and opened there, or a clip of the assets played in the
// tutorial panel; any other address opens nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "client/lobby/LobbyScript.h"
#include "client/support/VideoTutorial.h"
#include "engine/identity/BrowserLauncher.h"
#include "engine/platform/TestFolder.h"

namespace lottamo {
namespace {

namespace fs = std::filesystem;

struct Tutorial {
  // With no folder given the client has no assets of its own, which is enough for the tests that
  // open web pages.
  explicit Tutorial(const fs::path& assets = {}) : c({.assetsDir = assets}) {
    c.startSignedIn();
    c.deliver("CompleteGames", lobbytest::completeGames(Json::array({c.game("21", 300)}),
                                                        Json::array({c.game("41", 420)})));
    c.advance(1);
  }
  // The server sends the address as an event of its own, with the text under "data". The client
  // keeps it until the menu entry is used.
  void address(const std::string& url) { c.deliver("TutorialURL", Json{{"data", url}}); }
  bool open() {
    // The entry is tapped only if the menu button was found. True says that both taps landed, not
    // that a page opened, so the refused addresses below return true as well.
    return c.tap("MainCanvas/GameLobby/AccountBar/MenuButton") &&
           c.tap("MainCanvas/SideMenu/Scroll/Content/Tutorials");
  }
  // Frames of 1/30 s until `done`; the wall clock only guards against a decoder that hangs.
  bool runUntil(const std::function<bool()>& done) {
    // The condition is tested before the first frame, so a state already reached costs no time.
    // Twenty seconds of real time is the limit, after which false makes the caller's assertion
    // fail.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      // The clip is decoded beside the frames, so the loop rests a millisecond after each one to
      // let the decoder catch up.
      c.frame(1.0 / 30);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  lobbytest::LobbyScript c;
};

TEST(TutorialPage, AnHttpsPageOpensInTheBrowserWithItsBlanksEncoded) {
  Tutorial t;
  ASSERT_TRUE(t.open());
  EXPECT_TRUE(t.c.browser().opened.empty()) << "no address has come yet";

  t.address("https://pages.test/how to play.html");
  ASSERT_TRUE(t.open());
  // The whole list is compared, so this also shows that the opening without an address added
  // nothing. Both blanks in the name become %20.
  EXPECT_EQ(t.c.browser().opened,
            std::vector<std::string>{"https://pages.test/how%20to%20play.html"});
  EXPECT_FALSE(t.c.shown("MenuCloser"));

  // A later address is the one the next opening uses.
  t.address("https://pages.test/v2.html");
  ASSERT_TRUE(t.open());
  EXPECT_EQ(t.c.browser().opened.back(), "https://pages.test/v2.html");
  // A payload without a text address changes nothing.
  t.c.deliver("TutorialURL", Json{{"data", 7}});
  // Here the payload is the bare text and not an object holding it, so it is ignored too and the
  // earlier address stays in use.
  t.c.deliver("TutorialURL", "https://pages.test/bare.html");
  ASSERT_TRUE(t.open());
  EXPECT_EQ(t.c.browser().opened.back(), "https://pages.test/v2.html");
}

TEST(TutorialPage, OnlyHttpsPagesAndAssetsInsideTheirFolderOpen) {
  engine::TestFolder assets;
  fs::create_directories(assets / "pages");
  // A real page beside the assets folder: for /tmp/a it is /tmp/a.html, reached as "../a.html".
  // Because the file exists, a refusal is due to its place and not to a missing file.
  const auto outside = assets.path().parent_path() / (assets.path().filename().string() + ".html");
  std::ofstream(outside) << "<p>not an asset</p>";
  Tutorial t(assets.path());
  // The rows cover other schemes, a path that climbs out of the folder, an absolute path, a
  // missing page, a folder that does exist, and an ending that is neither a page nor a clip.
  for (const std::string& url : std::vector<std::string>{
           "http://pages.test/tutorial.html", "javascript:alert(1)", "file:///etc/passwd",
           "market://details?id=com.znqgames.lottamo", "../" + outside.filename().string(),
           "/etc/hostname.html", "pages/missing.html", "pages/", "tutorial.exe"}) {
    SCOPED_TRACE(url);
    // One client takes all the addresses in turn, each replacing the last, so the list of opened
    // pages must stay empty throughout.
    t.address(url);
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.c.browser().opened.empty());
    EXPECT_FALSE(t.c.shown("TutorialPanel"));
  }
  // A refused address must not leave a copy behind either; the folder for copies is not even made.
  EXPECT_FALSE(fs::exists(t.c.dataFolder() / "WebView"));
  fs::remove(outside);
}

TEST(TutorialPage, AnAssetPageIsCopiedWithItsPictureAndScriptAndTheCopyOpens) {
  engine::TestFolder assets;
  fs::create_directories(assets / "pages");
  // The page names its picture and script by bare file name, so the copy works only if both land
  // in the same folder as the page.
  std::ofstream(assets / "pages" / "tutorial.html")
      << "<img src=tutorial.jpg><script src=tutorial.js>";
  std::ofstream(assets / "pages" / "tutorial.jpg") << "jpeg";
  std::ofstream(assets / "pages" / "tutorial.js") << "var a = 1;";
  Tutorial t(assets.path());
  t.address("pages/tutorial.html");
  ASSERT_TRUE(t.open());
  const auto copies = t.c.dataFolder() / "WebView" / "pages";
  for (const char* name : {"tutorial.html", "tutorial.jpg", "tutorial.js"}) {
    std::ifstream copied(copies / name), original(assets / "pages" / name);
    std::stringstream a, b;
    // A file that was not copied reads as empty text, which differs from the original's content
    // and fails the comparison.
    a << copied.rdbuf();
    b << original.rdbuf();
    EXPECT_EQ(a.str(), b.str()) << name;
  }
  ASSERT_EQ(t.c.browser().opened.size(), 1u);
  // canonical resolves links in the path and needs the file to exist, so the expected address is
  // that of the copy's real place in the data folder.
  EXPECT_EQ(t.c.browser().opened[0],
            engine::BrowserLauncher::fileUrl(fs::canonical(copies / "tutorial.html")));
}

// 2 s at 10 pictures a second, with a tone, as an asset clip.
fs::path makeClip(const fs::path& folder) {
  fs::create_directories(folder / "tutorial");
  const auto clip = folder / "tutorial" / "tutorial.webm";
  // Both tracks last 2 s: 20 pictures at 10 a second, and 20 buffers of 4410 samples, 88200 in
  // all, at 44100 a second. The command needs GStreamer's launcher and these plugins on the
  // machine.
  const std::string command =
      "gst-launch-1.0 -q webmmux name=mux ! filesink location='" + clip.string() +
      "' videotestsrc num-buffers=20 pattern=smpte ! video/x-raw,width=160,height=90,framerate=10/1"
      " ! vp8enc deadline=1 ! queue ! mux. audiotestsrc num-buffers=20 samplesperbuffer=4410"
      " ! audioconvert ! vorbisenc ! queue ! mux. >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return clip;
}

// A line counts once however often it holds the text, and a log that does not exist counts as 0.
std::size_t linesWith(const fs::path& log, const std::string& text) {
  std::ifstream in(log);
  std::size_t n = 0;
  for (std::string line; std::getline(in, line);)
    n += line.find(text) != std::string::npos;
  return n;
}

TEST(TutorialVideo, AClipOfTheAssetsPlaysInTheTutorialPanelUntilClosed) {
  engine::TestFolder assets;
  makeClip(assets.path());
  Tutorial t(assets.path());
  t.address("tutorial/tutorial.webm");
  ASSERT_TRUE(t.open());
  ASSERT_TRUE(t.c.shown("TutorialPanel"));
  EXPECT_TRUE(t.c.browser().opened.empty());
  auto& tutorial = t.c.component<VideoTutorial>("MainCanvas");
  ASSERT_TRUE(t.runUntil([&] { return tutorial.playing(); })) << "never played";
  EXPECT_EQ(t.c.textOf("MainCanvas/TutorialPanel/Status"), "");
  // Nothing closes the panel here; the clip runs out by itself, and its last picture stays on the
  // screen for the checks below.
  ASSERT_TRUE(t.runUntil([&] { return !tutorial.playing(); })) << "never ended";
  auto& screen = t.c.component<engine::Image>("MainCanvas/TutorialPanel/Screen");
  ASSERT_TRUE(screen.picture);
  EXPECT_EQ(screen.picture->width, 160);
  // Some 60 frames of a 2 s clip: the log hears of each second, not of each frame.
  t.c.frame();
  EXPECT_LE(linesWith(t.c.dataFolder() / "lottamo.log", "tutorial video:"), 3u);
  // The lower bound keeps the check above from passing on a log that says nothing about the clip.
  EXPECT_GE(linesWith(t.c.dataFolder() / "lottamo.log", "tutorial video:"), 1u);

  // Played again, then closed midway: the clip stops with its panel.
  ASSERT_TRUE(t.open());
  ASSERT_TRUE(t.runUntil([&] { return tutorial.playing(); }));
  ASSERT_TRUE(t.c.tap("MainCanvas/TutorialPanel/CloseButton"));
  EXPECT_FALSE(t.c.shown("TutorialPanel"));
  // Checked with no frame in between, so the tap on the close button must itself have stopped the
  // clip.
  EXPECT_FALSE(tutorial.playing());
}

TEST(TutorialVideo, AClipThatCannotBePlayedSaysSo) {
  engine::TestFolder assets;
  fs::create_directories(assets / "tutorial");
  // The ending is that of a clip, so the address is accepted and the panel opens; the failure
  // comes from the player when it reads the content.
  std::ofstream(assets / "tutorial" / "broken.webm") << "not a clip";
  Tutorial t(assets.path());
  t.address("tutorial/broken.webm");
  ASSERT_TRUE(t.open());
  // The player finds out about the bad content while frames go by, so the message is waited for
  // and not expected at once.
  ASSERT_TRUE(t.runUntil(
      [&] { return t.c.textOf("MainCanvas/TutorialPanel/Status") == VideoTutorial::kCannotPlay; }));
  t.c.world().pressBackKey();
  t.c.frame();
  EXPECT_FALSE(t.c.shown("TutorialPanel"));
}

}  // namespace
}  // namespace lottamo

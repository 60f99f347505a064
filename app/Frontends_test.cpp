/*
 * Runs real front ends over a small scene and reads the resulting PNG back from disk, so the whole
 * way from request to file is tested. Lobby holds the world and the lines logged by the taker;
 * shoot() ends its run as soon as the first line arrives, and expectScreenshotOfTheLobby then
 * checks the size and one pixel. The picture folder is tested apart from this, through the
 * environment.
 */
#include "app/Frontends.h"

#include <cstdlib>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/platform/TestFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lottamo {
namespace {

struct Lobby {
  engine::World world;
  std::vector<std::string> log;

  Lobby() {
    world.setTargetFrameRate(120);
    auto& canvas = world.createObject("MainCanvas");
    canvas.addComponent<engine::Canvas>();
    auto& tile = world.createObject("Tile", &canvas);
    auto& rt = tile.addComponent<engine::RectTransform>();
    // With anchors and pivot at zero, the position below is the offset of the tile's own corner
    // from that of the canvas.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {100, 100};
    rt.sizeDelta = {200, 100};
    tile.addComponent<engine::Image>().color = {20, 200, 40, 255};
  }
  // Asks for a screenshot of `file` after the first frame and runs until it is reported; a
  // watchdog of frames stops a run that never gets there.
  std::unique_ptr<engine::Frontend> shoot(const Options& options,
                                          const std::filesystem::path& file) {
    auto front = makeFrontend(options, world);
    auto take = screenshotTaker(*front, [this](const std::string& l) { log.push_back(l); });
    int frames = 0;
    front->addAfterFrame([&] {
      if (++frames == 1) {
        EXPECT_TRUE(take(file));
      }
      // Returning false ends run(): either the taker has logged its outcome or 600 frames have
      // gone by.
      return log.empty() && frames < 600;
    });
    front->run();
    EXPECT_LT(frames, 600) << "the screenshot was never taken";
    return front;
  }
};

// makeFrontend reads only `headless` and `screen` from these; the screenshot entry does not
// trigger the picture, shoot() asks for it itself.
Options screenshotOptions(const std::filesystem::path& file, bool headless) {
  Options options;
  options.headless = headless;
  options.screen = {640, 360};
  options.screenshots = {{file, 0}};
  return options;
}

void expectScreenshotOfTheLobby(const std::filesystem::path& file) {
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr) << file;
  EXPECT_EQ(shot->w, 640);
  EXPECT_EQ(shot->h, 360);
  // Converted to three bytes per pixel, whatever format the PNG was loaded in, so that the offset
  // below holds. Rows are stepped by pitch, since SDL may pad them.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
  ASSERT_NE(rgb, nullptr);
  // The button sits at (50, 50) to (150, 100) on a half-size screen.
  auto* px = static_cast<std::uint8_t*>(rgb->pixels) + 75 * rgb->pitch + 100 * 3;
  // Row 75, column 100 is the middle of the tile, away from blended edges; the tolerance of 2
  // allows for rounding in drawing.
  EXPECT_NEAR(px[0], 20, 2);
  EXPECT_NEAR(px[1], 200, 2);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(shot);
}

TEST(Frontends, HeadlessDrawsItsScreenshotsOffscreen) {
  engine::TestFolder folder;
  Lobby lobby;
  auto front = lobby.shoot(screenshotOptions(folder / "lobby.png", true), folder / "lobby.png");
  EXPECT_FALSE(front->playsSound());
  EXPECT_EQ(lobby.log, (std::vector<std::string>{"screenshot " + (folder / "lobby.png").string() +
                                                 ": written"}));
  expectScreenshotOfTheLobby(folder / "lobby.png");
}

TEST(Frontends, TheWindowWritesTheFrameItDrew) {
  // SDL's dummy driver opens a window without a display. It has to be chosen before SDL starts its
  // video, hence before shoot() makes the front end.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::TestFolder folder;
  Lobby lobby;
  auto front = lobby.shoot(screenshotOptions(folder / "lobby.png", false), folder / "lobby.png");
  EXPECT_TRUE(front->playsSound());
  EXPECT_EQ(front->screen(), (engine::ScreenSize{640, 360}));
  expectScreenshotOfTheLobby(folder / "lobby.png");
}

TEST(Frontends, AScreenshotThatCannotBeWrittenIsReportedSo) {
  engine::TestFolder folder;
  Lobby lobby;
  // The parent folder does not exist, so the frame is drawn but the file cannot be opened.
  auto file = folder / "no-such-folder" / "x.png";
  lobby.shoot(screenshotOptions(file, true), file);
  ASSERT_EQ(lobby.log.size(), 1u);
  EXPECT_NE(lobby.log[0].find("could not be written"), std::string::npos);
}

// A shared win needs the drawn frame in a headless run too, though no --screenshot was given.
TEST(Frontends, HeadlessWithoutScreenshotsStillDrawsAFrameWhenOneIsAsked) {
  engine::TestFolder folder;
  Lobby lobby;
  Options options = screenshotOptions(folder / "asked.png", true);
  // Leaves only the request made by shoot(), which shows that the capture service is registered
  // whatever the options list.
  options.screenshots.clear();
  lobby.shoot(options, folder / "asked.png");
  expectScreenshotOfTheLobby(folder / "asked.png");
}

TEST(Frontends, PicturesComeFromTheAssetsFolderWhenOneIsGiven) {
  setenv("LOTTAMO_ASSETS_DIR", "/opt/lottamo/assets", 1);
  EXPECT_EQ(picturesFolder(), std::filesystem::path("/opt/lottamo/assets/pictures"));
  unsetenv("LOTTAMO_ASSETS_DIR");
  // The fallback depends on the build, so only its last two folder names are checked.
  EXPECT_EQ(picturesFolder().filename(), "pictures");
  EXPECT_EQ(picturesFolder().parent_path().filename(), "generated");
}

}  // namespace
}  // namespace lottamo

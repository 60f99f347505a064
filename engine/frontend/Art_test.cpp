// The art as the client draws it: the pictures script is run into a fresh folder and its
// pictures go through the same renderer as the scenes.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/frontend/OffscreenRenderer.h"
#include "engine/frontend/PixelProbe.h"
#include "engine/platform/TestFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SourcePath.h"

namespace engine {
namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// NAME='#rrggbb' lines of the pictures script.
std::map<std::string, Color> palette() {
  std::map<std::string, Color> colours;
  std::regex line("^([A-Z_]+)='(#[0-9a-fA-F]{6})'$");
  std::istringstream in(readAll(testsupport::sourcePath("assets/pictures/make.sh")));
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (std::regex_match(l, m, line))
      colours[m[1]] = *Color::fromHex(m[2].str());
  }
  return colours;
}

// The sprite names the README's table lists, in its first column.
std::set<std::string> documentedNames() {
  std::set<std::string> names;
  std::regex row("^\\| `([a-z][a-z0-9_A-Z]*)`");
  std::istringstream in(readAll(testsupport::sourcePath("assets/pictures/README.md")));
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (std::regex_search(l, m, row))
      names.insert(m[1]);
  }
  return names;
}

class Art : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TestFolder();
    std::string command = "bash '" + testsupport::sourcePath("assets/pictures/make.sh").string() +
                          "' '" + folder_->path().string() + "'";
    made_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(made_) << "the pictures script failed"; }

  // Draws `sprite` at its top-left on a 1280x720 canvas.
  RgbPicture drawSprite(const std::string& sprite, Rect r) {
    World world;
    auto& canvas = world.createObject("MainCanvas");
    canvas.addComponent<Canvas>();
    auto& o = world.createObject("Sprite", &canvas);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    o.addComponent<Image>(sprite);
    OffscreenRenderer renderer(world, {1280, 720}, {folder_->path()});
    auto frame = renderer.draw();
    EXPECT_TRUE(renderer.scene().textures().missingSprites().empty()) << sprite;
    return frame;
  }

  static TestFolder* folder_;
  static bool made_;
};

TestFolder* Art::folder_ = nullptr;
bool Art::made_ = false;

TEST_F(Art, EveryDocumentedSpriteIsMade) {
  auto names = documentedNames();
  EXPECT_GE(names.size(), 20u);
  for (auto& name : names) {
    SDL_Surface* s = IMG_Load((folder_->path() / (name + ".png")).c_str());
    EXPECT_NE(s, nullptr) << name;
    if (s) {
      EXPECT_GE(s->w, 32) << name;
      SDL_FreeSurface(s);
    }
  }
}

TEST_F(Art, ABallIsDrawnInItsColumnColourInsideItsRect) {
  auto colours = palette();
  for (std::string column : {"B", "I", "N", "G", "O"}) {
    ASSERT_TRUE(colours.count("BALL_" + column)) << column;
    Color colour = colours["BALL_" + column];
    auto frame = drawSprite("ball_" + column, {200, 200, 128, 128});
    // The band below the white face, where the ball shows its colour plainly.
    EXPECT_GT(probe::countNear(frame, {250, 312, 28, 8}, colour, 24), 28 * 8 * 8 / 10) << column;
    int inside = probe::countNear(frame, {200, 200, 128, 128}, colour, 24);
    EXPECT_GT(inside, 128 * 128 / 4) << column;
    EXPECT_EQ(probe::countNear(frame, probe::whole(frame), colour, 24), inside) << column;
  }
}

TEST_F(Art, ABallShowsItsNumberOnAWhiteFaceUnderItsLetterBand) {
  auto colours = palette();
  auto frame = drawSprite("ball_N", {200, 200, 128, 128});
  const Color white{255, 255, 255, 255};
  // The face, where the scene writes the number dark.
  EXPECT_EQ(probe::countNear(frame, {244, 254, 40, 40}, white, 8), 40 * 40);
  // The band above it, where the scene writes the letter white.
  EXPECT_GT(probe::countNear(frame, {250, 212, 28, 14}, colours.at("BALL_N"), 30),
            28 * 14 * 9 / 10);
  EXPECT_GE(contrastRatio(white, colours.at("BALL_N")), 4.5);
}

TEST_F(Art, TheBoardShowsItsRowLettersInTheColumnColours) {
  auto colours = palette();
  auto frame = drawSprite("board", {0, 0, 800, 250});
  const char* columns[] = {"BALL_B", "BALL_I", "BALL_N", "BALL_G", "BALL_O"};
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(columns[row]);
    const probe::Region letter{5, 5 + row * 48, 44, 43};
    const Color colour = colours.at(columns[row]);
    EXPECT_GT(probe::countNear(frame, letter, colour, 30), 44 * 43 / 2);
    // The letter itself, white on its colour.
    EXPECT_GT(probe::countNear(frame, letter, {255, 255, 255, 255}, 40), 40);
    // Fifteen cells for the numbers, in the cell colour.
    EXPECT_GT(probe::countNear(frame, {55, 10 + row * 48, 735, 33}, colours.at("BOARD_CELL"), 12),
              15 * 40 * 33 * 9 / 10);
  }
}

TEST_F(Art, ADaubLeavesItsNumberReadable) {
  auto colours = palette();
  World world;
  auto& canvas = world.createObject("MainCanvas");
  canvas.addComponent<Canvas>();
  for (const char* sprite : {"cell", "daub"}) {
    auto& o = world.createObject(sprite, &canvas);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {100, 100};
    rt.sizeDelta = {96, 96};
    o.addComponent<Image>(sprite);
  }
  OffscreenRenderer renderer(world, {1280, 720}, {folder_->path()});
  auto frame = renderer.draw();
  // Inside the ring the cell stays light: a dark number there keeps its contrast.
  const Color inside = probe::at(frame, 148, 148);
  EXPECT_GE(contrastRatio({0x1a, 0x1f, 0x4d, 255}, inside), 7.0);
  // The ring shows the daub plainly.
  EXPECT_TRUE(probe::near(probe::at(frame, 148, 104), colours.at("DAUB"), 40));
}

TEST_F(Art, TheRealPrizeGamesHaveTheirPrizeAndSponsorPictures) {
  TestFolder prizes;
  std::string command = "bash '" + testsupport::sourcePath("assets/prizes/make.sh").string() +
                        "' '" + prizes.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Every picture the local server's schedule names.
  std::regex named("'((prizes|sponsors)/[a-z]+\\.png)'");
  std::string schedule = readAll(testsupport::sourcePath("server/src/game/schedule.js"));
  int seen = 0;
  for (std::sregex_iterator it(schedule.begin(), schedule.end(), named), end; it != end; ++it) {
    SDL_Surface* s = IMG_Load((prizes.path() / (*it)[1].str()).c_str());
    EXPECT_NE(s, nullptr) << (*it)[1];
    if (s) {
      EXPECT_EQ(s->w, (*it)[2] == "prizes" ? 256 : 320) << (*it)[1];
      SDL_FreeSurface(s);
    }
    ++seen;
  }
  EXPECT_GE(seen, 5);
}

TEST_F(Art, TheTicketCardHasItsFreeCentre) {
  auto colours = palette();
  auto frame = drawSprite("card", {0, 0, 500, 600});
  Color gold = colours.at("GOLD");
  EXPECT_GT(probe::countNear(frame, {228, 365, 44, 44}, gold, 30), 200);
  EXPECT_EQ(probe::countNear(frame, {20, 112, 84, 86}, gold, 30), 0);
}

}  // namespace
}  // namespace engine

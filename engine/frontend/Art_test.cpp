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

TEST_F(Art, TheTicketCardHasItsFreeCentre) {
  auto colours = palette();
  auto frame = drawSprite("card", {0, 0, 500, 600});
  Color gold = colours.at("GOLD");
  EXPECT_GT(probe::countNear(frame, {228, 365, 44, 44}, gold, 30), 200);
  EXPECT_EQ(probe::countNear(frame, {20, 112, 84, 86}, gold, 30), 0);
}

}  // namespace
}  // namespace engine

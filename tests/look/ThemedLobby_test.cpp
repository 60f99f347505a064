// What a player sees of a theme package: the lobby drawn offscreen shows the package's own
// background once the live channel names the package, and the built-in art again once the
// theme is removed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "client/media/Theme.h"
#include "engine/frontend/OffscreenRenderer.h"
#include "engine/media/PictureEncoder.h"
#include "engine/zip/TestZip.h"
#include "tests/look/PanelScript.h"

namespace looktest {
namespace {

const engine::Color kBackground{200, 40, 160, 255};
const engine::Color kOther{30, 90, 60, 255};

std::string png(engine::Color colour) {
  engine::Picture picture;
  picture.width = picture.height = 8;
  for (int i = 0; i < 64; ++i)
    picture.rgba.insert(picture.rgba.end(), {colour.r, colour.g, colour.b, 255});
  auto bytes = engine::encodePng(picture);
  return {bytes.begin(), bytes.end()};
}

// A package whose lobby background is one colour and every other picture another.
std::string package() {
  std::vector<engine::testing::ZipMember> members = {{"ThemeData/theme.lottamo", ""},
                                                     {"ThemeData/themeid.test", ""}};
  for (const auto& [file, key] : lottamo::Theme::packageFiles())
    members.push_back(
        {"ThemeData/" + std::string(file), png(key == "mainBg" ? kBackground : kOther)});
  return engine::testing::zipBytes(members);
}

// The share of the frame in the background's colour.
double backgroundShare(PanelScript& p) {
  engine::OffscreenRenderer renderer(p.world(), p.screen(), {LOOK_PICTURES});
  const auto frame = renderer.draw();
  std::size_t near = 0;
  for (std::size_t i = 0; i + 2 < frame.rgb.size(); i += 3)
    near += std::abs(frame.rgb[i] - kBackground.r) < 12 &&
            std::abs(frame.rgb[i + 1] - kBackground.g) < 12 &&
            std::abs(frame.rgb[i + 2] - kBackground.b) < 12;
  return static_cast<double>(near) / (frame.width * frame.height);
}

TEST(ThemedLobby, DrawsThePackagesBackgroundAndTheBuiltInArtOnceItIsRemoved) {
  for (const engine::ScreenSize screen : {engine::ScreenSize{1280, 720}, {720, 1280}}) {
    SCOPED_TRACE(screen.width);
    PanelScript p(screen);
    p.inLobby();
    EXPECT_LT(backgroundShare(p), 0.01) << "the built-in art has none of the package's colour";

    const std::string url = "https://bingo.test/themes/themeid.test.zip";
    p.deliver("Theme", {{"theme_id", "themeid.test"}, {"theme_url", url}});
    ASSERT_TRUE(p.requested(url));
    p.http().respondTo(p.requestTo(url), engine::HttpResponse::withStatus(200, package()));
    p.settle(0.5);
    // Between the rows, round the tiles and under the account bar.
    EXPECT_GT(backgroundShare(p), 0.1);

    p.deliver("Theme", {{"theme_id", "themeid.default"}, {"theme_url", ""}});
    p.settle(0.5);
    EXPECT_LT(backgroundShare(p), 0.01);
  }
}

}  // namespace
}  // namespace looktest

// Every panel of the client, opened as a player opens it, checked as a careful player would look
// at it (engine::ScreenAudit) at each screen shape the client meets: landscape 16:9, portrait
// phones, 4:3 tablets and long phones on their side, so each main scene ("Lottamo", "4x3" in both
// orientations, "16x8") is looked at. LOOK_SHOTS=<folder> also writes each checked frame there as
// PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "engine/frontend/ScreenAudit.h"
#include "tests/look/PanelTable.h"
#include "tests/look/SocialPanels.h"

namespace looktest {
namespace {

struct Shape {
  const char* name;
  engine::ScreenSize size;
};

const Shape kShapes[] = {
    {"Landscape1280x720", {1280, 720}},
    {"Portrait720x1280", {720, 1280}},
    {"Tablet2048x1536", {2048, 1536}},
    {"Wide2400x1080", {2400, 1080}},
};

std::string lines(const std::vector<std::string>& faults) {
  std::string text;
  for (auto& f : faults)
    text += "  " + f + "\n";
  return text;
}

// The client's panels and those of players together.
const std::vector<Panel>& everyPanel() {
  static const std::vector<Panel> all = [] {
    auto rows = panels();
    auto social = socialPanels();
    rows.insert(rows.end(), social.begin(), social.end());
    return rows;
  }();
  return all;
}

class Panels : public ::testing::TestWithParam<std::tuple<Shape, std::size_t>> {};

TEST_P(Panels, AreReadableWholeAndWired) {
  const auto& [shape, index] = GetParam();
  const Panel& panel = everyPanel()[index];
  PanelScript player(shape.size);
  panel.open(player);
  ASSERT_TRUE(player.shown(panel.shows)) << panel.name << " did not open: " << panel.shows;

  engine::ScreenAudit audit(player.world(), shape.size, {LOOK_PICTURES});
  auto report = audit.check();
  report.faults.insert(report.faults.begin(), player.missedTaps().begin(),
                       player.missedTaps().end());
  if (const char* folder = std::getenv("LOOK_SHOTS"))
    engine::writePng(report.frame,
                     std::string(folder) + "/" + panel.name + "-" + shape.name + ".png");
  EXPECT_TRUE(report.faults.empty())
      << panel.name << " at " << shape.name << ", " << report.faults.size() << " faults:\n"
      << lines(report.faults);
}

std::string caseName(const ::testing::TestParamInfo<Panels::ParamType>& info) {
  return everyPanel()[std::get<1>(info.param)].name + "_" + std::get<0>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryShape, Panels,
                         ::testing::Combine(::testing::ValuesIn(kShapes),
                                            ::testing::Range<std::size_t>(0, everyPanel().size())),
                         caseName);

}  // namespace
}  // namespace looktest

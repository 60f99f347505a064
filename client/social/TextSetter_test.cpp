#include "client/social/TextSetter.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace lottamo {
namespace {

TEST(TextSetter, WritesTheMenuCaptionsWhenTheLobbyStarts) {
  engine::World world;
  auto& menu = world.createObject("Menu");
  auto& setter = menu.addComponent<TextSetter>();
  struct Row {
    engine::Required<engine::Text> TextSetter::*field;
    const char* caption;
  };
  const Row rows[] = {
      {&TextSetter::realPrice, "REAL PRIZE BINGO"},
      {&TextSetter::classicBingo, "CLASSIC REAL PRIZE BINGO"},
      {&TextSetter::CLAIM_PRIZE_, "CLAIM PRIZE"},
      {&TextSetter::TUTORIALS_, "TUTORIAL"},
      {&TextSetter::SOUND_, "SOUND"},
      {&TextSetter::TandC_, "T&C"},
      {&TextSetter::CREDITS, "CREDITS"},
      {&TextSetter::CONTACTUS, "CONTACT US"},
      {&TextSetter::PRIVACY, "PRIVACY"},
  };
  int i = 0;
  for (auto& row : rows)
    setter.*row.field =
        &menu.addChild("Caption" + std::to_string(i++)).addComponent<engine::Text>();
  setter.PRIVACY = nullptr;  // a shape without this caption still gets the others
  world.tick(0.02);
  for (auto& row : rows) {
    if (auto* label = (setter.*row.field).get()) {
      EXPECT_EQ(label->text, row.caption);
    }
  }
}

}  // namespace
}  // namespace lottamo

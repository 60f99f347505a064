#include "client/social/Toaster.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace lottamo {
namespace {

struct ToasterFixture : ::testing::Test {
  engine::World world;
  Toaster* toaster = nullptr;
  engine::GameObject* lobby = nullptr;
  engine::Animator* animator = nullptr;
  engine::Text* label = nullptr;

  void SetUp() override {
    lobby = &world.createObject("GameLobby");
    auto& toast = world.createObject("InGameToaster");
    engine::AnimatorController controller{"Hidden", {"Hidden", "Shown"}, {}};
    controller.transitions.push_back({"", "Shown", Toaster::kShowTrigger, {}, 0});
    controller.transitions.push_back({"Shown", "Hidden", "", {}, 2.0});
    animator = &toast.addComponent<engine::Animator>(controller);
    label = &toast.addComponent<engine::Text>();
    toaster = &world.createObject("MainCanvas").addComponent<Toaster>();
    toaster->inGameToasterObject = animator;
    toaster->inGameToasterText = label;
    toaster->GameLobby = lobby;
    world.tick(0.02);
  }
};

TEST_F(ToasterFixture, ShowsTheMessageOverTheLobby) {
  EXPECT_TRUE(toaster->showInGameToaster("Ticket purchase about to close "));
  world.tick(0.02);
  EXPECT_EQ(label->text, "Ticket purchase about to close ");
  EXPECT_EQ(animator->currentStateName(), "Shown");
}

TEST_F(ToasterFixture, DropsTheMessageWhileTheLobbyIsHidden) {
  label->text = "earlier";
  lobby->SetActive(false);  // the game page is open
  EXPECT_FALSE(toaster->showInGameToaster("Ticket purchase about to close "));
  world.tick(0.02);
  EXPECT_EQ(label->text, "earlier");
  EXPECT_EQ(animator->currentStateName(), "Hidden");
  // Nothing is kept for later either.
  lobby->SetActive(true);
  world.tick(0.02);
  EXPECT_EQ(animator->currentStateName(), "Hidden");
}

}  // namespace
}  // namespace lottamo

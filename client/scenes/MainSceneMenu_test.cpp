// The side menu as a finger meets it: where a tap lands, whatever is drawn on top there takes it.
#include <gtest/gtest.h>

#include "engine/frontend/CanvasSpace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Tap.h"
#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

using testsupport::ScriptedClient;

constexpr const char* kMenuButton = "MainCanvas/GameLobby/AccountBar/MenuButton";

Json game(const std::string& id, const std::string& time) {
  return {{"scheduleid", id}, {"gamedateutc", "2024-05-01"}, {"gametime", time}, {"pattern", "0"}};
}

// A new guest's lobby with the day's games on its tiles.
void signUp(ScriptedClient& c) {
  c.launch();
  c.advance(2.5);
  ASSERT_TRUE(c.tap("GuestButton"));
  c.http().respondTo(c.requestTo("register"),
                     engine::HttpResponse::withStatus(
                         200, R"({"token":"t","name":"Guest","email":"g","coins":500,)"
                              R"("expiry":3600,"money":0})"));
  c.frame();
  c.openChannel();
  c.deliver("CompleteGames",
            Json{{"gameList", Json::array({Json::array({game("11", "11:00:00")}),
                                           Json::array({game("21", "12:00:00")})})},
                 {"gameCacheId", "c1"}});
  c.advance(0.5);
  ASSERT_TRUE(c.shown("GameLobby"));
  ASSERT_FALSE(c.shown("MainCanvas/GameLobby/LoadingTitle"));
}

// A finger at the centre of `path`, then the pause a person leaves for the menu to slide.
bool fingerOn(ScriptedClient& c, const char* path) {
  const bool reacted = engine::tapObjectCentre(c.world(), path, c.context().device->screenSize());
  c.advance(0.5);
  return reacted;
}

TEST(SideMenu, AFingerOpensItUsesItAndClosesItAndAClosedMenuTakesNoTaps) {
  for (engine::ScreenSize screen : {engine::ScreenSize{1280, 720}, engine::ScreenSize{720, 1280}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    ScriptedClient c({.screen = screen});
    signUp(c);
    EXPECT_FALSE(c.shown("MenuCloser"));
    // The closed menu's place over the lobby takes nothing: the first tile, beneath it, is hit.
    const char* tile = "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile0";
    const auto space = engine::primaryCanvasSpace(c.world(), screen);
    auto* hit = engine::touchedAt(c.world(), engine::worldRect(c.object(tile), space.size).center(),
                                  space.size);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->path().rfind(tile, 0), 0u) << hit->path();

    ASSERT_TRUE(fingerOn(c, kMenuButton));
    EXPECT_TRUE(c.shown("MenuCloser"));
    ASSERT_TRUE(fingerOn(c, "MainCanvas/SideMenu/Scroll/Content/CloseMenu"));
    EXPECT_FALSE(c.shown("MenuCloser"));

    ASSERT_TRUE(fingerOn(c, kMenuButton));
    ASSERT_TRUE(fingerOn(c, "MainCanvas/SideMenu/Scroll/Content/EditProfile"));
    EXPECT_TRUE(c.shown("ProfileEditor"));
    EXPECT_FALSE(c.shown("MenuCloser"));

    // A tap beside the open menu closes it.
    ASSERT_TRUE(c.tap("MainCanvas/ProfileEditor/Close"));
    ASSERT_TRUE(fingerOn(c, kMenuButton));
    ASSERT_TRUE(fingerOn(c, "MainCanvas/GameLobby/AccountBar/SoundButton"));
    EXPECT_FALSE(c.shown("MenuCloser"));
    EXPECT_TRUE(c.context().canPlaySound) << "the tap closed the menu, it did not reach the switch";
  }
}

// What the menu offers is what is built: the two rows, the tutorial, the sound switch, the
// settings, the terms, the about panel, the feedback form, the privacy page, the profile editor,
// the prize claim and closing, so no entry leads nowhere. (Support_test follows the support
// entries to what they open.)
TEST(SideMenu, ShowsTheEntriesThatWorkAndEachDoesWhatItSays) {
  ScriptedClient c;
  signUp(c);
  const std::string list = "MainCanvas/SideMenu/Scroll/Content/";
  for (const char* shown :
       {"ClassicBingo", "RealPrize", "Tutorials", "Sound", "Settings", "TermsAndConditions",
        "Credits", "ContactUs", "Privacy", "EditProfile", "ClaimPrize", "CloseMenu"})
    EXPECT_TRUE(c.object(list + shown).activeSelf()) << shown;
  EXPECT_EQ(c.textOf("MainCanvas/SideMenu/PlayerName"), "Guest");

  // A guest's claim asks it to sign in first, and the menu closes.
  ASSERT_TRUE(fingerOn(c, kMenuButton));
  ASSERT_TRUE(fingerOn(c, (list + "ClaimPrize").c_str()));
  EXPECT_TRUE(c.shown("PrizeSignIn"));
  EXPECT_FALSE(c.shown("MenuCloser"));
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/PrizeSignIn/Close"));

  ASSERT_TRUE(fingerOn(c, kMenuButton));
  ASSERT_TRUE(fingerOn(c, (list + "Sound").c_str()));
  EXPECT_FALSE(c.context().canPlaySound);
  ASSERT_TRUE(fingerOn(c, (list + "Sound").c_str()));
  EXPECT_TRUE(c.context().canPlaySound);

  auto& row = c.component<engine::ScrollRect>("MainCanvas/GameLobby/RealRow");
  row.setHorizontalNormalizedPosition(0.8f);
  ASSERT_TRUE(fingerOn(c, (list + "RealPrize").c_str()));
  EXPECT_FLOAT_EQ(row.horizontalNormalizedPosition(), 0.0f);
  EXPECT_FALSE(c.shown("MenuCloser"));
}

}  // namespace
}  // namespace lottamo

// The winner viewers opened from the lobby: a recent classic winner's slot and a recent
// real-prize winner, each setting the reaction context its reactions are filed under.
#include <gtest/gtest.h>

#include "client/lobby/SocialScript.h"
#include "client/game/ShowNormalGameWinner.h"

namespace lottamo::socialtest {
namespace {

const std::string kViewer = "MainCanvas/WinnerViewer";

// The first two winners carry 0 as second argument and fill the classic slots in the order given.
// The third carries 10 and is looked up in the real-prize list instead.
struct Viewers : ::testing::Test {
  SocialScript c;
  void SetUp() override {
    Json data = Json::array(
        {winner("Ann Lee", 0, "2024-05-01 09:40:00", 4, "https://bingo.test/pictures/a.png"),
         winner("Bob Ray", 0, "2024-05-01 09:30:00", 0, "", 1),
         winner("Pia Prize", 10, "2024-05-01 09:20:00", 1, "")});
    c.deliver("WinnerData", Json{{"data", data}});
  }
};

TEST_F(Viewers, ARecentClassicWinnersSlotOpensItsViewerWithItsTargetSet) {
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/Social/WinnerSlot1"));
  EXPECT_TRUE(c.shown(kViewer));
  EXPECT_EQ(c.textOf(kViewer + "/Card/Name"), "Ann");
  EXPECT_EQ(c.textOf(kViewer + "/Card/Bingos"), "Total 4 bingos");
  EXPECT_TRUE(c.shown(kViewer + "/Card/Picture1"));
  EXPECT_FALSE(c.shown(kViewer + "/Card/Picture2"));
  // Held by reference, so the checks after the second tap read the context as the second winner
  // left it.
  auto& vars = c.context().vars;
  EXPECT_EQ(vars.openedWinnerWindow, 1);
  // The game id is the winner's date and time with the space taken out: "2024-05-01 09:40:00"
  // becomes "2024-05-0109:40:00".
  EXPECT_EQ(vars.emojiChat_gameID.value_or(""), "2024-05-0109:40:00");
  // The reaction target joins the picture address, the game id and a final "0".
  EXPECT_EQ(vars.URL_with_gameID.value_or(""),
            "https://bingo.test/pictures/a.png2024-05-0109:40:000");
  EXPECT_EQ(vars.topperImageImageUrl.value_or(""), "https://bingo.test/pictures/a.png");
  EXPECT_EQ(vars.subWindow, 0);
  // The fallback "x" differs from the expected empty text, so a schedule id that was not set at
  // all fails here too.
  EXPECT_EQ(vars.gameScheduleID.value_or("x"), "");

  ASSERT_TRUE(c.tap(kViewer + "/Card/CloseButton"));
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/Social/WinnerSlot2"));
  EXPECT_EQ(c.textOf(kViewer + "/Card/Bingos"), "") << "a count of 0 says nothing";
  EXPECT_TRUE(c.shown(kViewer + "/Card/Picture2"));
  // Without a picture the target starts at the game id; nothing of the first winner's address may
  // remain in front of it.
  EXPECT_EQ(vars.URL_with_gameID.value_or(""), "2024-05-0109:30:000");
}

TEST_F(Viewers, ARealPrizeWinnerOpensFromTheFullListAsWindowZero) {
  ASSERT_TRUE(c.tap("MainCanvas/GameLobby/Social/PrizeWinners/SeeAll"));
  c.advance(0.2);
  ASSERT_TRUE(c.tap("MainCanvas/RealWinnerList/Card/List/Content/Entry"));
  const std::string viewer = "MainCanvas/RealWinnerViewer/Card/";
  EXPECT_TRUE(c.shown("MainCanvas/RealWinnerViewer"));
  EXPECT_EQ(c.textOf(viewer + "Name"), "Pia");
  // This winner has no picture address, so an avatar sprite is expected.
  EXPECT_EQ(c.component<engine::Image>(viewer + "Picture").sprite, "avatar_female");
  auto& vars = c.context().vars;
  EXPECT_EQ(vars.openedWinnerWindow, 0);
  EXPECT_EQ(vars.emojiChat_gameID.value_or(""), "2024-05-0109:20:00");
  EXPECT_EQ(vars.URL_with_gameID.value_or(""), "2024-05-0109:20:000");
}

}  // namespace
}  // namespace lottamo::socialtest

// The game page's stickers: sent from the picker, shown one at a time in the speech bubble in
// order of arrival, the stickers of other games kept for their pages.
#include <gtest/gtest.h>

#include "client/lobby/SocialScript.h"
#include "engine/ui/EffectAnimations.h"

namespace lottamo::socialtest {
namespace {

const gametest::GameSpec kOther{.scheduleId = 13};

struct GamePageChat : ::testing::Test {
  SocialScript c;
  void SetUp() override { c.enter(); }
  double round() const { return engine::kBubbleSeconds + 0.2; }
};

TEST_F(GamePageChat, StickersPlayOneAtATimeInTheOrderTheyCame) {
  for (int index : {3, 5, 7})
    c.deliver("GameChat", sticker(index, "Ann Lee"));
  EXPECT_EQ(c.playedStickers(3 * round()), (std::vector<int>{3, 5, 7}));
  EXPECT_FALSE(c.inGameChat().showing());
  EXPECT_TRUE(c.chatQueueEmpty());
  EXPECT_EQ(c.textOf(std::string(kBubble) + "/Name"), "Ann");

  // The next one plays at once, and one that comes while it plays waits for its end.
  c.deliver("GameChat", sticker(9, "Bob"));
  c.advance(1.0);
  c.deliver("GameChat", sticker(2, "Cy"));
  EXPECT_EQ(c.bubbleSticker(), 9);
  EXPECT_EQ(c.playedStickers(2 * round()), (std::vector<int>{9, 2}));
}

TEST_F(GamePageChat, AStickerOfAnotherGameWaitsForItsPageAndLeavesTheShownOneAlone) {
  c.deliver("GameChat", sticker(4, "Ann"));
  c.advance(engine::kBubbleSeconds - 0.5);
  c.deliver("GameChat", sticker(8, "Zed", "13"));
  c.deliver("GameChat", lobbySticker(6, "Lou"));
  // The shown sticker goes on to its end once, and nothing else plays on this page.
  EXPECT_EQ(c.playedStickers(3 * round()), std::vector<int>{4});
  EXPECT_EQ(c.chat().queueOf("13" + std::string(kDate))->size(), 1u);

  c.leave();
  c.enter(kOther);
  EXPECT_EQ(c.playedStickers(round()), std::vector<int>{8});
}

TEST_F(GamePageChat, OpeningAPageWithThreeWaitingPlaysThemInOrder) {
  for (int index : {1, 2, 3})
    c.deliver("GameChat", sticker(index, "Zed", "13"));
  c.leave();
  c.enter(kOther);
  EXPECT_EQ(c.playedStickers(3 * round()), (std::vector<int>{1, 2, 3}));
}

TEST_F(GamePageChat, TheQueueOfAGameNotOpenKeepsOnlyItsNewestStickers) {
  for (int i = 1; i <= 30; ++i)
    c.deliver("GameChat", sticker(1 + i % 12, numbered("P", i), "13"));
  auto* waiting = c.chat().queueOf("13" + std::string(kDate));
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->size(), ChatLiveEvents::kMaxQueuedStickers);
  EXPECT_EQ(waiting->front().playerName, "P11");
  EXPECT_EQ(waiting->back().playerName, "P30");
  // A lobby sticker waits under the lobby's key too, and is held to the same bound.
  for (int i = 0; i < 25; ++i)
    c.deliver("GameChat", lobbySticker(1, "Lou"));
  EXPECT_EQ(c.chat().queueOf("gamelobbygamelobby")->size(), ChatLiveEvents::kMaxQueuedStickers);
}

TEST_F(GamePageChat, ThePickerSendsTheStickerWithTheSendersOwnFieldsAndShowsNothingItself) {
  const std::string picker = std::string(kPage) + "/StickerPicker";
  ASSERT_TRUE(c.tap(std::string(kPage) + "/ChatButton"));
  EXPECT_TRUE(c.shown(picker));
  EXPECT_FALSE(c.shown(std::string(kPage) + "/ChatButton"));
  ASSERT_TRUE(c.tap(picker + "/Card/Stickers/Grid/Sticker4"));
  auto sent = c.emitted("gameChat");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].dump(), Json({{"index", 4},
                                  {"gamedate", kDate},
                                  {"scheduleid", "12"},
                                  {"imageurl", ""},
                                  {"name", "Guest Player"},
                                  {"gender", 0}})
                                .dump());
  EXPECT_FALSE(c.inGameChat().showing());
  c.advance(0.25);
  EXPECT_FALSE(c.shown(picker));
  EXPECT_TRUE(c.shown(std::string(kPage) + "/ChatButton"));

  // Without a connection nothing is sent.
  c.channel().fireClose();
  ASSERT_TRUE(c.tap(std::string(kPage) + "/ChatButton"));
  ASSERT_TRUE(c.tap(picker + "/Card/Stickers/Grid/Sticker1"));
  EXPECT_EQ(c.emitted("gameChat").size(), 1u);
}

TEST_F(GamePageChat, TheBubbleShowsTheSendersPictureOrTheirAvatar) {
  c.deliver("GameChat", sticker(2, "Ann", "12", kDate, "https://bingo.test/pictures/ann.png"));
  EXPECT_TRUE(c.requested("pictures/ann.png"));
  c.answerPictures();
  EXPECT_NE(c.component<engine::Image>(std::string(kBubble) + "/Picture").picture, nullptr);
  EXPECT_EQ(c.component<engine::Image>(std::string(kBubble) + "/Sticker").sprite, "sticker_2");
  c.advance(engine::kBubbleSeconds + 0.2);
  c.deliver("GameChat", sticker(99, "Bob", "12", kDate, "", 1));
  EXPECT_EQ(c.component<engine::Image>(std::string(kBubble) + "/Picture").sprite, "avatar_male");
  // A number outside the set leaves the sticker as it was.
  EXPECT_EQ(c.component<engine::Image>(std::string(kBubble) + "/Sticker").sprite, "sticker_2");
}

}  // namespace
}  // namespace lottamo::socialtest

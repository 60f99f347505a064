// Emoji reactions to winners: sent from the open winner's panel (once per target in the winner
// windows, on every tap on a result panel), stored per target, and shown where the same winner is
// open; a reaction to a recent classic winner also pops up over its slot in the lobby.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "client/chat/ReactionStores.h"
#include "client/lobby/SocialScript.h"
#include "client/media/PersistentData.h"
#include "engine/ui/EffectAnimations.h"

namespace lottamo::socialtest {
namespace {

const std::string kAnnPicture = "https://bingo.test/pictures/ann.png";
const std::string kGameTime = "2024-05-01 09:40:00";
// The key of the first recent classic winner: picture, date, time and "0".
const std::string kAnnKey = kAnnPicture + "2024-05-0109:40:00" + "0";

// Ann is listed first, so WinnerSlot1 in the lobby is hers, and Bob comes without a picture. Pia
// is the winner whose third field is 10 instead of 0, and it is her entry that the prize winners'
// list opens for window 0.
Json recentWinners() {
  return Json{{"data", Json::array({winner("Ann Lee", 0, kGameTime, 4, kAnnPicture),
                                    winner("Bob Ray", 0, "2024-05-01 09:30:00", 0),
                                    winner("Pia Prize", 10, "2024-05-01 09:20:00", 1,
                                           "https://bingo.test/pictures/pia.png")})}};
}

// A signed-in client in the lobby, recent winners and today's toppers known.
std::unique_ptr<SocialScript> lobbyWithWinners() {
  auto c = std::make_unique<SocialScript>();
  c->deliver("WinnerData", recentWinners());
  c->deliver(
      "DailyMostBingos",
      Json{{"data",
            Json::array({topper("Tom Top", 5, 1, 2.5, "https://bingo.test/pictures/tom.png")})}});
  return c;
}

// Opens the panel of a window (3: the classic loss panel) and returns the path of its emoji bar.
std::string open(SocialScript& c, int window) {
  // The returned path stops before the button's number: callers append it, so "Emoji" and 3 give
  // the button "Emoji3". Windows 2 and 0 are reached through a list, and time is advanced between
  // the two taps so that the list has opened before its entry is tapped.
  switch (window) {
    case 1:
      EXPECT_TRUE(c.tap("MainCanvas/GameLobby/Social/WinnerSlot1"));
      return "MainCanvas/WinnerViewer/Card/EmojiBar/Emoji";
    case 2:
      EXPECT_TRUE(c.tap("MainCanvas/GameLobby/Social/Leader/ToppersButton"));
      c.advance(0.5);
      EXPECT_TRUE(c.tap("MainCanvas/Toppers/Card/Pages/Strip/Today/Board/Content/Entry"));
      return "MainCanvas/TopperViewer/Card/EmojiBar/Emoji";
    case 0:
      EXPECT_TRUE(c.tap("MainCanvas/GameLobby/Social/PrizeWinners/SeeAll"));
      c.advance(0.2);
      EXPECT_TRUE(c.tap("MainCanvas/RealWinnerList/Card/List/Content/Entry"));
      return "MainCanvas/RealWinnerViewer/Card/EmojiBar/Emoji";
    default:
      // The winner delivered is someone else, so the page opens its loss panel. It carries Ann's
      // picture, which makes her the target here as in window 1, but with the game's own date.
      c.enter();
      c.deliver("new_winner",
                gametest::winnerPayload("other", "Zed Win", 0, 12, kDate, kAnnPicture));
      return "MainCanvas/GamePage/LossPanel/EmojiBar/Emoji";
  }
}

struct Reactions : ::testing::Test {
  // The reference below is bound to what this pointer holds, so the pointer must stay declared
  // first. The member open hides the free function of the same name, which is why calls to the
  // latter are qualified.
  std::unique_ptr<SocialScript> script = lobbyWithWinners();
  SocialScript& c = *script;
  std::string open(int window) { return socialtest::open(c, window); }
};

TEST_F(Reactions, AWinnerWindowSendsOncePerTargetAResultPanelOnEveryTap) {
  // Each case gets three taps: emoji 1 twice, then emoji 2. A winner window sends only the first,
  // as its record is kept per target and not per emoji, while the loss panel sends all three. The
  // game ID of a listed winner is its time without the space, a topper has "nodate" in its place,
  // and only the result panel gives a schedule ID.
  struct Case {
    int window;
    std::size_t sends;
    std::string target, gameID;
    int subWindow;
    std::string scheduleID;
  } cases[] = {
      {1, 1, kAnnPicture, "2024-05-0109:40:00", 0, ""},
      {2, 1, "https://bingo.test/pictures/tom.png", "nodate", 2, ""},
      {0, 1, "https://bingo.test/pictures/pia.png", "2024-05-0109:20:00", 0, ""},
      {3, 3, kAnnPicture, kDate, 0, "12"},
  };
  for (auto& k : cases) {
    // The click record lasts as long as the client, so each case starts a new one. Clearing what
    // was emitted during the set-up leaves only the taps to be counted.
    auto fresh = lobbyWithWinners();
    auto& c = *fresh;
    c.channel().clearEmitted();
    const auto bar = socialtest::open(c, k.window);
    for (int n : {1, 1, 2})
      ASSERT_TRUE(c.tap(bar + std::to_string(n))) << k.window;
    auto sent = c.emitted("emojiChat");
    ASSERT_EQ(sent.size(), k.sends) << "window " << k.window;
    EXPECT_EQ(sent[0]["playerPicUrl"], k.target) << k.window;
    EXPECT_EQ(sent[0]["emojiIndex"], 1);
    EXPECT_EQ(sent[0]["windowIndex"], k.window);
    EXPECT_EQ(sent[0]["gameID"], k.gameID) << k.window;
    EXPECT_EQ(sent[0]["subWindow"], k.subWindow) << k.window;
    EXPECT_EQ(sent[0]["scheduleID"], k.scheduleID) << k.window;
    EXPECT_EQ(sent[0]["name"], "Guest Player");
  }
}

TEST_F(Reactions, AReactionThatCouldNotBeSentMayBeTriedAgain) {
  const auto bar = open(1);
  // With the channel closed the tap still lands, but nothing is emitted and the target stays
  // unrecorded. After reopening, emoji 3 goes out and records Ann, so emoji 4 is held back and the
  // total is one.
  c.channel().fireClose();
  ASSERT_TRUE(c.tap(bar + "3"));
  EXPECT_TRUE(c.emitted("emojiChat").empty());
  c.channel().fireOpen();
  ASSERT_TRUE(c.tap(bar + "3"));
  ASSERT_TRUE(c.tap(bar + "4"));
  EXPECT_EQ(c.emitted("emojiChat").size(), 1u);
}

TEST_F(Reactions, EachTargetKeepsItsLatestTwentyFiveAndTheStoresTheirLatestTargets) {
  // With room for 25 per target, the 26th reaction pushes out N1, which leaves N2 at the front and
  // N26 at the back.
  for (int i = 1; i <= 26; ++i)
    c.deliver("EmojiChat", reaction(1, kAnnPicture, "2024-05-0109:40:00", 0, 1, numbered("N", i)));
  auto& store = c.component<PersistentData>("socket").windowOneEmojies;
  // The store's key is picture, game ID and sub-window run together: the last 0 is the sub-window,
  // not part of the time.
  const auto key = kAnnPicture + "2024-05-0109:40:000";
  ASSERT_EQ(store[key].size(), ReactionStores::kPerTarget);
  EXPECT_EQ(store[key].front()["name"], "N2");
  EXPECT_EQ(store[key].back()["name"], "N26");
  // A window other than 0 to 2 stores nothing.
  c.deliver("EmojiChat", reaction(3, kAnnPicture, kDate, 0, 1, "X", "12"));
  EXPECT_EQ(c.component<PersistentData>("socket").windowZeroEmojies.size(), 0u);

  // The loop includes its upper bound, so it delivers one target more than the store holds. Target
  // 0, the earliest, must give way, and the newest must be there. Here the keys end in "nodate1",
  // for sub-window 1.
  for (int t = 0; t <= static_cast<int>(ReactionStores::kTargets); ++t)
    c.deliver("EmojiChat",
              reaction(2, numbered("https://bingo.test/pictures/p", t), "nodate", 1, 2));
  auto& toppers = c.component<PersistentData>("socket").windowTwoEmojies;
  EXPECT_EQ(toppers.size(), ReactionStores::kTargets);
  EXPECT_FALSE(toppers.contains("https://bingo.test/pictures/p0nodate1"));
  EXPECT_TRUE(toppers.contains(numbered("https://bingo.test/pictures/p", 200) + "nodate1"));
}

TEST_F(Reactions, AWinnersPanelFillsItsSlotsFromTheStoreInOrderOrAtRandomBeyondItsRoom) {
  // Window 1 has twelve slots. Twelve stored reactions just fit and keep their order, S1 in the
  // first slot to S12 in the last. With thirteen the choice is random, so the test can only ask
  // that each name shown belongs to one of the senders.
  for (int stored : {12, 13}) {
    auto fresh = lobbyWithWinners();
    auto& c = *fresh;
    std::set<std::string> senders;
    for (int i = 1; i <= stored; ++i) {
      senders.insert(numbered("S", i));
      c.deliver("EmojiChat",
                reaction(1, kAnnPicture, "2024-05-0109:40:00", 0, 1 + i % 8, numbered("S", i)));
    }
    socialtest::open(c, 1);
    auto shown = SocialScript::shownSlots(c.reactions().EmojiProps_);
    ASSERT_EQ(shown.size(), 12u) << stored;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const auto& name = shown[i]->shown().name;
      EXPECT_TRUE(senders.count(name)) << name;
      if (stored == 12)
        EXPECT_EQ(name, numbered("S", static_cast<int>(i) + 1));
    }
  }
}

TEST_F(Reactions, ALiveReactionShowsOnlyWhereItsWinnerIsOpen) {
  open(1);
  // Only the picture differs from the open winner's, the game ID being the same, so this shows
  // that an equal time is not enough for a match.
  c.deliver("EmojiChat",
            reaction(1, "https://bingo.test/pictures/other.png", "2024-05-0109:40:00", 0, 5));
  EXPECT_TRUE(SocialScript::shownSlots(c.reactions().EmojiProps_).empty());
  c.deliver("EmojiChat", reaction(1, kAnnPicture, "2024-05-0109:40:00", 0, 5, "Kim Bo"));
  auto shown = SocialScript::shownSlots(c.reactions().EmojiProps_);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->name_->text, "Kim");
  EXPECT_EQ(shown[0]->emojiImage->sprite, "emoji_5");
  // Closed, the panel takes no more; opened again it starts from the store.
  ASSERT_TRUE(c.tap("MainCanvas/WinnerViewer/Card/CloseButton"));
  // This one arrives with the panel closed and goes to the store alone. Reopening shows it beside
  // Kim's, which was stored as well as shown live; the first reaction lies under another picture's
  // key and stays out.
  c.deliver("EmojiChat", reaction(1, kAnnPicture, "2024-05-0109:40:00", 0, 6, "Lu"));
  open(1);
  EXPECT_EQ(SocialScript::shownSlots(c.reactions().EmojiProps_).size(), 2u);
}

TEST_F(Reactions, AResultPanelShowsReactionsToItsGameInTheSlotsOfThePanelShown) {
  open(3);
  // Picture and date match the open game and only the schedule ID is different, 13 against 12, so
  // that field alone must keep the reaction out.
  c.deliver("EmojiChat", reaction(3, kAnnPicture, kDate, 0, 2, "Kim", "13"));
  EXPECT_TRUE(SocialScript::shownSlots(c.reactions().EmojiProps_4).empty());
  c.deliver("EmojiChat", reaction(3, kAnnPicture, kDate, 0, 2, "Kim", "12"));
  EXPECT_EQ(SocialScript::shownSlots(c.reactions().EmojiProps_4).size(), 1u);
  // The win panel has slots of its own for the same window. They must stay empty while the loss
  // panel is the one on show.
  EXPECT_TRUE(SocialScript::shownSlots(c.reactions().EmojiProps_4_4).empty());
}

TEST(RecentWinnerPops, AReactionToALobbyWinnerPopsUpOverItsSlotWithAPing) {
  // Sounds are switched on for this client so that the ping can be checked by the clip played.
  testsupport::ScriptedClient c({.sounds = true});
  c.startSignedIn();
  c.deliver("WinnerData", recentWinners());
  const std::string pop = "MainCanvas/GameLobby/Social/WinnerSlot1/Pop";
  EXPECT_FALSE(c.shown(pop));
  c.deliver("EmojiChat", reaction(1, kAnnPicture, "2024-05-0109:40:00", 0, 3, "Kim Bo"));
  EXPECT_TRUE(c.shown(pop));
  EXPECT_TRUE(c.component<engine::Animator>(pop + "/Effect").isInState(engine::kPopUpState));
  EXPECT_EQ(c.textOf(pop + "/Effect/Reaction/Slot0/Name"), "Kim");
  EXPECT_EQ(c.audio().playedClips("EffectsAudio"),
            std::vector<std::string>{"chat_notification.wav"});
  // The extra tenth of a second carries the clock past the end of the pop-up, when its animator
  // must be back in the hidden state. The check after the unknown winner relies on starting from
  // there.
  c.advance(engine::kPopUpSeconds + 0.1);
  EXPECT_TRUE(c.component<engine::Animator>(pop + "/Effect").isInState(engine::kHiddenState));
  // A reaction to nobody listed pops nothing.
  c.deliver("EmojiChat",
            reaction(1, "https://bingo.test/pictures/x.png", "2024-05-0109:40:00", 0, 3));
  EXPECT_TRUE(c.component<engine::Animator>(pop + "/Effect").isInState(engine::kHiddenState));
}

}  // namespace
}  // namespace lottamo::socialtest

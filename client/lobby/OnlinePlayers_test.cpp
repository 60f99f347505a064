// The online players of the open game: a card per player key, added one after another as each
// picture is set, the players who left taken off, newcomers of other games kept for their page.
#include <gtest/gtest.h>

#include "client/lobby/OnlinePlayerList.h"
#include "client/lobby/PlayerCard.h"
#include "client/lobby/SocialScript.h"

namespace lottamo::socialtest {
namespace {

const std::string kStrip = "MainCanvas/GamePage/OnlinePlayers";

// Gives text, not an object, since that is the form in which a whole list carries each
// participant.
std::string participant(const std::string& name, const std::string& picture, int gender = 0) {
  return Json{{"name", name}, {"proPic", picture}, {"gender", gender}}.dump();
}

// Schedule 12 is the game that c.enter() opens when no other is named.
Json whole(const Json& participants, int scheduleId = 12) {
  return Json{{"scheduleId", scheduleId}, {"gameDate", kDate}, {"participants", participants}};
}

// Here the participant is an object with its key inside, which playerImagesSingle takes out before
// storing the rest.
Json single(const std::string& key, const std::string& name, const std::string& picture,
            int scheduleId = 12) {
  return Json{{"scheduleId", scheduleId},
              {"gameDate", kDate},
              {"participant", {{"name", name}, {"proPic", picture}, {"gender", 1}, {"key", key}}}};
}

struct OnlinePlayers : ::testing::Test {
  SocialScript c;
  OnlinePlayerList& list() { return c.component<OnlinePlayerList>(kStrip); }
  std::vector<std::string> names() {
    std::vector<std::string> shown;
    // Destroyed cards can still be among the children, so they are passed over.
    for (auto& child : c.object(kStrip + "/Content").children())
      if (!child->destroyed())
        if (auto* card = child->getComponent<PlayerCard>())
          shown.push_back(card->name_->text);
    return shown;
  }
};

TEST_F(OnlinePlayers, CardsComeOneAfterAnotherAsEachPictureIsSet) {
  c.deliver("PlayerImagesWhole",
            whole({{"k1", participant("Ann Lee", "https://bingo.test/pictures/1.png")},
                   {"k2", participant("Bob", "https://bingo.test/pictures/2.png")},
                   {"k3", participant("Cy", "https://bingo.test/pictures/3.png")}}));
  c.enter();
  // The first card is due 0.1 s after the page opens, so 0.15 s brings exactly one. "Ann Lee" is
  // shown by her first word.
  c.advance(0.15);
  EXPECT_EQ(names(), std::vector<std::string>{"Ann"});
  // Ten times the card delay passes, yet no step is scheduled while the picture request is
  // unanswered.
  c.advance(1.0);
  EXPECT_EQ(names().size(), 1u) << "the next card waits for the picture";
  c.answerPictures();
  c.advance(0.15);
  EXPECT_EQ(names().size(), 2u);
  c.answerPictures();
  c.advance(0.15);
  c.answerPictures();
  // Long enough for the scroll, which runs 0.2 s after the third card was made.
  c.advance(0.3);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
  EXPECT_FLOAT_EQ(c.component<engine::ScrollRect>(kStrip).horizontalNormalizedPosition(), 1);
}

TEST_F(OnlinePlayers, GuestsWithoutPicturesAreEachTheirOwnCard) {
  // The guest picture marker makes no request, so the cards follow one another without
  // answerPictures. The third guest has no name and gets no card.
  c.deliver("PlayerImagesWhole", whole({{"g1", participant("Guest1111", "GUEST_PRO_PIC_URL")},
                                        {"g2", participant("Guest2222", "GUEST_PRO_PIC_URL", 1)},
                                        {"g3", participant("", "GUEST_PRO_PIC_URL")}}));
  c.enter();
  c.advance(1.0);
  EXPECT_EQ(names(), (std::vector<std::string>{"Guest1111", "Guest2222"}));
  // The second card belongs to Guest2222, whose gender 1 selects the male avatar.
  EXPECT_EQ(c.object(kStrip + "/Content")
                .children()[1]
                ->getComponent<PlayerCard>()
                ->profileImage_->sprite,
            "avatar_male");
}

TEST_F(OnlinePlayers, APictureThatFailsDoesNotHoldUpTheOthers) {
  c.deliver("PlayerImagesWhole",
            whole({{"k1", participant("Ann", "https://bingo.test/pictures/gone.png")},
                   {"k2", participant("Bob", "GUEST_PRO_PIC_URL")}}));
  c.enter();
  c.advance(0.15);
  // The failed answer must schedule the next step as a good one does, so Bob's card is due 0.1 s
  // later.
  c.answerPictures(500);
  c.advance(0.5);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(OnlinePlayers, PlayersWhoLeftGoAndNewcomersComeWhileListing) {
  c.deliver("PlayerImagesWhole", whole({{"k1", participant("Ann", "GUEST_PRO_PIC_URL")},
                                        {"k2", participant("Bob", "GUEST_PRO_PIC_URL")}}));
  c.enter();
  // By now both cards are shown and the queue has run dry, so the newcomer has to restart the
  // steps.
  c.advance(1.0);
  c.deliver("PlayerImagesSingleImproved", single("k3", "Cy", "GUEST_PRO_PIC_URL"));
  // The same key with another name: the stored entry stays, and Cy keeps one card with the first
  // name.
  c.deliver("PlayerImagesSingleImproved", single("k3", "Cy again", "GUEST_PRO_PIC_URL"));
  c.advance(0.5);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
  // Bob's key is missing from this list, so his card goes, while Ann and Cy keep theirs.
  c.deliver("PlayerImagesWhole", whole({{"k1", participant("Ann", "GUEST_PRO_PIC_URL")},
                                        {"k3", participant("Cy", "GUEST_PRO_PIC_URL")}}));
  c.advance(0.5);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Cy"}));
}

// However many newcomers a list brings, the strip still grows a card at a time.
TEST_F(OnlinePlayers, ALargeListWhileListingStillBringsOneCardAtATime) {
  c.deliver("PlayerImagesWhole", whole({{"k1", participant("Ann", "GUEST_PRO_PIC_URL")}}));
  c.enter();
  c.advance(0.5);
  ASSERT_EQ(names().size(), 1u);
  // The list repeats k1, who is already shown, and adds 500 newcomers in one event.
  Json many = Json::object();
  many["k1"] = participant("Ann", "GUEST_PRO_PIC_URL");
  for (int i = 0; i < 500; ++i)
    many["n" + std::to_string(i)] = participant("Guest" + std::to_string(i), "GUEST_PRO_PIC_URL");
  c.deliver("PlayerImagesWhole", whole(many));
  // Room for a single 0.1 s step, so Ann is joined by one guest rather than by all 500.
  c.advance(0.15);
  EXPECT_EQ(names().size(), 2u);
  // Another second holds about ten steps, giving some 12 cards; the bounds of 8 and 13 leave room
  // for frame timing.
  c.advance(1.0);
  EXPECT_LE(names().size(), 13u);
  EXPECT_GE(names().size(), 8u);
}

TEST_F(OnlinePlayers, ANewcomerOfAnotherGameIsKeptForItsPageAndShowingTheStripEmptiesIt) {
  c.enter();
  // Game 12 is open, so this player of game 13 is stored but not shown.
  c.deliver("PlayerImagesSingleImproved", single("k9", "Zed", "GUEST_PRO_PIC_URL", 13));
  c.advance(0.5);
  EXPECT_TRUE(names().empty());
  c.leave();
  // Opening game 13 reads the stored entry, which brings Zed's card without a new event.
  c.enter({.scheduleId = 13});
  c.advance(0.5);
  EXPECT_EQ(names(), std::vector<std::string>{"Zed"});
  c.leave();
  // Back in game 12, nothing was stored for it and the strip was emptied on showing, so Zed must
  // not remain.
  c.enter();
  c.advance(0.5);
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace lottamo::socialtest

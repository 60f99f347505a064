// The rewarded video on the production scenes with the house clip really decoded: the player
// opens the video panel from the low-coin indicator, watches, and the coins the service says it
// paid fly to the coin labels; skipping, a missing video and a refused reward pay nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/ads/AdManagement.h"
#include "client/ads/RewardCoinFlight.h"
#include "client/ads/RewardedVideo.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "tests/look/PanelScript.h"

namespace lottamo {
namespace {

// Follows a rewarded video through its stages: a view is asked for, the test answers with a clip,
// the clip plays or is cut short, the end is reported, and the test answers again with what was
// paid. The ads service is scripted through answerOpen() and answerEnd(), so nothing moves on
// until the test says so, while the decoding runs in real time on its own threads. Viewer holds
// the shared steps and the milestones; the coin labels show whether anything was paid.
constexpr const char* kRewarded = "lottamo-local-rewarded-android";
constexpr const char* kCoins = "MainCanvas/GameLobby/AccountBar/Coins";
constexpr const char* kTicketCoins = "MainCanvas/TicketPage/Coins/Text";
constexpr const char* kStatus = "MainCanvas/VideoAdPanel/Card/Status";
constexpr const char* kVideo = "MainCanvas/RewardedVideo";

// A player in the lobby with videos on offer and an announced reward of 100. The balance there is
// 500, low enough for the indicator that startVideo() taps.
struct Viewer : looktest::PanelScript {
  Viewer() : PanelScript({1280, 720}) {
    context().milestone = [this](const std::string& event, const Json& fields) {
      Json line = fields;
      // The event's name is put among its fields, so a test can match name and values on one
      // object.
      line["event"] = event;
      milestones.push_back(line);
    };
    ads().videos = true;
    inLobby();
    deliver("VideoAdsCoins", {{"data", 100}});
    settle(1.5);
  }
  AdManagement& adManagement() { return component<AdManagement>("Ads"); }

  // From the low-coin indicator to a video playing.
  void startVideo() {
    // A failed ASSERT here leaves startVideo() alone; the test that called it runs on.
    ASSERT_TRUE(shown("FreeCoins")) << "the low-coin indicator shows below 1000 coins";
    fingerTap("MainCanvas/GameLobby/FreeCoins");
    ASSERT_TRUE(shown("VideoAdPanel"));
    fingerTap("MainCanvas/VideoAdPanel/Card/Watch");
    // One view is waiting to be opened. It has to be pending before answerOpen() can answer it,
    // and the page appears in the frame after that.
    ASSERT_EQ(ads().opening(), 1u);
    engine::AdView view{"view-1", kRewarded, LOOK_ADS "/reward.webm", 6};
    ads().answerOpen(view);
    frame();
    ASSERT_TRUE(shown(kVideo));
  }
  // Frames as the window would run them, while the clip decodes on its own threads; a watchdog
  // on the wall clock fails a decoder that hangs.
  bool runUntil(const std::function<bool()>& done, double limit = 30) {
    // Two limits apply: `limit` counts client time in steps of a thirtieth of a second, and this
    // deadline gives the real clock 20 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (double t = 0; !done(); t += 1.0 / 30) {
      if (t > limit || std::chrono::steady_clock::now() > deadline)
        return false;
      frame(1.0 / 30);
      // Without a pause the client's clock would race ahead of the decoder threads.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  std::string coins() { return textOf(kCoins); }
  std::vector<Json> milestones;
};

TEST(RewardedVideo, PlaysToItsEndAndTheCoinsTheServicePaidFlyToTheLabels) {
  Viewer v;
  // Values the reward must leave alone; both are compared again after the coins have landed.
  v.context().vars.winCash = 2.5;  // a win not yet collected
  v.context().vars.winCoins = 150;
  v.startVideo();
  auto& opened = v.ads().opened.back();
  // The player is known by an opaque id of this device's, not by the account's sign-in name.
  EXPECT_NE(opened.playerId, Prefs::username(v.store()));
  // The id has the form of 32 lower-case hexadecimal digits, and the same text is kept in the
  // preferences.
  EXPECT_EQ(opened.playerId.size(), 32u);
  EXPECT_EQ(opened.playerId.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(opened.playerId, Prefs::read(v.store(), Prefs::kAdPlayerId));
  ASSERT_EQ(opened.session.size(), 1u);
  // The view carries the player's access token as a bearer header, the one credential in its
  // session.
  EXPECT_EQ(opened.session[0].second, "Bearer " + Prefs::read(v.store(), Prefs::kAccessToken));

  auto& video = v.component<RewardedVideo>(kVideo);
  ASSERT_TRUE(v.runUntil([&] { return video.player->framesShown() >= 3; }));
  EXPECT_TRUE(v.component<engine::Image>("MainCanvas/RewardedVideo/Screen").picture);
  EXPECT_EQ(v.textOf("MainCanvas/RewardedVideo/Countdown").rfind("Reward in ", 0), 0u);
  ASSERT_TRUE(v.runUntil([&] { return !v.shown(kVideo); })) << "the clip never ended";
  // The view is 6 seconds long. The half second of slack is there because the last frame's time
  // need not reach the full length.
  EXPECT_GT(video.player->time(), 5.5) << "played to the end";
  ASSERT_EQ(v.ads().ended.size(), 1u);
  EXPECT_EQ(v.ads().ended[0].end, engine::AdViewEnd::Finished);
  EXPECT_EQ(v.ads().ended[0].view.id, "view-1");
  EXPECT_EQ(v.coins(), "500") << "nothing before the service says what it paid";

  // The service pays 120 although 100 was announced, so the texts and labels below can only come
  // from this answer. The balance fits: 500 + 120 = 620.
  v.ads().answerEnd({true, 120, 620, ""});
  v.frame();
  EXPECT_EQ(v.textOf(kStatus), "YOU EARNED 120 COINS !") << "what the service paid";
  auto& flight = v.component<RewardCoinFlight>("MainCanvas/RewardFlight");
  EXPECT_TRUE(flight.flying());
  v.advance(RewardCoinFlight::kSeconds + 0.1);
  EXPECT_FALSE(flight.flying());
  EXPECT_EQ(v.coins(), "620");
  // Each label adds to what it showed itself, so this one reaches 120 while the lobby's reaches
  // 620.
  EXPECT_EQ(v.textOf(kTicketCoins), "120") << "the ticket page's label grows too";
  EXPECT_EQ(v.context().vars.winCash, 2.5) << "a pending win keeps its money";
  EXPECT_EQ(v.context().vars.winCoins, 150);
  EXPECT_FALSE(v.shown("MainCanvas/RewardFlight/Coin0")) << "nothing left on the screen";

  // Watched again, the same opaque id.
  const auto id = opened.playerId;
  v.fingerTap("MainCanvas/VideoAdPanel/Card/Watch");
  EXPECT_EQ(v.ads().opened.back().playerId, id);

  bool sawPaid = false, sawShown = false;
  for (const auto& m : v.milestones) {
    // Other milestones lie in between, so the loop remembers a match and does not expect a
    // position. Amount and balance must stand in the same event.
    sawPaid = sawPaid || (m["event"] == "reward_paid" && m["coins"] == 120 && m["balance"] == 620);
    sawShown = sawShown || (m["event"] == "advert_shown" && m["kind"] == "rewarded");
  }
  EXPECT_TRUE(sawPaid);
  EXPECT_TRUE(sawShown);
}

TEST(RewardedVideo, ClosesOnlyAfterAFewSecondsAndASkippedVideoPaysNothing) {
  Viewer v;
  v.startVideo();
  auto& video = v.component<RewardedVideo>(kVideo);
  ASSERT_TRUE(v.runUntil([&] { return video.player->framesShown() >= 1; }));
  EXPECT_FALSE(v.shown("MainCanvas/RewardedVideo/Close"));
  video.close();  // no button to press yet: nothing happens
  EXPECT_TRUE(v.shown(kVideo));
  // The clip has to play on for the button to come, as it depends on the player's time and not on
  // the client's clock.
  ASSERT_TRUE(v.runUntil([&] { return v.shown("MainCanvas/RewardedVideo/Close"); }));
  EXPECT_GE(video.player->time(), RewardedVideo::kSkipAfter);
  v.fingerTap("MainCanvas/RewardedVideo/Close");
  EXPECT_FALSE(v.shown(kVideo));
  ASSERT_EQ(v.ads().ended.size(), 1u);
  EXPECT_EQ(v.ads().ended[0].end, engine::AdViewEnd::Skipped);
  v.ads().answerEnd({false, 0, std::nullopt, "skipped"});
  v.frame();
  EXPECT_EQ(v.textOf(kStatus), "Watch full video for earn coin !");
  // More than twice the 0.9 seconds of a flight, so coins launched by mistake would have landed
  // and changed the label.
  v.advance(2);
  EXPECT_EQ(v.coins(), "500");
  EXPECT_TRUE(v.missedTaps().empty());
}

// Each case brings its own way to lose the reward and the status text that follows from it. A new
// Viewer per case keeps views, labels and milestones from carrying over, and the checks after
// act() are the same for all.
TEST(RewardedVideo, NoVideoARefusedRewardOrAPageClosedMidwayPayNothing) {
  struct Case {
    const char* name;
    std::function<void(Viewer&)> act;
    const char* status;
    std::optional<engine::AdViewEnd> ended;  // how the view was reported to have ended, if at all
  };
  const Case cases[] = {
      {"no video ready",
       [](Viewer& v) {
         v.ads().videos = false;
         v.fingerTap("MainCanvas/GameLobby/FreeCoins");
         v.fingerTap("MainCanvas/VideoAdPanel/Card/Watch");
       },
       "Sorry no video ads right now !", std::nullopt},
      {"no video opened",
       [](Viewer& v) {
         v.fingerTap("MainCanvas/GameLobby/FreeCoins");
         v.fingerTap("MainCanvas/VideoAdPanel/Card/Watch");
         // The service was asked but has no view to give, unlike the case above, where no videos
         // were on offer at all.
         v.ads().answerOpen(std::nullopt);
         v.frame();
       },
       "Sorry no video ads right now !", std::nullopt},
      {"finished but refused",
       [](Viewer& v) {
         v.startVideo();
         auto& video = v.component<RewardedVideo>(kVideo);
         // playing() turns false when the clip's end has been reported, so the refusal below
         // answers a finished view.
         ASSERT_TRUE(v.runUntil([&] { return !video.playing(); }));
         v.ads().answerEnd({false, 0, std::nullopt, "not watched to the end"});
         v.frame();
       },
       "Watch full video for earn coin !", engine::AdViewEnd::Finished},
      {"page hidden midway",
       [](Viewer& v) {
         v.startVideo();
         v.object(kVideo).SetActive(false);
         // Hiding the page has already ended the view through its OnDisable(), so there is an end
         // to answer here.
         v.ads().answerEnd({false, 0, std::nullopt, "skipped"});
         v.frame();
       },
       "Watch full video for earn coin !", engine::AdViewEnd::Skipped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Viewer v;
    c.act(v);
    EXPECT_EQ(v.textOf(kStatus), c.status);
    // The first two cases never got a view, so no end may be reported for them.
    ASSERT_EQ(v.ads().ended.size(), c.ended ? 1u : 0u);
    if (c.ended)
      EXPECT_EQ(v.ads().ended[0].end, *c.ended);
    v.advance(2);
    EXPECT_EQ(v.coins(), "500");
    // However the attempt failed, it must not leave the adverts believing that a video is still
    // running.
    EXPECT_FALSE(v.component<AdManagement>("Ads").videoUnderWay());
  }
}

TEST(LowCoinIndicator, ShowsBelowAThousandCoinsOnly) {
  Viewer v;
  // 999 and 1000 pin the threshold from both sides, and "12" comes last to show that the hidden
  // indicator returns.
  for (const auto& [coins, shows] :
       {std::pair{"999", true}, std::pair{"1000", false}, std::pair{"12", true}}) {
    SCOPED_TRACE(coins);
    v.component<engine::Text>(kCoins).text = coins;
    // Long enough for one three-second check to read the new label.
    v.advance(3.05);
    EXPECT_EQ(v.shown("FreeCoins"), shows);
  }
}

}  // namespace
}  // namespace lottamo

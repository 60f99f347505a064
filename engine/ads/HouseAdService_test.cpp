// The house service against the operator's endpoints as a test answers them: fills, creatives
// and their caps, rewarded views with their clips, and what a view's end says was paid.
#include "engine/ads/HouseAdService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/media/PictureEncoder.h"
#include "engine/net/http/ScriptedHttp.h"
#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr const char* kBase = "https://ads.test/ads/";
constexpr const char* kSession = "Bearer session-token";

// A real PNG of one flat colour, four bytes per pixel, so that the service's own decoder runs on
// it.
std::string pngOf(int width, int height) {
  Picture picture{width, height, std::vector<std::uint8_t>(width * height * 4, 200)};
  auto bytes = encodePng(picture);
  return {bytes.begin(), bytes.end()};
}

// Requests are collected by the scripted transport and nothing is delivered until a test answers.
// ads is declared last and so destroyed first, while the transport, the folder and the lists its
// callbacks write to still exist.
class HouseAds : public ::testing::Test {
 protected:
  TestFolder folder;
  MainThreadQueue queue;
  std::shared_ptr<ScriptedHttp> http = std::make_shared<ScriptedHttp>(queue);
  std::shared_ptr<DataFolder> data = std::make_shared<DataFolder>(folder / "data");
  std::vector<std::string> reports;
  std::vector<std::string> readyHeard;
  std::unique_ptr<HouseAdService> ads;

  void SetUp() override {
    HouseAdOptions options;
    options.baseUrl = kBase;
    options.report = [this](std::string_view line) { reports.emplace_back(line); };
    ads = std::make_unique<HouseAdService>(http, data, options);
    ads->setReadyListener([this](const std::string& p) { readyHeard.push_back(p); });
    // Writes one report line, which tests that count reports must add.
    ads->initialize("game-7", false);
  }

  // The service sends its follow-up request from inside the answer's handler, so after this
  // returns last() is already the creative or clip request.
  void answer(int status, const std::string& body) {
    http->respond(HttpResponse::withStatus(status, body));
    queue.runPending();
  }
  const HttpRequest& last() const { return http->requests().back(); }
  static HttpHeaders session() { return {{"Authorization", kSession}}; }

  // Opens a rewarded view and answers it; returns what the client was handed.
  std::optional<AdView> open(const Json& reply, int status = 200) {
    std::optional<AdView> got;
    bool called = false;
    ads->openView("rewarded-1", "p-0a1b", session(), [&](std::optional<AdView> v) {
      called = true;
      got = std::move(v);
    });
    answer(status, reply.dump());
    // A second answer is needed only when a clip is being downloaded. A refusal or a clip already
    // in the cache calls back on the first answer, with nothing left pending.
    if (!called && http->pendingCount() > 0)
      answer(200, "clip bytes");
    EXPECT_TRUE(called);
    return got;
  }
};

TEST_F(HouseAds, ABannerIsReadyOnceItsPictureIsHereAndAnInterstitialIsSpentByShowing) {
  EXPECT_FALSE(ads->isReady("banner-1"));
  ads->load("banner-1", AdFormat::Banner);
  ads->load("banner-1", AdFormat::Banner);  // loading already: no second request
  ASSERT_EQ(http->requests().size(), 1u);
  EXPECT_EQ(last().url, std::string(kBase) + "fill?placement=banner-1&game=game-7");

  // This answer leads to a second request for the picture, and the placement is not ready in
  // between.
  answer(200, R"({"result":"success","kind":"banner","creative":"https://ads.test/ads/c/b.png"})");
  EXPECT_EQ(last().url, "https://ads.test/ads/c/b.png");
  EXPECT_FALSE(ads->isReady("banner-1")) << "not before its picture is here";
  answer(200, pngOf(72, 9));
  EXPECT_TRUE(ads->isReady("banner-1"));
  ASSERT_TRUE(ads->picture("banner-1"));
  EXPECT_EQ(ads->picture("banner-1")->width, 72);
  EXPECT_EQ(readyHeard, std::vector<std::string>{"banner-1"});
  // spend acts on interstitials only, so the banner keeps its picture.
  ads->spend("banner-1");
  EXPECT_TRUE(ads->isReady("banner-1")) << "a banner stays";

  ads->load("full-1", AdFormat::Interstitial);
  answer(200, R"({"result":"success","kind":"interstitial","creative":"https://ads.test/f.png"})");
  answer(200, pngOf(32, 18));
  ASSERT_TRUE(ads->isReady("full-1"));
  ads->spend("full-1");
  EXPECT_FALSE(ads->isReady("full-1"));
  EXPECT_FALSE(ads->picture("full-1"));
  // Spending put the placement back to idle; while it was ready this load would have sent nothing.
  ads->load("full-1", AdFormat::Interstitial);
  EXPECT_EQ(http->pendingCount(), 1u) << "loaded anew";
}

TEST_F(HouseAds, AFailedOrHostileFillLeavesThePlacementNotReadyToBeLoadedAgain) {
  struct Case {
    const char* name;
    int status;
    std::string fill;
    // None means that the creative must not be requested at all; empty text stands for a request
    // answered with 404.
    std::optional<std::string> picture;  // the creative's answer, when fetched
  };
  const std::string good = R"({"result":"success","creative":"https://ads.test/b.png"})";
  // The base URL is https here, which is why the plain http creative is refused. The last picture
  // is a well-formed PNG and fails for its size alone.
  const Case cases[] = {
      {"no fill", 404, R"({"result":"fail","reason":"no fill"})", std::nullopt},
      {"not JSON", 200, "<html>", std::nullopt},
      {"result of the wrong type", 200, R"({"result":7,"creative":"https://ads.test/b.png"})",
       std::nullopt},
      {"plain-text creative", 200, R"({"result":"success","creative":"http://ads.test/b.png"})",
       std::nullopt},
      {"file creative", 200, R"({"result":"success","creative":"file:///etc/passwd"})",
       std::nullopt},
      {"creative missing", 200, good, std::string("")},
      {"creative not a picture", 200, good, std::string("GIF89a not really")},
      {"creative too large a picture", 200, good, pngOf(4097, 2)},
  };
  // The cases share one placement on purpose: if a failure left it loading, the next load would
  // send nothing and the request count would be wrong.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = http->requests().size();
    ads->load("banner-1", AdFormat::Banner);
    answer(c.status, c.fill);
    if (c.picture) {
      // Two more than before: the fill and its creative.
      ASSERT_EQ(http->requests().size(), before + 2);
      answer(c.picture->empty() ? 404 : 200, *c.picture);
    } else {
      EXPECT_EQ(http->requests().size(), before + 1) << "no creative fetched";
    }
    EXPECT_FALSE(ads->isReady("banner-1"));
    EXPECT_FALSE(ads->picture("banner-1"));
  }
  EXPECT_TRUE(readyHeard.empty());
  // The extra line is the one initialize wrote in SetUp.
  EXPECT_EQ(reports.size(), std::size(cases) + 1) << "each failure told, after the start";
}

TEST_F(HouseAds, NothingLoadsBeforeTheServiceStartsAndNoAnswerComesAfterItGoes) {
  HouseAdOptions options;
  options.baseUrl = kBase;
  // A second service on the same transport. The one from SetUp has sent nothing, so the request
  // counts and index 0 below belong to this one.
  auto fresh = std::make_unique<HouseAdService>(http, data, options);
  fresh->load("banner-1", AdFormat::Banner);
  EXPECT_EQ(http->requests().size(), 0u);
  fresh->initialize("game-7", true);
  fresh->load("banner-1", AdFormat::Banner);
  ASSERT_EQ(http->requests().size(), 1u);
  // Destroyed while its fill is unanswered; the destructor must cancel the request.
  fresh.reset();
  EXPECT_TRUE(http->wasCancelled(0));
}

TEST_F(HouseAds, ARewardedViewOpensForTheOpaquePlayerAndItsClipIsFetchedOncePerUrl) {
  // Makes the placement known; without an entry isReady would say false.
  ads->load("rewarded-1", AdFormat::Rewarded);
  EXPECT_TRUE(ads->isReady("rewarded-1"));
  EXPECT_EQ(http->requests().size(), 0u) << "nothing to load for a rewarded placement";

  const Json reply{{"result", "success"},
                   {"view", "9f8e7d"},
                   {"creative", "https://ads.test/ads/c/reward.webm"},
                   {"seconds", 6},
                   {"coins", 100}};
  std::optional<AdView> view;
  ads->openView("rewarded-1", "p-0a1b", session(),
                [&](std::optional<AdView> v) { view = std::move(v); });
  EXPECT_FALSE(ads->isReady("rewarded-1")) << "one view at a time";
  // The only request so far, looked at before it is answered. The session headers must travel with
  // it, next to a body that names the player by the opaque id.
  const auto& request = http->requests().front();
  EXPECT_EQ(request.method, HttpMethod::Post);
  EXPECT_EQ(request.url, std::string(kBase) + "views");
  EXPECT_EQ(Json::parse(request.body),
            (Json{{"placement", "rewarded-1"}, {"player", "p-0a1b"}, {"game", "game-7"}}));
  EXPECT_NE(std::find(request.headers.begin(), request.headers.end(),
                      std::pair<std::string, std::string>{"Authorization", kSession}),
            request.headers.end());
  // The view is accepted, but the callback waits for the clip, so view is still empty after this
  // answer.
  answer(200, reply.dump());
  EXPECT_FALSE(view) << "not before the clip is here";
  answer(200, "clip bytes");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->id, "9f8e7d");
  EXPECT_EQ(view->seconds, 6);
  ASSERT_TRUE(std::filesystem::exists(view->clip));
  // readText takes a path inside the data folder, hence the step back from the full path the view
  // carries.
  EXPECT_EQ(data->readText(std::filesystem::relative(view->clip, data->root()).string()),
            "clip bytes");

  // The next view of the same clip plays the file already here.
  ads->endView(*view, AdViewEnd::Skipped, session(), [](AdReward) {});
  answer(200, R"({"result":"success","paid":0})");
  const auto before = http->requests().size();
  auto again = open(Json{
      {"result", "success"}, {"view", "aa11"}, {"creative", "https://ads.test/ads/c/reward.webm"}});
  ASSERT_TRUE(again);
  // One more request, the post to "views": the URL gives the same cache name, so the clip is not
  // fetched again. This reply has no "seconds" either, which does not stop the view.
  EXPECT_EQ(http->requests().size(), before + 1);
  EXPECT_EQ(again->clip, view->clip);
}

TEST_F(HouseAds, AViewTheServerRefusesOrNamesOddlyIsNoVideo) {
  struct Case {
    const char* name;
    int status;
    Json reply;
  };
  // The path-like id fails on its dots and slashes, the number 12 reads as empty text, and ftp is
  // not an allowed scheme. The refusals by status fail because their result is not "success".
  const Case cases[] = {
      {"no fill", 404, {{"result", "fail"}, {"reason", "no fill"}}},
      {"signed out", 401, {{"result", "fail"}}},
      {"a view id that walks the path",
       200,
       {{"result", "success"}, {"view", "../../accounts"}, {"creative", "https://a.test/r.webm"}}},
      {"a view id of the wrong type",
       200,
       {{"result", "success"}, {"view", 12}, {"creative", "https://a.test/r.webm"}}},
      {"a creative on another scheme",
       200,
       {{"result", "success"}, {"view", "ab"}, {"creative", "ftp://a.test/r.webm"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(open(c.reply, c.status));
    // Each refusal must clear the open mark, or the placement would stay blocked.
    EXPECT_TRUE(ads->isReady("rewarded-1")) << "free for another try";
  }
  // A clip that does not come is no video either.
  std::optional<AdView> view{AdView{}};
  ads->openView("rewarded-1", "p", session(), [&](std::optional<AdView> v) { view = v; });
  answer(200,
         Json{{"result", "success"}, {"view", "ab"}, {"creative", "https://a.test/r.webm"}}.dump());
  // Fails the clip's download after the view itself was accepted.
  answer(500, "");
  EXPECT_FALSE(view);
}

TEST_F(HouseAds, AViewsEndSaysWhatTheServerPaid) {
  struct Case {
    const char* name;
    AdViewEnd end;
    int status;
    std::string reply;
    bool paid;
    int coins;
    // Expected from the reply's "coins", the account's total: 600 after 100 were paid.
    std::optional<std::int64_t> balance;
    std::string reason;
  };
  // "100" in quotes is no integer, so nothing is paid, and as the reply gives no reason the status
  // becomes one: "HTTP 200". The empty 503 body is no JSON and ends the same way. A skip says
  // "skipped" even though its request succeeded.
  const Case cases[] = {
      {"finished and paid", AdViewEnd::Finished, 200,
       R"({"result":"success","paid":100,"coins":600})", true, 100, 600, ""},
      {"finished too soon", AdViewEnd::Finished, 409,
       R"({"result":"fail","reason":"not watched to the end","paid":0})", false, 0, std::nullopt,
       "not watched to the end"},
      {"paid before", AdViewEnd::Finished, 409,
       R"({"result":"fail","reason":"view paid","paid":0})", false, 0, std::nullopt, "view paid"},
      {"a paid amount of the wrong type", AdViewEnd::Finished, 200,
       R"({"result":"success","paid":"100"})", false, 0, std::nullopt, "HTTP 200"},
      {"server down", AdViewEnd::Finished, 503, "", false, 0, std::nullopt, "HTTP 503"},
      {"skipped", AdViewEnd::Skipped, 200, R"({"result":"success","paid":0})", false, 0,
       std::nullopt, "skipped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built by hand, with no view opened before: endView needs just the id and the placement, and
    // the clip file need not exist.
    const AdView view{"ab12", "rewarded-1", folder / "clip.webm", 6};
    // Empty until the callback runs, so the ASSERT_TRUE below catches an answer that was never
    // passed on.
    std::optional<AdReward> reward;
    ads->endView(view, c.end, session(), [&](AdReward r) { reward = r; });
    // Checked before the answer, while the request is the latest one.
    EXPECT_EQ(last().url, std::string(kBase) + "views/ab12/" +
                              (c.end == AdViewEnd::Finished ? "complete" : "skip"));
    answer(c.status, c.reply);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->paid, c.paid);
    EXPECT_EQ(reward->coins, c.coins);
    EXPECT_EQ(reward->balance, c.balance);
    EXPECT_EQ(reward->reason, c.reason);
  }
}

}  // namespace
}  // namespace engine

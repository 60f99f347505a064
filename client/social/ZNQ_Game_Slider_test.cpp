// The posters' slider in the ticket page's maker banner, on the production scenes: the server's
// posters in turn through the picture cache, and the maker's page from a tap.
#include "client/social/ZNQ_Game_Slider.h"

#include <gtest/gtest.h>

#include "client/session/ClientContext.h"
#include "engine/media/PictureEncoder.h"
#include "tests/look/PanelScript.h"

namespace lottamo {
namespace {

constexpr const char* kSlider = "MainCanvas/TicketPage/MakerBanner";
constexpr const char* kPoster = "MainCanvas/TicketPage/MakerBanner/Poster";

// A plain picture, 30 high, whose width tells the posters apart in the checks below.
std::string png(int width) {
  engine::Picture picture{width, 30, std::vector<std::uint8_t>(width * 30 * 4, 90)};
  auto bytes = engine::encodePng(picture);
  return {bytes.begin(), bytes.end()};
}

struct Slider : looktest::PanelScript {
  Slider() : PanelScript({1280, 720}) { inLobby(); }
  ZNQ_Game_Slider& slider() { return component<ZNQ_Game_Slider>(kSlider); }
  // The width of the poster shown, or 0 for none; answers a poster's download first.
  int shownWidth() {
    // Answers each poster request once, leaving out cancelled ones. The set remembers the indexes
    // because answered requests stay in the list; its insert comes last in the condition, so an
    // index is recorded only when it is about to be answered. The last digit of the address sets
    // the width: p2 gives 100 + 10 * 2 = 120.
    for (std::size_t i = 0; i < http().requests().size(); ++i) {
      const auto& url = http().requests()[i].url;
      if (url.find("/posters/p") != std::string::npos && http().pendingCount() > 0 &&
          !http().wasCancelled(i) && answeredPosters.insert(i).second)
        http().respondTo(i,
                         engine::HttpResponse::withStatus(200, png(100 + 10 * (url.back() - '0'))));
    }
    // Lets the answer reach the image before its width is read.
    advance(0.1);
    auto& picture = slider().slider_Canvas_renderer->picture;
    return picture ? picture->width : 0;
  }
  std::set<std::size_t> answeredPosters;
};

// The addresses end in p0, p1 and so on. shownWidth() reads a single digit, so more than ten
// posters would no longer have distinct widths.
Json posters(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i)
    list.push_back("https://bingo.test/ads/creatives/posters/p" + std::to_string(i));
  return {{"data", list}};
}

TEST(PosterSlider, ShowsThePostersInTurnAndStartsAgainWhenTheListShrinks) {
  Slider s;
  // The ticks are called by hand, so the order of the posters is checked apart from the timer.
  s.slider().genrandomGamePoster();
  EXPECT_EQ(s.shownWidth(), 0) << "no posters yet";
  EXPECT_EQ(s.slider().posterIndex, 0);

  s.deliver("InGameAds", posters(3));
  std::vector<int> shown;
  for (int call = 0; call < 5; ++call) {
    s.slider().genrandomGamePoster();
    shown.push_back(s.shownWidth());
  }
  EXPECT_EQ(shown, (std::vector<int>{100, 110, 120, 100, 110}));
  // Five ticks over three posters showed p0, p1, p2, p0, p1, which leaves index 2 as the next.
  EXPECT_EQ(s.slider().posterIndex, 2);

  s.deliver("InGameAds", posters(1));
  // Index 2 is past a list of one, so it goes to 0, p0 is shown, and the step to 1 wraps to 0
  // again.
  s.slider().genrandomGamePoster();
  EXPECT_EQ(s.shownWidth(), 100) << "an index past the list starts again at the first poster";
  EXPECT_EQ(s.slider().posterIndex, 0);
}

TEST(PosterSlider, TurnsWhileTheTicketPageShowsAndATapOpensTheMakersPage) {
  Slider s;
  s.deliver("InGameAds", posters(2));
  EXPECT_FALSE(s.slider().IsInvoking("genrandomGamePoster")) << "not while nobody sees it";
  s.openTicketPage();
  EXPECT_TRUE(s.slider().IsInvoking("genrandomGamePoster"));
  EXPECT_GT(s.shownWidth(), 0);
  ASSERT_TRUE(s.shown(kPoster)) << "the frame shows once a poster is there";
  const int first = s.shownWidth();
  // One full period brings the next tick, and with two posters the picture has to change.
  s.advance(ZNQ_Game_Slider::kEvery);
  EXPECT_NE(s.shownWidth(), first);

  s.fingerTap(kPoster);
  EXPECT_EQ(s.browser().opened, std::vector<std::string>{s.context().settings.developer_page_url});
  s.network().set(engine::Reachability::none);
  s.fingerTap(kPoster);
  EXPECT_EQ(s.browser().opened.size(), 1u) << "not without a network";
  // Without this, a tap that never reached the poster could pass for one refused for lack of a
  // network.
  EXPECT_TRUE(s.missedTaps().empty());
}

}  // namespace
}  // namespace lottamo

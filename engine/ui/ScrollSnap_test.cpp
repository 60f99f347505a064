/*
 * Drives a horizontal pager through whole world ticks and checks where it comes to rest. Each test
 * builds its own pager, moves it by a page request or by setting the scroll position under a touch
 * count, lets time run, and then compares the position in pages with what it expects.
 */
#include "engine/ui/ScrollSnap.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {
namespace {

// A pager of four pages; frames of 1/60 s.
struct Pager {
  World world;
  ScrollRect* view = nullptr;
  ScrollSnap* snap = nullptr;
  GameObject* content = nullptr;

  Pager() {
    auto& o = world.createObject("Toppers");
    view = &o.addComponent<ScrollRect>();
    view->horizontal = true;
    view->vertical = false;
    content = &o.addChild("Pages");
    for (auto name : {"Yesterday", "Today", "Week", "AllTime"})
      content->addChild(name);
    view->content = content;
    snap = &o.addComponent<ScrollSnap>();
    snap->scroll = view;
    world.tick(1.0 / 60);
  }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60)
      world.tick(1.0 / 60);
  }
  // Four pages make three steps, so the normalised 0 to 1 is stretched to 0 to 3: 1/3 is page 1
  // and 1 is page 3.
  float pages() const { return view->horizontalNormalizedPosition() * 3; }
};

TEST(ScrollSnap, GlidesToTheAskedPageAndTellsItAtOnce) {
  Pager p;
  p.snap->goToScreen(2);
  EXPECT_EQ(p.snap->pageIndex(), 2);
  p.run(p.snap->glideSeconds / 2);
  EXPECT_GT(p.pages(), 0.5f);
  EXPECT_LT(p.pages(), 2.0f);
  p.run(p.snap->glideSeconds);
  EXPECT_FLOAT_EQ(p.pages(), 2.0f);
  EXPECT_FALSE(p.snap->gliding());
  // There is no page 9; the request ends on the last page, index 3.
  p.snap->goToScreen(9);
  p.run(1);
  EXPECT_EQ(p.snap->pageIndex(), 3);
  EXPECT_FLOAT_EQ(p.pages(), 3.0f);
}

TEST(ScrollSnap, LetGoItSettlesOnTheNextPageOncePushedPastALittleElseBack) {
  // From page 1 a push of 0.03 goes back, while one of 0.1 or more goes on in its direction. A
  // long push to 2.7 settles on 3, not on the neighbour of the page it left.
  struct Case {
    int from;
    float pushedTo;  // in pages
    int settles;
  } cases[] = {
      {1, 1.3f, 2}, {1, 1.03f, 1}, {1, 0.7f, 0}, {1, 0.97f, 1},
      {1, 2.7f, 3}, {0, 0.2f, 1},  {3, 2.9f, 2}, {0, 0.0f, 0},
  };
  for (auto& c : cases) {
    Pager p;
    p.snap->jumpToScreen(c.from);
    p.world.setTouchCount(1);
    p.view->setHorizontalNormalizedPosition(c.pushedTo / 3);
    p.run(0.5);
    EXPECT_FLOAT_EQ(p.pages(), c.pushedTo) << "a finger holds it";
    p.world.setTouchCount(0);
    p.run(0.5);
    EXPECT_EQ(p.snap->pageIndex(), c.settles) << c.from << " pushed to " << c.pushedTo;
    EXPECT_FLOAT_EQ(p.pages(), static_cast<float>(c.settles));
  }
}

TEST(ScrollSnap, AFingerStopsAGlideWhereItIs) {
  Pager p;
  p.snap->goToScreen(3);
  p.run(p.snap->glideSeconds / 3);
  p.world.setTouchCount(1);
  // Read before the next tick, so the glide may not move even one frame further once the finger is
  // down.
  float held = p.pages();
  p.run(0.5);
  EXPECT_FLOAT_EQ(p.pages(), held);
  EXPECT_GT(held, 0.0f);
  EXPECT_LT(held, 3.0f);
}

TEST(ScrollSnap, OnePageOrNoneStaysPut) {
  Pager p;
  for (auto& child : p.content->children())
    if (child->name() != "Today")
      child->SetActive(false);
  EXPECT_EQ(p.snap->pageCount(), 1);
  // With one active page there is nothing to snap to, so an arbitrary position has to survive the
  // ticks.
  p.view->setHorizontalNormalizedPosition(0.4f);
  p.run(0.5);
  EXPECT_FLOAT_EQ(p.view->horizontalNormalizedPosition(), 0.4f);
}

}  // namespace
}  // namespace engine

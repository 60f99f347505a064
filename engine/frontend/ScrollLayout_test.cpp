/*
 * Checks placement, dragging and hit testing on a list whose content is 300 units taller than its
 * viewport. The position tests set or drag the scroll position and read the content's world rect
 * back. The last test leaves the placing to a headless front end's own loop.
 */
#include "engine/frontend/ScrollLayout.h"

#include <gtest/gtest.h>

#include "engine/frontend/HeadlessFrontend.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr Vec2 kCanvas{400, 400};

struct List {
  World world;
  GameObject* view;
  GameObject* content;
  ScrollRect* scroll;

  // A 100x100 viewport at (50, 50) over a 100x400 column.
  List() {
    view = &world.createObject("List");
    auto& vr = view->addComponent<RectTransform>();
    vr.anchorMin = vr.anchorMax = vr.pivot = {0, 0};
    vr.anchoredPosition = {50, 50};
    vr.sizeDelta = {100, 100};
    scroll = &view->addComponent<ScrollRect>();
    content = &view->addChild("Content");
    auto& cr = content->addComponent<RectTransform>();
    // Anchored across the full width with a zero width delta, the content is as wide as the
    // viewport, 100; only its height is its own.
    cr.anchorMin = {0, 0};
    cr.anchorMax = {1, 0};
    cr.pivot = {0.5f, 0};
    cr.sizeDelta = {0, 400};
    scroll->content = content;
  }
  Rect contentRect() const { return worldRect(*content, kCanvas); }
};

TEST(ScrollLayout, ContentFollowsTheNormalisedPosition) {
  List list;
  struct Case {
    float vertical;
    // The expected top is 50 - (1 - vertical) * 300.
    float top;
  } cases[] = {{1.0f, 50}, {0.0f, 50 - 300}, {0.5f, 50 - 150}};
  for (auto& c : cases) {
    list.scroll->setVerticalNormalizedPosition(c.vertical);
    applyScrollPositions(list.world, kCanvas);
    EXPECT_FLOAT_EQ(list.contentRect().y, c.top) << c.vertical;
    EXPECT_FLOAT_EQ(list.contentRect().x, 50);
  }
}

TEST(ScrollLayout, DraggingUpRevealsTheLowerPartAndStopsAtTheEnd) {
  List list;
  applyScrollPositions(list.world, kCanvas);
  // 150 of the 300 spare units is half the way, so the position goes from 1 to 0.5.
  dragScrollView(*list.scroll, {0, -150}, kCanvas);
  EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 0.5f);
  EXPECT_FLOAT_EQ(list.contentRect().y, 50 - 150);
  dragScrollView(*list.scroll, {0, -1000}, kCanvas);
  // Far past the end, the content's bottom stops at the viewport's bottom, 50 + 100.
  EXPECT_FLOAT_EQ(list.contentRect().y + list.contentRect().height, 150);
}

TEST(ScrollLayout, ContentThatFitsRestsAtTheTop) {
  List list;
  list.content->getComponent<RectTransform>()->sizeDelta = {0, 60};
  // Starts 30 units off, so the check holds only if placement moves it back.
  list.content->getComponent<RectTransform>()->anchoredPosition = {0, 30};
  list.scroll->setVerticalNormalizedPosition(0.0f);
  applyScrollPositions(list.world, kCanvas);
  EXPECT_FLOAT_EQ(list.contentRect().y, 50);
}

TEST(ScrollLayout, AViewIsFoundOnlyWhereItIsVisible) {
  List list;
  EXPECT_EQ(scrollViewAt(list.world, {100, 100}, kCanvas), list.scroll);
  // Inside the content, which reaches down to 450, but below the viewport, which ends at 150.
  EXPECT_EQ(scrollViewAt(list.world, {100, 200}, kCanvas), nullptr);
  auto& inner = list.content->addChild("Inner");
  auto& ir = inner.addComponent<RectTransform>();
  ir.stretch();
  auto& innerScroll = inner.addComponent<ScrollRect>();
  EXPECT_EQ(scrollViewAt(list.world, {100, 100}, kCanvas), &innerScroll);
  // The inner view reaches below the outer one, which clips it there.
  EXPECT_EQ(scrollViewAt(list.world, {100, 300}, kCanvas), nullptr);
  list.view->SetActive(false);
  EXPECT_EQ(scrollViewAt(list.world, {100, 100}, kCanvas), nullptr);
}

TEST(ScrollLayout, TheHeadlessFrontEndPlacesScrollViewsEachFrame) {
  List list;
  list.scroll->setVerticalNormalizedPosition(0.0f);
  HeadlessFrontend front(list.world, {400, 400});
  int frames = 0;
  // True after the first frame and false after the second, which ends run().
  front.addAfterFrame([&] { return ++frames < 2; });
  list.world.setTargetFrameRate(1000);
  front.run();
  EXPECT_FLOAT_EQ(list.contentRect().y, 50 - 300);
}

}  // namespace
}  // namespace engine

/*
 * Checks ListLayout by the rectangles that worldRect reports. The List fixture builds a small
 * view, a content object stretched over it that carries the layout, and an entry prefab to
 * instantiate under the content. A test adds entries, then ticks the world or calls arrange()
 * itself, and only then reads positions. The last test needs no list: it covers a Prefab without a
 * template.
 */
#include "engine/ui/ListLayout.h"

#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr Vec2 kCanvas{400, 400};

struct List {
  World world;
  GameObject* view;
  GameObject* content;
  ListLayout* layout;
  Prefab entry{"Entry", [](GameObject& o) {
                 auto& r = o.addComponent<RectTransform>();
                 r.anchorMin = {0, 0.5f};
                 r.anchorMax = {1, 0.5f};
                 // The anchors span the view's width, so -20 gives 200 - 20 = 180 across; they
                 // meet vertically, so 50 is the height itself.
                 r.sizeDelta = {-20, 50};
               }};

  explicit List(ListLayout::Axis axis = ListLayout::Axis::Vertical) {
    view = &world.createObject("View");
    auto& vr = view->addComponent<RectTransform>();
    // Puts the view's corner at the canvas origin, so the positions tests read are also positions
    // within the list.
    vr.anchorMin = vr.anchorMax = vr.pivot = {0, 0};
    vr.sizeDelta = {200, 120};
    content = &world.instantiate("Content", view, [&](GameObject& o) {
      o.addComponent<RectTransform>().stretch();
      layout = &o.addComponent<ListLayout>();
      layout->axis = axis;
      layout->spacing = 10;
      layout->padding = 5;
    });
  }
  Rect rectOf(GameObject& o) { return worldRect(o, kCanvas); }
};

TEST(ListLayout, StacksActiveEntriesInOrderAndGrowsToHoldThem) {
  List l;
  auto& a = l.entry.instantiate(l.world, *l.content);
  auto& b = l.entry.instantiate(l.world, *l.content);
  auto& c = l.entry.instantiate(l.world, *l.content);
  EXPECT_EQ(a.name(), "Entry");
  b.SetActive(false);
  l.world.tick(0.1);
  EXPECT_EQ(l.rectOf(a).y, 5);
  // The inactive entry leaves neither a place nor a gap: 5 + 50 + 10 = 65.
  EXPECT_EQ(l.rectOf(c).y, 65);
  EXPECT_EQ(l.rectOf(c).height, 50);
  EXPECT_EQ(l.rectOf(a).width, 180);  // its own placement across stays
  EXPECT_EQ(l.rectOf(*l.content).height, 5 + 50 + 10 + 50 + 5);
  b.SetActive(true);
  // Calls arrange() directly, since no tick follows the change.
  EXPECT_FLOAT_EQ(l.layout->arrange(), 5 + 3 * 50 + 2 * 10 + 5);
  EXPECT_EQ(l.rectOf(c).y, 125);
}

TEST(ListLayout, AnEmptyListIsJustItsPadding) {
  List l;
  l.world.tick(0.1);
  // With no entry there is no spacing to take back: 2 * 5 = 10.
  EXPECT_EQ(l.rectOf(*l.content).height, 10);
}

TEST(ListLayout, AcrossIsTheSameSideways) {
  List l(ListLayout::Axis::Horizontal);
  for (int i = 0; i < 2; ++i) {
    auto& e = l.entry.instantiate(l.world, *l.content);
    auto& r = *e.getComponent<RectTransform>();
    // Spans the view's height, so the entry stays 120 high; arrange() sets the x anchors to 0.
    r.anchorMin = {0.5f, 0};
    r.anchorMax = {0.5f, 1};
    r.sizeDelta = {70, 0};
  }
  l.layout->arrange();
  EXPECT_EQ(l.rectOf(*l.content->children()[1]).x, 5 + 70 + 10);
  EXPECT_EQ(l.rectOf(*l.content).width, 5 + 70 + 10 + 70 + 5);
  EXPECT_EQ(l.rectOf(*l.content->children()[1]).height, 120);
}

TEST(Prefab, AnUnsetTemplateIsAnErrorNotAnEmptyCopy) {
  World world;
  Prefab none;
  EXPECT_FALSE(none);
  EXPECT_THROW(none.instantiate(world, world.sceneRoot()), std::logic_error);
}

}  // namespace
}  // namespace engine

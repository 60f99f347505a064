/*
 * Checks that pushed events reach their handlers in order, and only through dispatch(). Handlers
 * write to locals on the dispatching thread, so the tests read them without a lock even where
 * another thread pushes.
 */
#include "engine/net/live/LiveEventDispatcher.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

TEST(LiveEventDispatcherTest, DispatchesInArrivalOrderOnlyOnDispatch) {
  LiveEventDispatcher dispatcher;
  std::vector<std::string> seen;
  dispatcher.on("a", [&](const JsonView& p) { seen.push_back("a" + p.dump()); });
  dispatcher.on("b", [&](const JsonView& p) { seen.push_back("b" + p.dump()); });
  dispatcher.on("a", [&](const JsonView&) { seen.push_back("a2"); });

  dispatcher.push(LiveEvent::of("a", 1));
  // No handler has this name, so the event leaves nothing in seen but still counts among the 4
  // taken.
  dispatcher.push(LiveEvent::of("unknown", 2));
  dispatcher.push(LiveEvent::of("b", nullptr));
  dispatcher.push(LiveEvent::of("a", 3));
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(dispatcher.dispatch(), 4u);
  // All handlers of one event run, in the order they subscribed, before the next event starts: a1
  // and a2 come before bnull.
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "bnull", "a3", "a2"}));
  EXPECT_EQ(dispatcher.dispatch(), 0u);
}

TEST(LiveEventDispatcherTest, EventsPushedDuringDispatchWaitForTheNextOne) {
  LiveEventDispatcher dispatcher;
  int count = 0;
  // The null handler subscribed inside joins the list being walked; dispatch() rereads the list's
  // size and skips empty entries.
  dispatcher.on("tick", [&](const JsonView&) {
    ++count;
    // The running batch was already swapped out, so this event lands in pending_ and raises count
    // only at the next outer dispatch().
    dispatcher.push(LiveEvent::of("tick", nullptr));
    // A handler pumping again must not re-enter the running batch.
    EXPECT_EQ(dispatcher.dispatch(), 0u);
    // Nor may subscribing from inside a handler break the one running.
    dispatcher.on("tick", nullptr);
  });
  dispatcher.push(LiveEvent::of("tick", nullptr));
  dispatcher.dispatch();
  EXPECT_EQ(count, 1);
  dispatcher.dispatch();
  EXPECT_EQ(count, 2);
}

TEST(LiveEventDispatcherTest, PushFromAnotherThreadKeepsOrder) {
  LiveEventDispatcher dispatcher;
  std::vector<int> seen;
  dispatcher.on("n", [&](const JsonView& p) { seen.push_back(p.get<int>()); });
  constexpr int kCount = 10000;
  std::thread producer([&] {
    for (int i = 0; i < kCount; ++i)
      dispatcher.push(LiveEvent::of("n", i));
  });
  // The deadline ends the loop if events go missing, so the test fails instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (seen.size() < kCount && std::chrono::steady_clock::now() < deadline) {
    dispatcher.dispatch();
  }
  // Joined before the ASSERTs, because they can return early and destroying a joinable thread
  // terminates the program.
  producer.join();
  dispatcher.dispatch();
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i)
    ASSERT_EQ(seen[i], i);
}

TEST(LiveEventDispatcherTest, ClearDropsUndispatchedEvents) {
  LiveEventDispatcher dispatcher;
  int count = 0;
  dispatcher.on("x", [&](const JsonView&) { ++count; });
  dispatcher.push(LiveEvent::of("x", 1));
  dispatcher.clear();
  EXPECT_EQ(dispatcher.dispatch(), 0u);
  // The handler is still subscribed, so a zero count shows that the event itself was dropped.
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace engine

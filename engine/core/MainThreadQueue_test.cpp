/*
 * Checks the queue's order, its hand-off to the ticking thread and its behaviour under concurrent
 * posting. One case goes through World::tick; the others drain a bare queue.
 */
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

TEST(MainThreadQueue, JobsFromOtherThreadsRunInOrderOnTheNextFrame) {
  World world;
  std::vector<int> seen;
  std::thread::id mainId = std::this_thread::get_id();
  bool allOnMain = true;
  std::thread producer([&] {
    for (int i = 0; i < 1000; ++i)
      world.mainThread().post([&, i] {
        seen.push_back(i);
        allOnMain = allOnMain && std::this_thread::get_id() == mainId;
      });
  });
  // Joining first means all 1000 jobs are queued before the tick, so one frame must run them all,
  // and the plain vector is never shared between running threads.
  producer.join();
  EXPECT_TRUE(seen.empty());
  world.tick(0.016);
  ASSERT_EQ(seen.size(), 1000u);
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(seen[i], i);
  EXPECT_TRUE(allOnMain);
}

TEST(MainThreadQueue, JobPostedByAJobWaitsForTheNextFrame) {
  MainThreadQueue queue;
  int runs = 0;
  queue.post([&] {
    ++runs;
    queue.post([&] { ++runs; });
  });
  EXPECT_EQ(queue.runPending(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue.runPending(), 1u);
  EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, ConcurrentProducersLoseNothing) {
  MainThreadQueue queue;
  std::atomic<int> total{0};
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t)
    producers.emplace_back([&] {
      for (int i = 0; i < 5000; ++i)
        queue.post([&] { ++total; });
    });
  std::size_t ran = 0;
  // Bounds the loop, so a lost job fails the count below instead of hanging the test.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ran < 20000 && std::chrono::steady_clock::now() < deadline)
    ran += queue.runPending();  // drains while producers still post
  for (auto& p : producers)
    p.join();
  // Nobody can post after the joins, so this drain completes the 4 x 5000 = 20000 jobs.
  ran += queue.runPending();
  EXPECT_EQ(ran, 20000u);
  EXPECT_EQ(total.load(), 20000);
}

}  // namespace
}  // namespace engine

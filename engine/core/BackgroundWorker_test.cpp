/*
 * Checks when the worker's thread starts, which thread jobs and replies run on and in what order,
 * and what becomes of a reply once the worker is gone. The test thread plays the main thread:
 * replies run only when it calls runPending, mostly through pump. Values that a job writes on the
 * worker thread are atomic, while those written by replies need not be.
 */
#include "engine/core/BackgroundWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Runs the main-thread queue until `done` or a watchdog of five seconds.
template <typename Done>
bool pump(MainThreadQueue& queue, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    queue.runPending();
    std::this_thread::yield();
  }
  return true;
}

// Linux lists one entry per thread in this folder.
std::size_t threadsOfThisProcess() {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                    std::filesystem::directory_iterator()));
}

TEST(BackgroundWorker, ItsThreadStartsWithTheFirstJob) {
  MainThreadQueue queue;
  const auto before = threadsOfThisProcess();
  BackgroundWorker worker(queue);
  EXPECT_EQ(threadsOfThisProcess(), before);
  std::atomic<bool> ran{false};
  worker.post([&]() -> BackgroundWorker::Reply {
    ran = true;
    return {};
  });
  EXPECT_TRUE(pump(queue, [&] { return ran.load(); }));
  // The thread stays after its job, waiting for the next one, so the count is still one higher.
  EXPECT_EQ(threadsOfThisProcess(), before + 1);
}

TEST(BackgroundWorker, JobsRunOffTheMainThreadInOrderAndReplyOnIt) {
  MainThreadQueue queue;
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> replies;
  std::atomic<bool> offMain{true};
  {
    BackgroundWorker worker(queue);
    for (int i = 0; i < 5; ++i)
      worker.post([&, i]() -> BackgroundWorker::Reply {
        if (std::this_thread::get_id() == mainThread)
          offMain = false;
        if (i == 2)
          return {};  // a job with nothing to tell
        // Copies i, since the reply runs after the job that made it may be gone.
        return [&, i] {
          EXPECT_EQ(std::this_thread::get_id(), mainThread);
          replies.push_back(i);
        };
      });
    // Five jobs give four replies because job 2 returns none.
    ASSERT_TRUE(pump(queue, [&] { return replies.size() == 4; }));
  }
  EXPECT_TRUE(offMain);
  EXPECT_EQ(replies, (std::vector<int>{0, 1, 3, 4}));
}

TEST(BackgroundWorker, AReplyAfterTheWorkerWentIsNotRun) {
  MainThreadQueue queue;
  bool ran = false;
  std::atomic<bool> jobDone{false};
  {
    BackgroundWorker worker(queue);
    worker.post([&]() -> BackgroundWorker::Reply {
      jobDone = true;
      return [&] { ran = true; };
    });
    // Without this wait the destructor could drop the job while still queued, and no reply would
    // ever be made. The queue is not run until the worker has gone, so the reply meets a cleared
    // flag.
    while (!jobDone)
      std::this_thread::yield();
  }
  queue.runPending();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine

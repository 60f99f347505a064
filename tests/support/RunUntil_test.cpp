/*
 * Checks the frame pump with real queues: a job posted by another thread, a deadline that passes,
 * and jobs that post further jobs.
 */
#include "tests/support/RunUntil.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace testsupport {
namespace {

TEST(RunUntil, RunsFramesUntilAJobFromAnotherThreadHasRun) {
  engine::MainThreadQueue queue;
  // A plain bool is enough, because the worker just posts the job and runUntil runs it on this
  // thread.
  bool ran = false;
  std::thread worker([&] { queue.post([&] { ran = true; }); });
  EXPECT_TRUE(runUntil(
      queue, [&] { return ran; }, std::chrono::seconds(10), "the worker's job"));
  worker.join();
}

TEST(RunUntil, FailsTheTestAtTheDeadline) {
  engine::MainThreadQueue queue;
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(runUntil(
                              queue, [] { return false; }, std::chrono::milliseconds(20), "never")),
                          "waiting for never");
}

TEST(RunFrames, RunsJobsPostedByJobsInLaterFrames) {
  engine::MainThreadQueue queue;
  int depth = 0;
  // The outer job runs in the first frame and posts the inner one, which has to wait for the
  // second.
  queue.post([&] { queue.post([&] { ++depth; }); });
  EXPECT_EQ(runFrames(queue, 1), 1u);
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(runFrames(queue, 1), 1u);
  EXPECT_EQ(depth, 1);
}

}  // namespace
}  // namespace testsupport

/*
 * Drives the scheduler through a World, ticking it with chosen frame lengths and checking what
 * ran. The invoke cases cover delay, cadence, cancelling and the owner's lifetime; the task cases
 * cover waits, nesting, errors, stopping and late results. Many expected values follow from one
 * rule: a call or wait filed in a frame can run in the next one at the earliest.
 */
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Records the game time of each call, so a test can check both how often and when it ran.
struct Counter : Component {
  Counter() {
    registerMethod("tick", [this] { times.push_back(world().time()); });
    registerMethod("stopTicking", [this] { CancelInvoke("tick"); });
  }
  std::vector<double> times;
};

// Advances `frames` frames of `dt` seconds each.
void run(World& world, int frames, double dt) {
  for (int i = 0; i < frames; ++i)
    world.tick(dt);
}

TEST(Invoke, DelayedCallRunsOnceAfterItsDelayNeverInTheCallingFrame) {
  World world;
  auto& c = world.createObject("A").addComponent<Counter>();
  c.Invoke("tick", 0);
  EXPECT_TRUE(c.IsInvoking("tick"));
  EXPECT_TRUE(c.times.empty());
  world.tick(0.1);
  EXPECT_EQ(c.times.size(), 1u);
  // Filed at 0.1, so it is due at 0.35: the frames at 0.2 and 0.3 pass it by and the one at 0.4
  // runs it.
  c.Invoke("tick", 0.25);
  run(world, 2, 0.1);
  EXPECT_EQ(c.times.size(), 1u);
  world.tick(0.1);
  EXPECT_EQ(c.times.size(), 2u);
  EXPECT_FALSE(c.IsInvoking("tick"));
  EXPECT_FALSE(c.callMethod("no such method"));
}

TEST(Invoke, RepeatingCallKeepsItsCadenceUntilCancelled) {
  World world;
  auto& c = world.createObject("A").addComponent<Counter>();
  c.InvokeRepeating("tick", 2, 2);
  run(world, 70, 0.1);  // 7 s: calls at 2, 4, 6
  ASSERT_EQ(c.times.size(), 3u);
  // A call lands on the first frame at or past its due time, and rounding in the summed steps can
  // push that one frame on, so the tolerance is just over one frame.
  EXPECT_NEAR(c.times[0], 2.0, 0.11);
  EXPECT_NEAR(c.times[2], 6.0, 0.11);
  c.CancelInvoke("tick");
  EXPECT_FALSE(c.IsInvoking("tick"));
  run(world, 50, 0.1);
  EXPECT_EQ(c.times.size(), 3u);
}

TEST(Invoke, ALongFrameRunsARepeatingCallOncePerFrame) {
  World world;
  auto& c = world.createObject("A").addComponent<Counter>();
  c.InvokeRepeating("tick", 1, 1);
  world.tick(10);  // the app was in the background
  EXPECT_EQ(c.times.size(), 1u);
  // The first call moved the due time from 1 to 2, which 10.01 has long passed, so the backlog is
  // worked off one call per frame.
  world.tick(0.01);
  EXPECT_EQ(c.times.size(), 2u);
}

TEST(Invoke, ACallCanCancelAnotherInTheSameFrame) {
  World world;
  auto& c = world.createObject("A").addComponent<Counter>();
  // Both calls are due at 1. This one was filed first and so has the lower sequence number; it
  // runs first and removes the other.
  c.Invoke("stopTicking", 1);
  c.InvokeRepeating("tick", 1, 1);
  world.tick(1.5);
  EXPECT_TRUE(c.times.empty());
}

TEST(Invoke, SurvivesDeactivationButNotDestruction) {
  World world;
  auto& object = world.createObject("A");
  auto& c = object.addComponent<Counter>();
  c.Invoke("tick", 1);
  // Deactivation stops tasks but leaves invokes pending, so the call due at 1 still arrives.
  object.SetActive(false);
  world.tick(1.5);
  EXPECT_EQ(c.times.size(), 1u);
  c.InvokeRepeating("tick", 1, 1);
  world.destroy(object);
  // The repeating call is due at 2.5 and this frame reaches only 1.6, so the object goes before
  // the call could fire. The next frame, at 6.6, would expose a call left behind.
  world.tick(0.1);
  world.tick(5);  // would crash or call into freed memory if the call outlived its owner
  EXPECT_EQ(world.findAny("A"), nullptr);
}

TEST(TimeScale, ZeroFreezesScaledWaitsAndCallsButNotRealtimeWaits) {
  World world;
  auto& c = world.createObject("A").addComponent<Counter>();
  std::vector<std::string> steps;
  auto task = [&]() -> Task<> {
    co_await WaitForSeconds{1};
    steps.push_back("scaled");
  };
  auto realtime = [&]() -> Task<> {
    co_await WaitForSecondsRealtime{1};
    steps.push_back("realtime");
  };
  c.Invoke("tick", 1);
  c.StartCoroutine(task());
  c.StartCoroutine(realtime());
  world.setTimeScale(0);
  // Three real seconds pass while game time stays at 0, so only the real-time wait of one second
  // ends.
  run(world, 30, 0.1);
  EXPECT_TRUE(c.times.empty());
  EXPECT_EQ(steps, std::vector<std::string>{"realtime"});
  world.setTimeScale(1);
  // Eleven frames, not ten: ten additions of 0.1 in floating point end just short of 1.
  run(world, 11, 0.1);
  EXPECT_EQ(c.times.size(), 1u);
  EXPECT_EQ(steps, (std::vector<std::string>{"realtime", "scaled"}));
}

TEST(Tasks, RunSynchronouslyToTheFirstWaitThenResumeInLaterFrames) {
  World world;
  auto& c = world.createObject("A").addComponent<Counter>();
  std::vector<std::string> steps;
  bool ready = false;
  auto flow = [&]() -> Task<> {
    steps.push_back("start");
    co_await NextFrame{};
    steps.push_back("next frame");
    co_await WaitForSeconds{0.5};
    steps.push_back("half a second");
    co_await WaitUntil{[&] { return ready; }};
    steps.push_back("ready");
  };
  c.StartCoroutine(flow());
  EXPECT_EQ(steps, std::vector<std::string>{"start"});
  world.tick(0.1);
  EXPECT_EQ(steps.size(), 2u);
  // The wait began at 0.1 and is due at 0.6; six frames reach 0.7, which leaves one spare for
  // rounding.
  run(world, 6, 0.1);
  EXPECT_EQ(steps.size(), 3u);
  // The condition is polled in each of these frames and stays false, so the task does not move on.
  run(world, 3, 0.1);
  EXPECT_EQ(steps.size(), 3u);
  ready = true;
  world.tick(0.1);
  EXPECT_EQ(steps.back(), "ready");
  EXPECT_EQ(world.scheduler().taskCount(&c), 0u);
}

TEST(Tasks, NestedTasksReturnValuesAndPassErrorsUp) {
  World world;
  auto& c = world.createObject("A").addComponent<Counter>();
  auto child = [](int n) -> Task<int> {
    co_await NextFrame{};
    if (n < 0)
      throw std::runtime_error("negative");
    co_return n * 2;
  };
  std::vector<std::string> steps;
  auto parent = [&]() -> Task<> {
    int v = co_await child(21);
    steps.push_back(std::to_string(v));
    try {
      co_await child(-1);
    } catch (const std::runtime_error& e) {
      steps.push_back(e.what());
    }
  };
  c.StartCoroutine(parent());
  // Each child waits one frame, so three frames are enough for both the result and the exception.
  run(world, 3, 0.1);
  EXPECT_EQ(steps, (std::vector<std::string>{"42", "negative"}));
}

TEST(Tasks, StoppedByDeactivationNeverResumeEvenWhenTheirResultArrives) {
  World world;
  auto& object = world.createObject("A");
  auto& c = object.addComponent<Counter>();
  // Held outside the task, so the test can still deliver a result after the task has been stopped.
  Awaitable<std::string>::Completer completer;
  bool cancelled = false;
  bool resumed = false;
  auto request = [&]() {
    Awaitable<std::string> result;
    result.onCancel([&] { cancelled = true; });
    completer = result.completer();
    return result;
  };
  auto flow = [&]() -> Task<> {
    std::string body = co_await request();
    resumed = true;
  };
  c.StartCoroutine(flow());
  world.tick(0.1);
  // Stopping the suspended task destroys its frame, and with it the awaited result, which is what
  // runs the cancel callback.
  object.SetActive(false);
  EXPECT_TRUE(cancelled);
  completer.complete("late reply");
  // Activating the object again does not bring back a stopped task; only a new StartCoroutine runs
  // the flow.
  object.SetActive(true);
  run(world, 3, 0.1);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(c.StartCoroutine(flow()) != 0, true);  // active again: tasks start
}

TEST(Tasks, AwaitedResultResumesTheTaskOnTheMainThread) {
  World world;
  auto& c = world.createObject("A").addComponent<Counter>();
  Awaitable<std::string>::Completer completer;
  std::string got;
  auto flow = [&]() -> Task<> {
    Awaitable<std::string> result;
    completer = result.completer();
    got = co_await std::move(result);
  };
  c.StartCoroutine(flow());
  // The job waits in the queue until the tick, so the result is still empty on the next line.
  world.mainThread().post([&] { completer.complete("body"); });
  EXPECT_TRUE(got.empty());
  world.tick(0.1);
  EXPECT_EQ(got, "body");
}

TEST(Tasks, ATaskThatDeactivatesItsOwnObjectStopsThere) {
  World world;
  auto& object = world.createObject("A");
  auto& c = object.addComponent<Counter>();
  std::vector<std::string> steps;
  auto flow = [&]() -> Task<> {
    co_await NextFrame{};
    // The task is being resumed here, so it is only marked as stopped. Its body runs on to the
    // next co_await, and the frame is destroyed once control is back in the scheduler.
    object.SetActive(false);
    steps.push_back("after deactivation");  // still runs: the frame ends at the next wait
    co_await NextFrame{};
    steps.push_back("never");
  };
  c.StartCoroutine(flow());
  run(world, 3, 0.1);
  EXPECT_EQ(steps, std::vector<std::string>{"after deactivation"});
  EXPECT_EQ(world.scheduler().taskCount(&c), 0u);
}

TEST(Tasks, RefusedOnInactiveObjectsAndStoppedOnDestroy) {
  World world;
  auto& object = world.createObject("A");
  auto& c = object.addComponent<Counter>();
  int steps = 0;
  auto loop = [&]() -> Task<> {
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  };
  object.SetActive(false);
  // Zero is the refusal value, since real ids start at 1.
  EXPECT_EQ(c.StartCoroutine(loop()), 0u);
  object.SetActive(true);
  c.StartCoroutine(loop());
  run(world, 2, 0.1);
  // One step at the start and one in each of two frames. A fourth would mean that the refused task
  // had run its body.
  EXPECT_EQ(steps, 3);
  world.destroy(object);
  run(world, 3, 0.1);
  EXPECT_EQ(steps, 4);  // the destroying frame still resumed it before the object went
}

}  // namespace
}  // namespace engine

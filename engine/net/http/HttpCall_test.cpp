/*
 * Checks when HttpCall runs its callback, by posting completions to a real MainThreadQueue and
 * pumping frames by hand. Nothing is delivered until runFrames, so each test can cancel the call
 * or end the transport's lifetime between posting and delivery. The `alive` pointer stands in for
 * the transport.
 */
#include "engine/net/http/HttpCall.h"

#include <gtest/gtest.h>

#include "tests/support/RunUntil.h"

namespace engine {
namespace {

using testsupport::runFrames;

// The callback captures `this`, so a fixture must stay where it was built; a copy's call would
// still write to the original.
struct Fixture {
  MainThreadQueue queue;
  int calls = 0;
  HttpResponse last;
  std::shared_ptr<HttpCall> call = std::make_shared<HttpCall>([this](HttpResponse r) {
    ++calls;
    last = std::move(r);
  });
};

TEST(HttpCall, CompletesOnceInALaterFrame) {
  Fixture f;
  auto alive = std::make_shared<const int>(0);
  HttpCall::completeLater(f.queue, f.call, alive, HttpResponse::withStatus(200, "a"));
  // Both jobs run, but the first sets finished_, so complete() returns early for the second: calls
  // stays 1 and the body stays "a".
  HttpCall::completeLater(f.queue, f.call, alive, HttpResponse::withStatus(500, "b"));
  EXPECT_EQ(f.calls, 0);
  EXPECT_TRUE(HttpHandle(f.call).pending());
  runFrames(f.queue, 1);
  EXPECT_EQ(f.calls, 1);
  EXPECT_EQ(f.last.body, "a");
  EXPECT_FALSE(HttpHandle(f.call).pending());
}

TEST(HttpCall, CancelBeforeDeliveryDropsTheResultAndRunsTheHookOnce) {
  Fixture f;
  int hooks = 0;
  f.call->setCancelHook([&] { ++hooks; });
  auto alive = std::make_shared<const int>(0);
  HttpCall::completeLater(f.queue, f.call, alive, HttpResponse::withStatus(200));
  HttpHandle handle(f.call);
  handle.cancel();
  handle.cancel();
  runFrames(f.queue, 2);
  EXPECT_EQ(f.calls, 0);
  EXPECT_EQ(hooks, 1);
  EXPECT_FALSE(handle.pending());
}

TEST(HttpCall, CancelAfterCompletionAndOnAnEmptyHandleIsHarmless) {
  Fixture f;
  int hooks = 0;
  f.call->setCancelHook([&] { ++hooks; });
  auto alive = std::make_shared<const int>(0);
  HttpCall::completeLater(f.queue, f.call, alive, HttpResponse{});
  runFrames(f.queue, 1);
  HttpHandle(f.call).cancel();
  HttpHandle().cancel();
  EXPECT_EQ(f.calls, 1);
  // complete() cleared the hook, so the later cancel() finds none to run.
  EXPECT_EQ(hooks, 0);
}

TEST(HttpCall, ResultQueuedBeforeTheTransportDiedIsDropped) {
  Fixture f;
  auto alive = std::make_shared<const int>(0);
  HttpCall::completeLater(f.queue, f.call, alive, HttpResponse::withStatus(200));
  // The queued job holds only a weak_ptr, so this reset expires it.
  alive.reset();
  runFrames(f.queue, 1);
  EXPECT_EQ(f.calls, 0);
}

}  // namespace
}  // namespace engine

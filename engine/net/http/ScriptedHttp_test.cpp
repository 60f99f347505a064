/*
 * Drives ScriptedHttp by hand and checks which bodies reached the callbacks, and in what order. A
 * test sends through get(), answers through http, then pumps queue with runFrames, since no
 * callback has run before that.
 */
#include "engine/net/http/ScriptedHttp.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "tests/support/RunUntil.h"

namespace engine {
namespace {

using testsupport::runFrames;

// http is declared after queue because it is built from it and must be destroyed before it; the
// optional lets a test end the transport while the queue lives on.
struct ScriptedFixture : ::testing::Test {
  MainThreadQueue queue;
  std::optional<ScriptedHttp> http{std::in_place, queue};
  std::vector<std::string> bodies;

  HttpHandle get(const std::string& url) {
    return http->send(HttpRequest::get(url), [this](HttpResponse r) { bodies.push_back(r.body); });
  }
};

TEST_F(ScriptedFixture, RecordsInOrderAndAnswersTheOldestPendingInALaterFrame) {
  get("https://h/a");
  get("https://h/b");
  ASSERT_EQ(http->requests().size(), 2u);
  EXPECT_EQ(http->nextPending().url, "https://h/a");
  http->respond(HttpResponse::withStatus(200, "A"));
  EXPECT_TRUE(bodies.empty());
  // The answer to the first request is still undelivered, yet that request has stopped being
  // pending.
  EXPECT_EQ(http->nextPending().url, "https://h/b");
  runFrames(queue, 1);
  EXPECT_EQ(bodies, (std::vector<std::string>{"A"}));
  EXPECT_EQ(http->pendingCount(), 1u);
}

TEST_F(ScriptedFixture, AnswersOutOfOrderByIndex) {
  get("https://h/a");
  get("https://h/b");
  http->respondTo(1, HttpResponse::withStatus(200, "B"));
  http->respondTo(0, HttpResponse::transportFailure("refused"));
  runFrames(queue, 1);
  // Callbacks run in the order of the answers, not of the sends, and the transport failure arrives
  // with an empty body.
  EXPECT_EQ(bodies, (std::vector<std::string>{"B", ""}));
}

TEST_F(ScriptedFixture, CancelledRequestsAreSkippedAndCannotBeAnswered) {
  auto first = get("https://h/a");
  get("https://h/b");
  first.cancel();
  EXPECT_TRUE(http->wasCancelled(0));
  EXPECT_EQ(http->nextPending().url, "https://h/b");
  EXPECT_THROW(http->respondTo(0, HttpResponse{}), std::logic_error);
  http->respond(HttpResponse::withStatus(200, "B"));
  // Request 0 is cancelled and request 1 answered, so nothing is pending.
  EXPECT_THROW(http->respond(HttpResponse{}), std::logic_error);
  EXPECT_THROW(http->respondTo(1, HttpResponse{}), std::logic_error);
  EXPECT_THROW(http->respondTo(7, HttpResponse{}), std::logic_error);
  runFrames(queue, 1);
  EXPECT_EQ(bodies, (std::vector<std::string>{"B"}));
}

TEST_F(ScriptedFixture, AnswersQueuedBeforeDestructionNeverRun) {
  auto handle = get("https://h/a");
  http->respond(HttpResponse::withStatus(200, "A"));
  http.reset();
  runFrames(queue, 1);
  // The handle outlives the transport, and cancelling it then must still work.
  handle.cancel();
  EXPECT_TRUE(bodies.empty());
}

}  // namespace
}  // namespace engine

// The one-shot redirect listener, over real loopback sockets.
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/loopback/LoopbackRedirectListener.h"
#include "engine/net/loopback/LoopbackTestRequest.h"

namespace engine {
namespace {

// Runs the queue until the redirect has arrived, with a watchdog.
bool arrives(MainThreadQueue& queue, const LoopbackRedirectListener& listener) {
  // A steady clock keeps the limit right when the system time is changed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!listener.received() && std::chrono::steady_clock::now() < deadline) {
    queue.runPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return listener.received().has_value();
}

// Nine characters are just the length of "/callback", so the page shows the path without the
// query.
auto pageOf(std::string text) {
  return [text](const std::string& target) { return text + " for " + target.substr(0, 9); };
}

TEST(LoopbackRedirectListener, AnswersTheFirstRedirectThenStopsListening) {
  MainThreadQueue queue;
  LoopbackRedirectListener listener(queue, "/callback", pageOf("back to the app"));
  EXPECT_GT(listener.port(), 0);
  EXPECT_EQ(listener.redirectUri(),
            "http://127.0.0.1:" + std::to_string(listener.port()) + "/callback");

  // Browsers ask for an icon unprompted; such a request must not use up the one shot.
  const std::string favicon = loopbacktest::loopbackGet(listener.port(), "/favicon.ico");
  EXPECT_EQ(favicon.rfind("HTTP/1.1 404", 0), 0u) << favicon;
  // The right path with the wrong method is refused too.
  const std::string post = loopbacktest::loopbackRoundTrip(
      listener.port(), "POST /callback?code=x HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\n\r\n");
  EXPECT_EQ(post.rfind("HTTP/1.1 404", 0), 0u) << post;
  // The redirect would be posted before its answer is written, so with both answers read, anything
  // wrongly posted would already be in the queue.
  queue.runPending();
  EXPECT_FALSE(listener.received());

  const std::string page = loopbacktest::loopbackGet(listener.port(), "/callback?code=abc&state=s");
  EXPECT_EQ(page.rfind("HTTP/1.1 200", 0), 0u) << page;
  EXPECT_NE(page.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
  EXPECT_NE(page.find("Cache-Control: no-store"), std::string::npos);
  EXPECT_NE(page.find("back to the app for /callback"), std::string::npos);
  ASSERT_TRUE(arrives(queue, listener));
  EXPECT_EQ(*listener.received(), "/callback?code=abc&state=s");

  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the close is on its own thread
  // The port is closed by now, so the connection is refused and the helper returns an empty
  // string.
  EXPECT_EQ(loopbacktest::loopbackGet(listener.port(), "/callback?code=second&state=s"), "");
  EXPECT_EQ(*listener.received(), "/callback?code=abc&state=s");
}

TEST(LoopbackRedirectListener, ASilentOrOversizedConnectionDoesNotHoldUpTheRedirect) {
  MainThreadQueue queue;
  LoopbackRedirectListener listener(queue, "/callback", pageOf("ok"));
  // Sends nothing and holds one of the eight places while the other requests are served.
  const int silent = loopbacktest::connectToLoopback(listener.port());
  ASSERT_GE(silent, 0);
  // The target of over 20,000 characters exceeds the 8 KiB header limit, so the read fails and the
  // connection ends without a 200.
  const std::string huge = loopbacktest::loopbackRoundTrip(
      listener.port(),
      "GET /callback?x=" + std::string(20000, 'a') + " HTTP/1.1\r\nHost: a\r\n\r\n");
  EXPECT_EQ(huge.find("200 OK"), std::string::npos);
  EXPECT_NE(loopbacktest::loopbackGet(listener.port(), "/callback?code=c&state=s").find("200 OK"),
            std::string::npos);
  ASSERT_TRUE(arrives(queue, listener));
  ::close(silent);
}

TEST(LoopbackRedirectListener, DyingWithAConnectionOpenPostsNothingLater) {
  MainThreadQueue queue;
  int silent = -1;
  {
    LoopbackRedirectListener listener(queue, "/callback", pageOf("ok"));
    // The 20 bytes sent below stop before the end of the request line, so the parser is still
    // waiting when the listener is destroyed.
    silent = loopbacktest::connectToLoopback(listener.port());
    ASSERT_GE(silent, 0);
    ::send(silent, "GET /callback?code=c", 20, MSG_NOSIGNAL);
  }
  // An incomplete request never gets as far as deliver, so the queue stays empty.
  EXPECT_EQ(queue.runPending(), 0u);
  ::close(silent);
}

}  // namespace
}  // namespace engine

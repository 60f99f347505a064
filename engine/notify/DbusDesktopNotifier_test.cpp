/*
 * Drives the notifier against a session bus started for each test, with a fake notification
 * service on it where one is wanted. The test thread plays the main thread: outcomes arrive only
 * while it runs the queue. The tests cover delivery with the content unchanged, the reason given
 * on failure, and a notifier destroyed before its outcome is handled.
 */
#include "engine/notify/DbusDesktopNotifier.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/notify/DbusNotify.h"
#include "engine/notify/FakeNotificationService.h"
#include "tests/support/SessionBus.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Shows one notification and runs the main-thread queue until its outcome arrives (a watchdog
// of ten seconds fails a stuck call).
std::optional<NotifyOutcome> showAndWait(DesktopNotifier& notifier, MainThreadQueue& queue,
                                         const Notification& n) {
  std::optional<NotifyOutcome> outcome;
  notifier.show(n, [&](const NotifyOutcome& o) { outcome = o; });
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // Sleeping between rounds leaves the worker time to finish its call; at the deadline the result
  // is still empty, which the callers assert on.
  while (!outcome && std::chrono::steady_clock::now() < deadline) {
    queue.runPending();
    std::this_thread::sleep_for(1ms);
  }
  return outcome;
}

TEST(DbusDesktopNotifier, TheServiceOnTheSessionBusGetsTheNotificationAsSent) {
  testsupport::SessionBus bus;
  FakeNotificationService service(bus.address());
  MainThreadQueue queue;
  DbusDesktopNotifier notifier(queue, bus.address());

  Notification first{"Lottamo", "Lottamo", "Real Prize Game Starts In One Minute !", ""};
  // Markup, quotes and line breaks are the body's own words, sent as they are.
  Notification second{"Lottamo", "Tonight's <b>draw</b>", "Two \"free\" tickets\nfor you",
                      "/i.png"};
  auto a = showAndWait(notifier, queue, first);
  auto b = showAndWait(notifier, queue, second);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->shown) << a->detail;
  EXPECT_TRUE(b->shown) << b->detail;
  // Both calls ask for a new notification, so the fake service numbers them separately.
  EXPECT_NE(a->id, b->id);

  // The service records a call before it answers, so both are here once their outcomes have
  // arrived.
  auto got = service.received();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].appName, "Lottamo");
  EXPECT_EQ(got[0].summary, "Lottamo");
  EXPECT_EQ(got[0].body, "Real Prize Game Starts In One Minute !");
  // Zero means that no earlier notification is replaced.
  EXPECT_EQ(got[0].replacesId, 0u);
  EXPECT_TRUE(got[0].actions.empty());
  EXPECT_EQ(got[0].urgency, 1);
  EXPECT_EQ(got[0].expireTimeout, -1);
  EXPECT_EQ(got[1].summary, "Tonight's <b>draw</b>");
  EXPECT_EQ(got[1].body, "Two \"free\" tickets\nfor you");
  EXPECT_EQ(got[1].icon, "/i.png");
}

TEST(DbusDesktopNotifier, WithoutAServiceOrABusTheCallerIsToldWhy) {
  testsupport::SessionBus bus;
  MainThreadQueue queue;
  // The bus runs but nobody owns the notification name on it, so connecting succeeds and the call
  // itself fails.
  DbusDesktopNotifier noService(queue, bus.address());
  auto outcome = showAndWait(noService, queue, {"Lottamo", "t", "b", ""});
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->shown);
  EXPECT_NE(outcome->detail.find("no notification service"), std::string::npos) << outcome->detail;

  // Called directly, without a worker: the socket path does not exist, so this fails one step
  // earlier, at the connection.
  auto noBus = notifyOverDbus({"Lottamo", "t", "b", ""}, "unix:path=/nonexistent/lottamo-bus");
  EXPECT_FALSE(noBus.shown);
  EXPECT_NE(noBus.detail.find("no session bus"), std::string::npos) << noBus.detail;
}

TEST(DbusDesktopNotifier, AnOutcomeAfterTheNotifierWentIsDropped) {
  testsupport::SessionBus bus;
  FakeNotificationService service(bus.address());
  MainThreadQueue queue;
  bool told = false;
  {
    DbusDesktopNotifier notifier(queue, bus.address());
    notifier.show({"Lottamo", "t", "b", ""}, [&](const NotifyOutcome&) { told = true; });
    // Waits until the service has the call, so the notifier is destroyed with the notification
    // sent and its outcome not yet handed over.
    ASSERT_TRUE(service.waitFor(1, 10s));
  }
  // Running the queue gives a leftover reply its chance to call back, which it must not take.
  queue.runPending();
  EXPECT_FALSE(told);
}

}  // namespace
}  // namespace engine

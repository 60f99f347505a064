/*
 * Checks the broadcast topic from connection to desktop notice with a scripted channel and a fake
 * notifier. One client is taken through sign-in, a reconnect, wanted and unwanted messages, a
 * missing notification service and an unsubscribe.
 */
#include "client/notify/PushNotification.h"

#include <gtest/gtest.h>

#include "tests/support/ScriptedClient.h"

namespace lottamo {
namespace {

// Counts subscribe messages since the client began and checks the body of each. A missing payload
// becomes a null Json, which fails the comparison.
int subscriptions(testsupport::ScriptedClient& c) {
  int count = 0;
  for (const auto& e : c.channel().emitted())
    if (e.name == "subscribe") {
      EXPECT_EQ(e.payload.value_or(Json()), (Json{{"topic", "lottamo"}}));
      ++count;
    }
  return count;
}

Json topicMessage(const std::string& topic, const std::string& body) {
  return Json{{"topic", topic},
              {"notification", {{"title", "Lottamo"}, {"body", body}}},
              {"data", {{"timeToStart", "5"}}}};
}

TEST(BroadcastTopic, EveryConnectionSubscribesAndEachMessageIsADesktopNotification) {
  testsupport::ScriptedClient c;
  std::vector<Json> milestones;
  c.context().milestone = [&](const std::string& event, const Json& fields) {
    Json line = fields;
    line["event"] = event;
    milestones.push_back(line);
  };
  c.startSignedIn();
  c.frame();
  EXPECT_EQ(subscriptions(c), 1);
  // The server forgets a closed connection's topics: each new one subscribes again.
  c.channel().fireClose();
  // Needed between close and open: Update has to see the closed channel to reset connected_, or
  // the reopened one would not count as new.
  c.frame();
  c.channel().fireOpen();
  c.frame();
  EXPECT_EQ(subscriptions(c), 2);

  c.deliver("TopicMessage", topicMessage("lottamo", "A real-prize game starts soon"));
  c.deliver("TopicMessage", topicMessage("elsewhere", "not ours"));
  c.deliver("TopicMessage", Json("not an object"));
  c.frame();
  // Three messages were delivered, but the one for another topic and the one that is not an object
  // are dropped.
  ASSERT_EQ(c.notifier().shown.size(), 1u);
  EXPECT_EQ(c.notifier().shown[0].title, "Lottamo");
  EXPECT_EQ(c.notifier().shown[0].body, "A real-prize game starts soon");
  ASSERT_FALSE(milestones.empty());
  EXPECT_EQ(milestones.back(), (Json{{"kind", "topic"},
                                     {"title", "Lottamo"},
                                     {"body", "A real-prize game starts soon"},
                                     {"shown", true},
                                     {"event", "notification"}}));

  // Without a notification service the message goes to the log, and watchers are told.
  c.notifier().serviceRuns = false;
  c.deliver("TopicMessage", topicMessage("lottamo", "again"));
  c.frame();
  // Still the one from before: the second notice never reached the notifier, and its milestone
  // carries shown as false.
  EXPECT_EQ(c.notifier().shown.size(), 1u);
  EXPECT_EQ(milestones.back()["shown"], false);
  EXPECT_EQ(milestones.back()["body"], "again");

  c.component<PushNotification>("socket").unsubscribe();
  EXPECT_EQ(c.channel().emitted().back().name, "unsubscribe");
}

}  // namespace
}  // namespace lottamo

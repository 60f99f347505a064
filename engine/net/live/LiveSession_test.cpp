/*
 * Drives a LiveSession with literal frames and checks the returned step and the phase, with no
 * transport involved. Most tests start from the open packet in kOpen, and connectedSession() adds
 * the CONNECT reply for those that need an established connection. The cases cover the handshake,
 * pings, event filtering and every ending with its reason text.
 */
#include "engine/net/live/LiveSession.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The timings are small and unequal so that their sum, 300 + 200 = 500, shows that both went into
// the ping deadline.
constexpr const char* kOpen =
    R"(0{"sid":"e1","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":1000000})";

// A session that has seen the open packet and the Socket.IO CONNECT reply.
LiveSession connectedSession() {
  // The steps are not checked here, so a broken handshake shows up as failures in the tests that
  // use this helper.
  LiveSession session;
  session.onFrame(kOpen);
  session.onFrame(R"(40{"sid":"s1"})");
  return session;
}

TEST(LiveSessionTest, HandshakeSendsConnectAndReportsTheReply) {
  LiveSession session;
  auto open = session.onFrame(kOpen);
  // The 4 marks an Engine.IO message and the 0 a Socket.IO CONNECT. Sending it does not connect
  // the session; that waits for the server's reply.
  EXPECT_EQ(open.replies, std::vector<std::string>{"40"});
  EXPECT_FALSE(open.connected);
  EXPECT_EQ(session.phase(), LiveSession::Phase::AwaitingConnect);
  EXPECT_EQ(session.pingDeadline().count(), 500);

  auto reply = session.onFrame(R"(40{"sid":"s1"})");
  EXPECT_TRUE(reply.connected);
  EXPECT_TRUE(reply.replies.empty());
  EXPECT_EQ(session.sid(), "s1");
  EXPECT_EQ(session.phase(), LiveSession::Phase::Connected);
}

TEST(LiveSessionTest, PingIsAnsweredInEveryPhaseAfterOpen) {
  LiveSession session;
  session.onFrame(kOpen);
  // This ping falls between the open packet and the CONNECT reply, where it must already be
  // answered.
  auto early = session.onFrame("2");
  EXPECT_EQ(early.replies, std::vector<std::string>{"3"});
  EXPECT_TRUE(early.pinged);

  auto connected = connectedSession();
  auto ping = connected.onFrame("2");
  EXPECT_EQ(ping.replies, std::vector<std::string>{"3"});
  EXPECT_TRUE(ping.pinged);
  EXPECT_EQ(ping.ending, LiveSession::Ending::None);
}

TEST(LiveSessionTest, EventsOnlyForTheDefaultNamespaceOnceConnected) {
  LiveSession session;
  session.onFrame(kOpen);
  // The frame is well formed but early: it yields no event.
  EXPECT_FALSE(session.onFrame(R"(42["early",{}])").event);

  auto connected = connectedSession();
  auto step = connected.onFrame(R"(42["WorkingGames",{"n":1}])");
  ASSERT_TRUE(step.event);
  EXPECT_EQ(step.event->name, "WorkingGames");
  EXPECT_EQ(step.event->payload()["n"], 1);
  // Three frames that are valid but carry no event for the caller: one for another namespace, an
  // ack and a noop.
  EXPECT_FALSE(connected.onFrame(R"(42/admin,["x",{}])").event);
  EXPECT_FALSE(connected.onFrame(R"(43["ack"])").event);
  EXPECT_FALSE(connected.onFrame("6").event);
}

TEST(LiveSessionTest, EndingsAndTheirReasons) {
  struct Case {
    bool connectFirst;
    std::string frame;
    LiveSession::Ending ending;
    std::string reason;
  };
  // With connectFirst false the frame is the first one the session sees. The empty frame then
  // gives "parse error" instead of "no open packet", because parsing comes before the phase check.
  // The frames 1 and 41 close the connection on the Engine.IO and the Socket.IO layer, and both
  // count as Closed, not Failed.
  const Case cases[] = {
      {false, "42[\"x\"]", LiveSession::Ending::Failed, "no open packet"},
      {false, "0{}", LiveSession::Ending::Failed, "bad open packet"},
      {false, "", LiveSession::Ending::Failed, "parse error"},
      {true, "0{\"sid\":\"x\",\"pingInterval\":1,\"pingTimeout\":1}", LiveSession::Ending::Failed,
       "second open packet"},
      {true, "1", LiveSession::Ending::Closed, "transport close"},
      {true, "41", LiveSession::Ending::Closed, "io server disconnect"},
      {true, "42[1]", LiveSession::Ending::Failed, "parse error"},
      {true, "4{", LiveSession::Ending::Failed, "parse error"},
      {true, "9", LiveSession::Ending::Failed, "parse error"},
      {true, "42[\"x\"," + std::string(50000, '[') + std::string(50000, ']') + "]",
       LiveSession::Ending::Failed, "parse error"},
      {true, R"(44{"message":"bad token"})", LiveSession::Ending::Failed,
       "connect error: bad token"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    // Each row needs its own session, since an ended one cannot be used again.
    LiveSession session = c.connectFirst ? connectedSession() : LiveSession{};
    auto step = session.onFrame(c.frame);
    EXPECT_EQ(step.ending, c.ending);
    EXPECT_EQ(step.reason, c.reason);
    EXPECT_EQ(session.phase(), LiveSession::Phase::Ended);
    // Nothing more comes out of an ended session.
    auto after = session.onFrame("2");
    // The ping would be answered in a live session, so the missing reply shows that Ended is
    // final.
    EXPECT_TRUE(after.replies.empty());
  }
}

TEST(LiveSessionTest, ConnectErrorDuringHandshakeFails) {
  LiveSession session;
  session.onFrame(kOpen);
  // The refusal arrives in place of the CONNECT reply, so it takes another path than the connect
  // error in the table above, which comes after connecting.
  auto step = session.onFrame(R"(44{"message":"Not authorized"})");
  EXPECT_FALSE(step.connected);
  EXPECT_EQ(step.ending, LiveSession::Ending::Failed);
  EXPECT_EQ(step.reason, "connect error: Not authorized");
}

}  // namespace
}  // namespace engine

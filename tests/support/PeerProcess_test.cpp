#include "tests/support/PeerProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <stdexcept>

namespace testsupport {
namespace {

using std::chrono::seconds;

// Dead means gone, or a zombie waiting for whoever adopted it to reap it.
bool isDead(pid_t pid) {
  if (kill(pid, 0) != 0)
    return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int i = 0; i < 3 && stat >> field; ++i) {
  }
  return field == "Z" || field == "X";
}

TEST(PeerProcess, ReadsTheReadyLineAndLaterLines) {
  PeerProcess peer({"sh", "-c", R"(echo '{"port": 4321}'; echo one; echo two; exec sleep 60)"});
  EXPECT_EQ(peer.port(), 4321);
  auto two = peer.waitForLine([](const std::string& l) { return l == "two"; }, seconds(10));
  ASSERT_TRUE(two);
  EXPECT_EQ(peer.lines(), (std::vector<std::string>{"one", "two"}));
}

TEST(PeerProcess, DestructionStopsTheWholeProcessGroup) {
  pid_t grandchild = 0;
  {
    // The shell starts a background sleeper and reports its pid; both must die with the peer.
    PeerProcess peer({"sh", "-c", R"(sleep 60 & echo "{\"port\": $!}"; wait)"});
    grandchild = peer.port();
    ASSERT_EQ(kill(grandchild, 0), 0);
  }
  // The signal is delivered asynchronously, so the grandchild gets a bounded moment to die.
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {
    gone = isDead(grandchild);
    if (!gone)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
}

TEST(PeerProcess, StartFailuresThrow) {
  EXPECT_THROW(PeerProcess({"/nonexistent/peer"}), std::runtime_error);
  EXPECT_THROW(PeerProcess({"sh", "-c", "exit 3"}), std::runtime_error);
  EXPECT_THROW(PeerProcess({"sh", "-c", "exec sleep 60"}, std::chrono::milliseconds(200)),
               std::runtime_error);
}

TEST(PeerProcess, WaitForLineGivesUpWhenThePeerExits) {
  PeerProcess peer({"sh", "-c", R"(echo '{"port": 1}'; echo bye)"});
  EXPECT_FALSE(peer.waitForLine([](const std::string& l) { return l == "never"; }, seconds(10)));
  EXPECT_TRUE(peer.waitForExit(seconds(10)));
}

}  // namespace
}  // namespace testsupport

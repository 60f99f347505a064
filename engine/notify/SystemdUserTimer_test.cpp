/*
 * Drives SystemdUserTimer with small shell scripts in place of its two commands, then checks the
 * command lines it ran and the answers it gave. The scripts append to calls.log in the test's
 * folder, and calls reads that back. Answers arrive through the MainThreadQueue, which nothing
 * else runs here, so wait has to make the request and then run the queue itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "engine/notify/UserTimer.h"
#include "engine/platform/TestFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A stand-in for systemd-run and systemctl: appends its arguments, one "[word]" each, as one
// line to `log`, and exits with `code`, saying why on stderr as systemd-run does when it fails.
std::string recorder(const TestFolder& folder, const std::string& name, int code) {
  const auto path = folder / name;
  // The brackets keep word boundaries visible: a title with blanks shows as one "[a b]", not as
  // two words. The bare echo ends the line, so one run is one line, and the run and stop scripts
  // share the log, which shows their order.
  std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done >> '"
                      << (folder / "calls.log").string() << "'\necho >> '"
                      << (folder / "calls.log").string() << "'\n"
                      << (code ? "echo 'Failed to connect to bus: No medium found' >&2\n" : "")
                      << "exit " << code << "\n";
  ::chmod(path.c_str(), 0755);
  return path.string();
}

// One entry for each script run, oldest first.
std::vector<std::string> calls(const TestFolder& folder) {
  std::ifstream in(folder / "calls.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

struct Answer {
  bool ok = false;
  std::string detail;
};

// Makes the request, then runs the queue until the answer is there or 10 seconds have passed. An
// empty result means no answer came, so the tests assert it before they look inside.
template <typename Request>
std::optional<Answer> wait(MainThreadQueue& queue, Request request) {
  std::optional<Answer> answer;
  request([&](bool ok, const std::string& detail) { answer = Answer{ok, detail}; });
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!answer && std::chrono::steady_clock::now() < deadline) {
    queue.runPending();
    std::this_thread::sleep_for(1ms);
  }
  return answer;
}

TEST(SystemdUserTimer, ReplacesTheNamedTimerWithOneThatRunsTheCommandLater) {
  TestFolder folder;
  MainThreadQueue queue;
  SystemdUserTimer timer(queue, {{recorder(folder, "run", 0), "--user"},
                                 {recorder(folder, "ctl", 0), "--user", "stop"}});
  // The last word holds blanks, to show that it reaches the program as one argument.
  const std::vector<std::string> show = {"/opt/lottamo/lottamo", "--notify", "Lottamo",
                                         "Real Prize Game Starts In One Minute !"};
  auto answer = wait(queue, [&](auto done) {
    timer.schedule("lottamo-reminder-3f2a", std::chrono::seconds(478), show, done);
  });
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok) << answer->detail;
  // schedule runs the stop command before the start command, so a single request leaves two lines.
  // The 478 seconds become "--on-active=478s", and what follows "--" is the command word for word.
  EXPECT_EQ(
      calls(folder),
      (std::vector<std::string>{
          "[--user][stop][lottamo-reminder-3f2a.timer]",
          "[--user][--unit=lottamo-reminder-3f2a][--on-active=478s]"
          "[--timer-property=AccuracySec=1s][--collect][--quiet][--]"
          "[/opt/lottamo/lottamo][--notify][Lottamo][Real Prize Game Starts In One Minute !]"}));

  auto cancelled = wait(queue, [&](auto done) { timer.cancel("lottamo-reminder-3f2a", done); });
  ASSERT_TRUE(cancelled);
  EXPECT_TRUE(cancelled->ok);
  // The log is only appended to, so the cancel is its last line: one stop of the same unit that
  // schedule named.
  EXPECT_EQ(calls(folder).back(), "[--user][stop][lottamo-reminder-3f2a.timer]");
}

// Covers the two kinds of refusal, which differ in their detail: a program that ran and exited
// with 1, and one that could not be started at all.
TEST(SystemdUserTimer, WithoutAUserManagerTheTimerIsRefused) {
  TestFolder folder;
  MainThreadQueue queue;
  // As systemd-run answers where no user manager runs ("Failed to connect to bus").
  SystemdUserTimer noManager(queue, {{recorder(folder, "run", 1), "--user"},
                                     {recorder(folder, "ctl", 1), "--user", "stop"}});
  auto answer = wait(
      queue, [&](auto done) { noManager.schedule("r", std::chrono::seconds(60), {"true"}, done); });
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  // The reason reaches the log line, not the player's terminal.
  EXPECT_NE(answer->detail.find("exited with 1: Failed to connect to bus"), std::string::npos)
      << answer->detail;

  // With no such program runCommand returns nothing, so there is no exit code to report. The
  // failed stop before it is ignored, and the detail comes from the start command.
  SystemdUserTimer missing(queue, {{"lottamo-no-such-systemd-run"}, {"lottamo-no-such-systemctl"}});
  auto none = wait(
      queue, [&](auto done) { missing.schedule("r", std::chrono::seconds(60), {"true"}, done); });
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->ok);
  EXPECT_NE(none->detail.find("could not run"), std::string::npos) << none->detail;
}

}  // namespace
}  // namespace engine

#include "engine/platform/Command.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(Command, RunsWithoutAShellAndTellsTheExitCode) {
  // A shell would expand these; as plain arguments they come back as written.
  auto echoed = runCommand({"printf", "%s|", "$(id)", "a b", ";rm"}, 5s, true);
  ASSERT_TRUE(echoed);
  EXPECT_EQ(echoed->exitCode, 0);
  EXPECT_EQ(echoed->output, "$(id)|a b|;rm|");

  // What it says on stderr is kept for the log, beside or without its stdout.
  auto failed = runCommand({"sh", "-c", "echo out; echo 'Failed to connect' >&2; exit 3"}, 5s);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->exitCode, 3);
  EXPECT_TRUE(failed->output.empty());
  EXPECT_EQ(failed->errors, "Failed to connect\n");
  auto both = runCommand({"sh", "-c", "echo out; echo err >&2"}, 5s, true);
  ASSERT_TRUE(both);
  EXPECT_EQ(both->output, "out\n");
  EXPECT_EQ(both->errors, "err\n");
}

TEST(Command, AProgramThatCannotStartOrRunsTooLongGivesNothing) {
  EXPECT_FALSE(runCommand({"lottamo-no-such-program"}, 5s));
  EXPECT_FALSE(runCommand({}, 5s));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(runCommand({"sleep", "30"}, 200ms, true));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_FALSE(startCommand({"lottamo-no-such-program"}));
  EXPECT_TRUE(startCommand({"true"}));
}

TEST(Command, TheChildGetsNoStdinAndNoOtherDescriptor) {
  auto seen =
      runCommand({"sh", "-c", "read line; echo \"[$line]\"; ls /proc/self/fd | wc -l"}, 5s, true);
  ASSERT_TRUE(seen);
  // stdin at /dev/null reads nothing; the descriptors are 0, 1, 2 and the one ls opens.
  EXPECT_EQ(seen->output, "[]\n4\n");
}

TEST(Command, SplitsASettingAtBlanks) {
  using V = std::vector<std::string>;
  EXPECT_EQ(splitCommand("systemd-run --user"), (V{"systemd-run", "--user"}));
  EXPECT_EQ(splitCommand("  xdg-email  "), V{"xdg-email"});
  EXPECT_TRUE(splitCommand("").empty());
}

}  // namespace
}  // namespace engine

/*
 * Starts programs with posix_spawnp and collects what they print and how they end. runCommand
 * makes the pipes, spawns the child, closes its own write ends, polls the read ends until both are
 * finished or time is up, then waits for the exit code against the same deadline. startCommand
 * makes no pipes and leaves the waiting to a detached thread. On either path a started child has
 * to be waited for, or it stays behind as a zombie.
 */
#include "engine/platform/Command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

#include <sstream>
#include <thread>

extern char** environ;

namespace engine {

namespace {

constexpr std::size_t kOutputCap = 64 * 1024;

// Spawns `argv` with stdout on `outFd` (or /dev/null when it is -1) and stderr on `errFd` (or the
// app's when it is -1); the child's pid, or -1.
pid_t spawn(const std::vector<std::string>& argv, int outFd, int errFd = -1) {
  if (argv.empty())
    return -1;
  // posix_spawnp wants writable char pointers, so the words are copied. args must not change or go
  // away before the spawn, since pointers refers into its strings.
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (auto& a : args)
    pointers.push_back(a.data());
  // The argument array has to end with a null pointer.
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (outFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (errFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
  // File actions run in the order they were added, so this comes after the dup2 ones: closing
  // everything from 3 up any earlier would take away a pipe end before it was copied to 1 or 2.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

// Follows the shell's convention for signals: a child ended by SIGKILL (9) gives 128 + 9 = 137.
int exitCodeOf(int status) {
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  if (WIFSIGNALED(status))
    return 128 + WTERMSIG(status);
  return 1;
}

// Waits for `pid` to end, polling so a deadline can be kept; the exit code, or nothing at the
// deadline.
std::optional<int> waitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid)
      return exitCodeOf(status);
    // waitpid returns 0 while the child still runs. An error other than EINTR would not pass with
    // more polling, so it counts as exit code 1.
    if (done < 0 && errno != EINTR)
      return 1;
    // Checked after waitpid, so a child that has already ended gives its code even when the
    // deadline is past.
    if (std::chrono::steady_clock::now() >= deadline)
      return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// SIGKILL cannot be caught or ignored, so the wait that follows needs no deadline of its own.
void killAndReap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::vector<std::string> splitCommand(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

bool startCommand(const std::vector<std::string>& argv) {
  const pid_t pid = spawn(argv, -1);
  if (pid < 0)
    return false;
  // The program outlives the call; someone has to reap it when it ends.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

std::optional<CommandResult> runCommand(const std::vector<std::string>& argv,
                                        std::chrono::milliseconds timeout, bool readOutput) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int outFds[2] = {-1, -1};
  int errFds[2] = {-1, -1};
  if (readOutput && pipe2(outFds, O_CLOEXEC) != 0)
    return std::nullopt;
  if (pipe2(errFds, O_CLOEXEC) != 0) {
    if (readOutput) {
      close(outFds[0]);
      close(outFds[1]);
    }
    return std::nullopt;
  }
  const pid_t pid = spawn(argv, readOutput ? outFds[1] : -1, errFds[1]);
  // The child has its own copies by now. If the app kept these write ends open, the reads below
  // would never see end of file.
  if (readOutput)
    close(outFds[1]);
  close(errFds[1]);
  if (pid < 0) {
    if (readOutput)
      close(outFds[0]);
    close(errFds[0]);
    return std::nullopt;
  }
  CommandResult result;
  // Read both until the child closes them or the deadline passes.
  pollfd ends[2] = {{errFds[0], POLLIN, 0}, {readOutput ? outFds[0] : -1, POLLIN, 0}};
  std::string* into[2] = {&result.errors, &result.output};
  char buffer[4096];
  while (ends[0].fd >= 0 || ends[1].fd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The time left is worked out anew each round, so a child that keeps printing cannot stretch
    // the timeout.
    if (left.count() <= 0)
      break;
    const int ready = poll(ends, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0)
      break;
    for (int i = 0; i < 2; ++i) {
      if (ends[i].fd < 0 || ends[i].revents == 0)
        continue;
      const ssize_t got = read(ends[i].fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR)
        continue;
      // End of file or a read error finishes this pipe. poll skips a negative descriptor, and the
      // loop ends once both are -1.
      if (got <= 0) {
        close(ends[i].fd);
        ends[i].fd = -1;
        continue;
      }
      // Beyond the cap the bytes are read and dropped; if reading stopped, the child could block
      // on a full pipe and never end.
      if (into[i]->size() < kOutputCap)
        into[i]->append(buffer, static_cast<std::size_t>(got));
    }
  }
  for (auto& end : ends)
    if (end.fd >= 0)
      close(end.fd);
  auto code = waitUntil(pid, deadline);
  // Also reached when a child closes its output but runs on. What was read so far is dropped with
  // the result.
  if (!code) {
    killAndReap(pid);
    return std::nullopt;
  }
  result.exitCode = *code;
  return result;
}

}  // namespace engine

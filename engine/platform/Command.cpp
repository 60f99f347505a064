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

// Spawns `argv` with stdout on `outFd` (or /dev/null when it is -1); the child's pid, or -1.
pid_t spawn(const std::vector<std::string>& argv, int outFd) {
  if (argv.empty())
    return -1;
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (auto& a : args)
    pointers.push_back(a.data());
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (outFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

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
    if (done < 0 && errno != EINTR)
      return 1;
    if (std::chrono::steady_clock::now() >= deadline)
      return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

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
  int pipeFds[2] = {-1, -1};
  if (readOutput && pipe2(pipeFds, O_CLOEXEC) != 0)
    return std::nullopt;
  const pid_t pid = spawn(argv, readOutput ? pipeFds[1] : -1);
  if (readOutput)
    close(pipeFds[1]);
  if (pid < 0) {
    if (readOutput)
      close(pipeFds[0]);
    return std::nullopt;
  }
  CommandResult result;
  if (readOutput) {
    // Read until the child closes its end or the deadline passes.
    char buffer[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0)
        break;
      pollfd in{pipeFds[0], POLLIN, 0};
      const int ready = poll(&in, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR)
        continue;
      if (ready <= 0)
        break;
      const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0)
        break;
      if (result.output.size() < kOutputCap)
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
  }
  auto code = waitUntil(pid, deadline);
  if (!code) {
    killAndReap(pid);
    return std::nullopt;
  }
  result.exitCode = *code;
  return result;
}

}  // namespace engine

/*
 * Spawns a child with posix_spawnp and hands the read end of its stdout pipe to a reader thread,
 * which splits the bytes into lines. The reader and the test's thread share lines_ and closed_
 * under mutex_, and changed_ is signalled after each update, so the waiting methods sleep on it
 * instead of polling. Exit status takes a separate path: exitCode and stop poll waitpid on the
 * caller's thread, and pid_ becomes -1 once the child is reaped.
 */
#include "tests/support/PeerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

extern char** environ;

namespace testsupport {
namespace {

std::runtime_error failure(const std::string& what) {
  return std::runtime_error("peer process: " + what);
}

// The argv pointers borrow the strings in `command`, which must stay alive until posix_spawnp
// returns.
pid_t spawnWithStdout(const std::vector<std::string>& command, int stdoutFd, int otherEnd) {
  std::vector<char*> argv;
  for (const auto& arg : command)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 onto stdout yields a descriptor without close-on-exec, so this copy survives the exec
  // while the pipe's original ends close.
  posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, otherEnd);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own process group, so that stopping it also stops anything it started.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group whose id equals the child's pid, which is why kill(-pid_) elsewhere
  // reaches the whole group.
  posix_spawnattr_setpgroup(&attr, 0);

  pid_t pid = -1;
  // posix_spawnp returns the error number itself, so rc rather than errno goes to strerror.
  const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0)
    throw failure("cannot start " + command[0] + ": " + std::strerror(rc));
  return pid;
}

}  // namespace

PeerProcess::PeerProcess(std::vector<std::string> command, std::chrono::milliseconds startTimeout) {
  if (command.empty())
    throw failure("empty command");
  int fds[2];
  // Close-on-exec keeps the pipe out of other children spawned by the test; a stray copy of the
  // write end would hold back end of file.
  if (pipe2(fds, O_CLOEXEC) != 0)
    throw failure("pipe failed");
  try {
    pid_ = spawnWithStdout(command, fds[1], fds[0]);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  // The parent must drop its write end, or the reader would never see end of file after the peer
  // exits.
  close(fds[1]);
  reader_ = std::thread([this, fd = fds[0]] { readOutput(fd); });

  std::unique_lock lock(mutex_);
  const bool ready =
      changed_.wait_for(lock, startTimeout, [this] { return !lines_.empty() || closed_; });
  if (!lines_.empty()) {
    firstLine_ = lines_.front();
    return;
  }
  // The reader needs mutex_ to finish, so joining it in stop with the lock held would deadlock.
  // The explicit stop matters because a constructor that throws does not run the destructor, and
  // destroying a joinable thread terminates the program.
  lock.unlock();
  stop();
  throw failure(command[0] +
                (ready ? " exited before saying it was ready" : " printed no line in time"));
}

PeerProcess::~PeerProcess() {
  stop();
}

// Does nothing more on a second call, since pid_ is then -1 and the reader is joined.
void PeerProcess::stop() {
  if (pid_ > 0) {
    kill(-pid_, SIGTERM);
    // A short grace period lets a peer flush and close; a stuck one is killed.
    int status = 0;
    bool reaped = false;
    // At most 200 polls of 10 ms, about two seconds.
    for (int i = 0; i < 200 && !reaped; ++i) {
      reaped = waitpid(pid_, &status, WNOHANG) == pid_;
      if (!reaped)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Sent even when the child was reaped, because other members of its group may have ignored
    // SIGTERM and could still hold the pipe open, which would block the join below.
    kill(-pid_, SIGKILL);
    if (!reaped)
      waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  if (reader_.joinable())
    reader_.join();
}

void PeerProcess::readOutput(int fd) {
  std::string partial;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    // A read can end mid-line: after "one\ntw", "one" is stored and "tw" waits for the next read.
    partial.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = partial.find('\n')) != std::string::npos) {
      std::lock_guard lock(mutex_);
      lines_.push_back(partial.substr(0, end));
      partial.erase(0, end + 1);
      changed_.notify_all();
    }
  }
  close(fd);
  std::lock_guard lock(mutex_);
  // Output that ends without a newline still counts as a last line.
  if (!partial.empty())
    lines_.push_back(partial);
  closed_ = true;
  changed_.notify_all();
}

int PeerProcess::port() const {
  // With exceptions turned off, bad JSON gives a discarded value, which fails is_object and ends
  // in the same error as a missing port.
  const auto json = nlohmann::json::parse(firstLine_, nullptr, false);
  if (!json.is_object() || !json.contains("port") || !json["port"].is_number_integer())
    throw failure("first line has no port: " + firstLine_);
  return json["port"].get<int>();
}

std::vector<std::string> PeerProcess::lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin() + (lines_.empty() ? 0 : 1), lines_.end()};
}

std::optional<std::string> PeerProcess::waitForLine(const LineMatch& match,
                                                    std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Starts past the ready line and persists across wakeups, so one call tests each line once; a
  // new call scans from the beginning again. `match` runs with mutex_ held and must not call
  // lines() or another waiting method.
  std::size_t checked = 1;
  std::optional<std::string> found;
  changed_.wait_for(lock, timeout, [&] {
    for (; checked < lines_.size() && !found; ++checked) {
      if (match(lines_[checked]))
        found = lines_[checked];
    }
    return found.has_value() || closed_;
  });
  return found;
}

bool PeerProcess::waitForExit(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return closed_; });
}

std::optional<int> PeerProcess::exitCode(std::chrono::milliseconds timeout) {
  // A child can be reaped once, so later calls return the remembered code.
  if (reaped_)
    return exitCode_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      // A peer ended by SIGKILL (9) gives 137.
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      kill(-pid_, SIGKILL);  // whatever the peer left behind in its group
      pid_ = -1;
      return exitCode_;
    }
    if (std::chrono::steady_clock::now() >= deadline)
      return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

}  // namespace testsupport

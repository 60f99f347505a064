#pragma once
// A child process that a test talks to: a Node peer script or any other command. It starts the
// command in its own process group with stdout on a pipe (stderr is inherited, so the peer's
// complaints show in the test log), collects stdout line by line on a reader thread, and on
// destruction terminates the whole group and reaps it. It is not a general process library:
// there is no stdin and no restart.
//
// Convention for peers: the first stdout line says the peer is ready, as a JSON object such as
// {"port": 43121}; later lines are whatever the peer reports (one JSON object a line).
//
//   testsupport::PeerProcess peer({"node", sourcePath("tests/peers/http/server.js"), "--plain"});
//   int port = peer.port();
//   auto line = peer.waitForLine([](const std::string& l) { return l.find("request") != ...; },
//                                std::chrono::seconds(5));
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class PeerProcess {
 public:
  using LineMatch = std::function<bool(const std::string&)>;

  // Starts `command` (argv[0] looked up on PATH) and waits up to `startTimeout` for its first
  // stdout line. Throws std::runtime_error if it cannot start, exits first, or stays silent.
  explicit PeerProcess(std::vector<std::string> command,
                       std::chrono::milliseconds startTimeout = std::chrono::seconds(15));
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  pid_t pid() const { return pid_; }
  const std::string& firstLine() const { return firstLine_; }
  // The "port" of a first line such as {"port": 43121}; throws if there is none.
  int port() const;

  // Every stdout line after the first, so far.
  std::vector<std::string> lines() const;
  // Waits until a line after the first matches; that line, or nothing once the deadline passed
  // or the peer closed its stdout.
  std::optional<std::string> waitForLine(const LineMatch& match, std::chrono::milliseconds timeout);
  // Waits until the peer closes its stdout (usually: it exited). True if it did in time.
  bool waitForExit(std::chrono::milliseconds timeout);
  // Waits for the peer to exit and reaps it: its exit code, or 128 + the signal that ended it;
  // nothing if it is still running at the deadline.
  std::optional<int> exitCode(std::chrono::milliseconds timeout);

 private:
  void readOutput(int fd);
  void stop();

  pid_t pid_ = -1;
  std::string firstLine_;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;  // all lines, the first included
  bool closed_ = false;
  bool reaped_ = false;
  int exitCode_ = 0;
};

}  // namespace testsupport

#pragma once
// Many headless clients in one process, for load runs against a server: each client is a whole
// Client with its own data folder, settings store and session; all of them share one frame loop,
// one curl multi handle for HTTP and one I/O context for the live channels, and none has a
// desktop to notify. Every client plays by itself (Autoplayer); its milestone lines carry its
// number ({"client":7,...}). Clients join one per frame, so start-up does not stall the ones
// already playing, and a client whose games are done (--games) leaves; the run ends when all
// have left or stop() is asked for.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "client/session/Client.h"

namespace engine {
class CurlNetwork;
class LiveNetwork;
}  // namespace engine

namespace lottamo {

class Crowd {
 public:
  using EventSink = std::function<void(const std::string& line)>;

  // `base` is every client's setup but for its data folder: client i keeps its data in
  // base.dataDir / "client-<i>". `events` gets every client's tagged lines (none when empty).
  Crowd(const Options& options, ClientSetup base, EventSink events);
  ~Crowd();

  // Runs the frames until every client has left or stop(); `keepGoing` is asked after each frame.
  void run(const std::function<bool()>& keepGoing);
  void stop() { stopping_.store(true); }

  static std::string folderName(int client);
  // `line` (a JSON object) with "client": `client` as its first member.
  static std::string tagged(const std::string& line, int client);

 private:
  struct Member;
  void join(int number);
  double frameSeconds() const;

  Options options_;
  ClientSetup base_;
  EventSink events_;
  std::shared_ptr<engine::CurlNetwork> http_;
  std::shared_ptr<engine::LiveNetwork> live_;
  std::vector<std::unique_ptr<Member>> members_;
  int joined_ = 0;
  std::atomic<bool> stopping_{false};
};

}  // namespace lottamo

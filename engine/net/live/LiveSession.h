#pragma once
// The Engine.IO / Socket.IO conversation of one connection, fed frame by frame: it answers the
// handshake and pings and turns messages into events. It does no I/O and keeps no timers; the
// transport sends the replies, arms its watchdog and ends the connection as each step says.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/live/LivePacket.h"

namespace engine {

class LiveSession {
 public:
  enum class Phase { AwaitingOpen, AwaitingConnect, Connected, Ended };
  enum class Ending { None, Closed, Failed };

  struct Step {
    std::vector<std::string> replies;  // frames to send, in order
    std::optional<LiveEvent> event;
    bool connected = false;  // the Socket.IO CONNECT reply arrived with this frame
    bool pinged = false;     // restart the ping watchdog
    Ending ending = Ending::None;
    std::string reason;  // why the connection ends, when it does
  };

  Step onFrame(std::string_view frame);

  Phase phase() const { return phase_; }
  // The Socket.IO session id from the CONNECT reply.
  const std::string& sid() const { return sid_; }
  // How long to wait for the next ping before the connection counts as dead.
  std::chrono::milliseconds pingDeadline() const { return open_.pingInterval + open_.pingTimeout; }

 private:
  void onOpen(std::string_view data, Step& step);
  void onMessage(std::string_view text, Step& step);
  void onConnectReply(SocketPacket&& packet, Step& step);
  void onConnectedPacket(SocketPacket&& packet, Step& step);
  void end(Step& step, Ending ending, std::string reason);

  JsonReader reader_;  // kept between frames: it reuses its working memory
  Phase phase_ = Phase::AwaitingOpen;
  EngineOpen open_;
  std::string sid_;
};

}  // namespace engine

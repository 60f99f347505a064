#pragma once
// The live channel as the client sees it: a Socket.IO connection that keeps itself alive, with
// named server events dispatched on the main thread and connection notices on the network thread.
// It is not a general Socket.IO client: one namespace ("/"), text events only, no acknowledgements.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonView.h"

namespace engine {

struct LiveChannelOptions {
  // PEM file of the certificate authorities to trust; empty means the system's default paths.
  std::string ca_file;
  // ws:// is refused unless this is set (tests and local tools only).
  bool allow_plain = false;
  // Covers everything from the TCP connect to the Socket.IO CONNECT reply.
  std::chrono::milliseconds handshake_timeout{10000};
  // A larger incoming message closes the connection.
  std::size_t max_message_bytes = 1024 * 1024;
  std::chrono::milliseconds reconnect_initial{500};
  std::chrono::milliseconds reconnect_max{5000};
  // Each delay is spread by up to this fraction either way, so clients do not return in step.
  double reconnect_jitter = 0.5;
};

class LiveChannel {
 public:
  // The payload is a view of the parsed event, valid while the handler runs: a handler that
  // keeps it keeps a copy (toJson(), or the records it reads from it).
  using EventHandler = std::function<void(const JsonView& payload)>;
  using NoticeHandler = std::function<void(const std::string& text)>;

  virtual ~LiveChannel() = default;

  // Starts connecting in the background and keeps reconnecting until close(). Returns false, and
  // does nothing, when the URL cannot be used (malformed, or ws:// without allow_plain). Called
  // again, it ends the connection it has and goes on with the new URL; subscriptions stay.
  [[nodiscard]] virtual bool connect(const std::string& url, const LiveChannelOptions& options) = 0;

  // Main thread. The handler gets the event's first argument, or null when it has none.
  virtual void on(std::string_view eventName, EventHandler handler) = 0;

  // These run on the network thread: keep them short and hand work to the main-thread queue.
  // "open" follows each successful Socket.IO connect; "error" a failed attempt or a broken
  // connection; "close" the end of a connection that was open.
  virtual void onOpen(NoticeHandler handler) = 0;
  virtual void onError(NoticeHandler handler) = 0;
  virtual void onClose(NoticeHandler handler) = 0;

  // Main thread. Dropped, not queued, while not connected.
  virtual void emit(std::string_view eventName) = 0;
  virtual void emit(std::string_view eventName, const nlohmann::ordered_json& payload) = 0;

  // Main thread, once per frame: dispatches the events that arrived since the last call, in order.
  virtual void update() = 0;

  virtual bool isConnected() const = 0;

  // Ends the connection and the reconnecting. No notice or event is delivered after it returns.
  virtual void close() = 0;
};

}  // namespace engine

#pragma once
// The live channel over a real connection: Engine.IO 4 / Socket.IO 5 on a WebSocket over TLS
// (Boost.Beast and OpenSSL), driven by a network thread of its own or one it shares with other
// channels (LiveNetwork). It verifies the server's
// certificate and host name, answers pings, notices a dead connection and reconnects with
// backoff until close(). All Beast code lives in its .cpp file, which is slow to compile.
#include <memory>

#include "engine/net/live/LiveChannel.h"
#include "engine/net/live/LiveNetwork.h"

namespace engine {

class SocketIoClient : public LiveChannel {
 public:
  // Without a network the channel makes one of its own.
  explicit SocketIoClient(std::shared_ptr<LiveNetwork> network = nullptr);
  ~SocketIoClient() override;
  SocketIoClient(const SocketIoClient&) = delete;
  SocketIoClient& operator=(const SocketIoClient&) = delete;

  // Also false when the CA file cannot be loaded. A second connect() replaces the first.
  bool connect(const std::string& url, const LiveChannelOptions& options) override;
  void on(std::string_view eventName, EventHandler handler) override;
  void onOpen(NoticeHandler handler) override;
  void onError(NoticeHandler handler) override;
  void onClose(NoticeHandler handler) override;
  void emit(std::string_view eventName) override;
  void emit(std::string_view eventName, const nlohmann::ordered_json& payload) override;
  void update() override;
  bool isConnected() const override;
  // Waits until the network thread has let go of this channel; safe to call more than once and
  // from the destructor.
  void close() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

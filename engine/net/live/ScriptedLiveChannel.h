#pragma once
// A live channel driven by a test: it records the connect and every emit, and the test fires the
// connection notices and delivers server events by hand. Notices run on the calling thread and
// events wait for update(), as with the real transport. For unit tests only; it never connects.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/live/LiveChannel.h"
#include "engine/net/live/LiveEventDispatcher.h"

namespace engine {

class ScriptedLiveChannel : public LiveChannel {
 public:
  struct Emitted {
    std::string name;
    std::optional<nlohmann::ordered_json> payload;  // absent for an emit without a payload
  };

  bool connect(const std::string& url, const LiveChannelOptions& options) override;
  void on(std::string_view eventName, EventHandler handler) override;
  void onOpen(NoticeHandler handler) override { openHandler_ = std::move(handler); }
  void onError(NoticeHandler handler) override { errorHandler_ = std::move(handler); }
  void onClose(NoticeHandler handler) override { closeHandler_ = std::move(handler); }
  void emit(std::string_view eventName) override;
  void emit(std::string_view eventName, const nlohmann::ordered_json& payload) override;
  void update() override { dispatcher_.dispatch(); }
  bool isConnected() const override { return connected_; }
  void close() override;

  // Connects and calls the "open" handler with the text.
  void fireOpen(const std::string& text = "");
  // Disconnects and calls the "error" handler.
  void fireError(const std::string& text = "");
  // Disconnects and calls the "close" handler.
  void fireClose(const std::string& text = "");
  // Queues a server event for the next update().
  void deliver(std::string_view eventName, nlohmann::ordered_json payload = nullptr);

  const std::vector<Emitted>& emitted() const { return emitted_; }
  // Emits made while not connected, which the channel dropped.
  std::size_t dropped() const { return dropped_; }
  std::size_t connectCount() const { return connectCount_; }
  const std::string& url() const { return url_; }
  const LiveChannelOptions& options() const { return options_; }
  // Handlers subscribed per name, to check a component's subscriptions.
  std::size_t handlerCount(std::string_view eventName) const;
  void clearEmitted() { emitted_.clear(); }

 private:
  void record(std::string_view eventName, std::optional<nlohmann::ordered_json> payload);
  static void call(const NoticeHandler& handler, const std::string& text);

  LiveEventDispatcher dispatcher_;
  std::vector<std::string> subscriptions_;
  NoticeHandler openHandler_, errorHandler_, closeHandler_;
  std::vector<Emitted> emitted_;
  std::size_t dropped_ = 0;
  std::size_t connectCount_ = 0;
  bool connected_ = false;
  bool closed_ = false;
  std::string url_;
  LiveChannelOptions options_;
};

}  // namespace engine

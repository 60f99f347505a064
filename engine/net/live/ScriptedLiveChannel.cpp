/*
 * Stands in for a live connection by keeping two flags and a log. connect() only notes its
 * arguments; the fire calls set connected_ and run the notice handlers at once, while delivered
 * events are queued in dispatcher_ until update(). After close() the fire and deliver calls do
 * nothing until connect() is called again.
 */
#include "engine/net/live/ScriptedLiveChannel.h"

#include <algorithm>

namespace engine {

bool ScriptedLiveChannel::connect(const std::string& url, const LiveChannelOptions& options) {
  url_ = url;
  options_ = options;
  ++connectCount_;
  // Connecting again after close() brings the fire and deliver calls back to life.
  closed_ = false;
  // A new URL ends the connection there was; the test opens the next one.
  connected_ = false;
  return true;
}

void ScriptedLiveChannel::on(std::string_view eventName, EventHandler handler) {
  // The dispatcher gets the handler and this list only the name, for handlerCount(). close() does
  // not clear the list, so the count covers all subscriptions ever made.
  subscriptions_.emplace_back(eventName);
  dispatcher_.on(eventName, std::move(handler));
}

void ScriptedLiveChannel::emit(std::string_view eventName) {
  record(eventName, std::nullopt);
}

void ScriptedLiveChannel::emit(std::string_view eventName, const nlohmann::ordered_json& payload) {
  record(eventName, payload);
}

void ScriptedLiveChannel::close() {
  connected_ = false;
  closed_ = true;
  // Without this, an event queued before the close would still reach its handler at the next
  // update().
  dispatcher_.clear();
}

void ScriptedLiveChannel::fireOpen(const std::string& text) {
  if (closed_)
    return;
  connected_ = true;
  call(openHandler_, text);
}

void ScriptedLiveChannel::fireError(const std::string& text) {
  if (closed_)
    return;
  connected_ = false;
  call(errorHandler_, text);
}

void ScriptedLiveChannel::fireClose(const std::string& text) {
  if (closed_)
    return;
  connected_ = false;
  call(closeHandler_, text);
}

void ScriptedLiveChannel::deliver(std::string_view eventName, nlohmann::ordered_json payload) {
  // Only closed_ is tested, so a test may deliver events without calling fireOpen() first.
  if (closed_)
    return;
  dispatcher_.push(LiveEvent::of(std::string(eventName), payload));
}

std::size_t ScriptedLiveChannel::handlerCount(std::string_view eventName) const {
  return static_cast<std::size_t>(
      std::count(subscriptions_.begin(), subscriptions_.end(), eventName));
}

void ScriptedLiveChannel::record(std::string_view eventName,
                                 std::optional<nlohmann::ordered_json> payload) {
  if (!connected_) {
    ++dropped_;
    return;
  }
  emitted_.push_back(Emitted{std::string(eventName), std::move(payload)});
}

void ScriptedLiveChannel::call(const NoticeHandler& handler, const std::string& text) {
  // Calling an empty std::function throws, and a test need not set all three handlers.
  if (handler)
    handler(text);
}

}  // namespace engine

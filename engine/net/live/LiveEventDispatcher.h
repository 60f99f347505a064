#pragma once
// The hand-off of parsed live events from the network thread to the main thread, and the table
// of handlers by event name. Events are dispatched in arrival order; one without a handler is
// dropped. Not a general event bus: handlers are main-thread only and never removed.
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/live/LiveChannel.h"
#include "engine/net/live/LivePacket.h"

namespace engine {

class LiveEventDispatcher {
 public:
  // Main thread.
  void on(std::string_view eventName, LiveChannel::EventHandler handler);
  // Any thread.
  void push(LiveEvent event);
  // Main thread: runs the handlers of the events pushed before the call; returns how many events
  // were taken. Events pushed meanwhile wait for the next call.
  std::size_t dispatch();
  // Any thread: forgets the events not yet dispatched.
  void clear();

 private:
  // A deque keeps each handler in place while a handler subscribes another.
  std::map<std::string, std::deque<LiveChannel::EventHandler>, std::less<>> handlers_;
  std::mutex mutex_;
  std::vector<LiveEvent> pending_;
  std::vector<LiveEvent> batch_;
  // Dispatched events, handed back to the pushing thread to be freed there.
  std::vector<LiveEvent> spent_;
  bool dispatching_ = false;
};

}  // namespace engine

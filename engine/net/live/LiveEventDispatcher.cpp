#include "engine/net/live/LiveEventDispatcher.h"

namespace engine {

void LiveEventDispatcher::on(std::string_view eventName, LiveChannel::EventHandler handler) {
  auto it = handlers_.find(eventName);
  if (it == handlers_.end())
    it = handlers_.try_emplace(std::string(eventName)).first;
  it->second.push_back(std::move(handler));
}

void LiveEventDispatcher::push(LiveEvent event) {
  std::vector<LiveEvent> spent;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(event));
    spent.swap(spent_);
  }
  // Freed here, on the thread that allocated them: glibc frees from another thread contend on
  // the allocating thread's arena, which cost more than the parsing under a steady stream.
}

std::size_t LiveEventDispatcher::dispatch() {
  // A handler that pumps the channel itself would run over the batch being dispatched.
  if (dispatching_)
    return 0;
  dispatching_ = true;
  // Also when a handler throws: the rest of the batch is lost, the next frame works.
  struct Finish {
    LiveEventDispatcher& self;
    ~Finish() {
      {
        std::lock_guard lock(self.mutex_);
        if (self.spent_.empty())
          self.spent_.swap(self.batch_);
      }
      self.batch_.clear();
      self.dispatching_ = false;
    }
  } finish{*this};
  {
    std::lock_guard lock(mutex_);
    batch_.swap(pending_);
  }
  const std::size_t count = batch_.size();
  for (auto& event : batch_) {
    auto it = handlers_.find(event.name);
    if (it == handlers_.end())
      continue;
    auto& list = it->second;
    const JsonView payload = event.payload();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i])
        list[i](payload);
    }
  }
  return count;
}

void LiveEventDispatcher::clear() {
  std::lock_guard lock(mutex_);
  pending_.clear();
  spent_.clear();
}

}  // namespace engine

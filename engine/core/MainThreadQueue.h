#pragma once
// A thread-safe queue of jobs for the main thread. Any thread may post; the frame loop runs what
// was queued, in order, at the start of the next frame. Jobs posted while the queue runs wait for
// the frame after. This is the only hand-off between worker threads and the client's code.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Job = std::function<void()>;

  void post(Job job);
  // Runs the jobs queued before this call; returns how many ran. Main thread only.
  std::size_t runPending();
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Job> jobs_;
};

}  // namespace engine

/*
 * Passes jobs from posting threads to one consumer under a mutex.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(Job job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
}

std::size_t MainThreadQueue::runPending() {
  std::vector<Job> batch;
  {
    std::lock_guard lock(mutex_);
    // Jobs run outside the lock, so one may call post without deadlocking.
    batch.swap(jobs_);
  }
  for (auto& job : batch)
    job();
  return batch.size();
}

std::size_t MainThreadQueue::size() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

}  // namespace engine

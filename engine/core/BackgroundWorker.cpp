/*
 * Runs posted jobs one at a time on a thread of its own and passes their replies to the
 * main-thread queue.
 */
#include "engine/core/BackgroundWorker.h"

namespace engine {

BackgroundWorker::BackgroundWorker(MainThreadQueue& mainThread) : mainThread_(mainThread) {}

BackgroundWorker::~BackgroundWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable())
    worker_.join();
  *alive_ = false;
}

void BackgroundWorker::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!worker_.joinable())
      worker_ = std::thread([this] { work(); });
  }
  wake_.notify_one();
}

void BackgroundWorker::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Checked before the queue, so stopping wins over waiting jobs.
      if (stopping_)
        return;
      // Moved out so the job runs unlocked and post() never waits for it.
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Reply reply = job();
    if (!reply)
      continue;
    // Shares the flag instead of capturing this, because the reply may outlive the worker.
    mainThread_.post([alive = alive_, reply = std::move(reply)] {
      if (*alive)
        reply();
    });
  }
}

}  // namespace engine

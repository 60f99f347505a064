#pragma once
// One worker thread for calls that may block (a bus call, a helper program) so the main thread
// never waits on them. Jobs run in the order given; each returns what the main thread should do
// with its outcome, which runs through the main-thread queue in a later frame. Jobs still queued
// when the worker goes are dropped, and an answer that arrives after it went is not run.
// The thread starts with the first job, so a client that never needs it (a crowd's clients
// share nothing) has none.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/MainThreadQueue.h"

namespace engine {

class BackgroundWorker {
 public:
  using Reply = std::function<void()>;
  using Job = std::function<Reply()>;

  explicit BackgroundWorker(MainThreadQueue& mainThread);
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  // Any thread. `job` runs on the worker thread; the reply it returns (empty for none) runs on
  // the main thread.
  void post(Job job);

 private:
  void work();

  MainThreadQueue& mainThread_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine

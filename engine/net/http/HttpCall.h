#pragma once
// The shared state of one request in flight: its callback and whether it was cancelled. The
// handle, the transport and the delivery job each hold it, so whichever ends first is safe. It is
// not a scheduler: transports decide when to complete, this only makes completion run once, on
// the main thread, and never after cancel().
#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/http/HttpResponse.h"

namespace engine {

class HttpCall {
 public:
  using Callback = std::function<void(HttpResponse)>;

  explicit HttpCall(Callback onDone) : onDone_(std::move(onDone)) {}

  // Set by the transport before the handle is handed out; run once by the first cancel(), so the
  // transport can drop the work early. It must not call back into the caller.
  void setCancelHook(std::function<void()> hook) { cancelHook_ = std::move(hook); }

  // Main thread. After this the callback never runs; its captures are released now.
  void cancel();
  // Any thread.
  bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }
  // Main thread. True until the callback ran or the call was cancelled.
  bool pending() const { return !finished_ && !cancelled(); }
  // Main thread. Runs the callback once, unless cancelled or already completed.
  void complete(HttpResponse response);

  // Posts completion to `queue` for a later frame. The job does nothing if the transport that
  // owns `transportAlive` has died by then, or if the call was cancelled.
  static void completeLater(MainThreadQueue& queue, std::shared_ptr<HttpCall> call,
                            std::weak_ptr<const void> transportAlive, HttpResponse response);

 private:
  Callback onDone_;
  std::function<void()> cancelHook_;
  std::atomic<bool> cancelled_{false};
  bool finished_ = false;
};

// What send() returns: a cheap, copyable way to cancel. Cancelling an empty handle, a finished
// request, twice, or after the transport was destroyed is harmless. Dropping the handle does not
// cancel: the request then runs to completion and its callback runs.
class HttpHandle {
 public:
  HttpHandle() = default;
  explicit HttpHandle(std::shared_ptr<HttpCall> call) : call_(std::move(call)) {}

  // Main thread. Guarantees the callback never runs.
  void cancel() {
    if (call_)
      call_->cancel();
  }
  // Main thread. True while the callback may still run.
  bool pending() const { return call_ && call_->pending(); }

 private:
  std::shared_ptr<HttpCall> call_;
};

}  // namespace engine

#include "engine/net/http/HttpCall.h"

namespace engine {

void HttpCall::cancel() {
  if (cancelled_.exchange(true, std::memory_order_acq_rel))
    return;
  onDone_ = nullptr;
  if (auto hook = std::move(cancelHook_))
    hook();
}

void HttpCall::complete(HttpResponse response) {
  if (finished_ || cancelled())
    return;
  finished_ = true;
  cancelHook_ = nullptr;
  // Moved out first, so that the callback may drop the last reference to this call safely.
  Callback onDone = std::move(onDone_);
  onDone_ = nullptr;
  if (onDone)
    onDone(std::move(response));
}

void HttpCall::completeLater(MainThreadQueue& queue, std::shared_ptr<HttpCall> call,
                             std::weak_ptr<const void> transportAlive, HttpResponse response) {
  queue.post([call = std::move(call), alive = std::move(transportAlive),
              response = std::move(response)]() mutable {
    if (!alive.expired())
      call->complete(std::move(response));
  });
}

}  // namespace engine

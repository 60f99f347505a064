/*
 * Hands each notification to a worker that makes the blocking bus call, then wraps the outcome in
 * a reply for the main thread.
 */
#include "engine/notify/DbusDesktopNotifier.h"

#include "engine/notify/DbusNotify.h"

namespace engine {

DbusDesktopNotifier::DbusDesktopNotifier(MainThreadQueue& mainThread, std::string busAddress)
    : busAddress_(std::move(busAddress)), worker_(mainThread) {}

void DbusDesktopNotifier::show(const Notification& notification, Done done) {
  // Captured by value, since the caller's notification may be gone when the worker runs.
  worker_.post([address = busAddress_, notification, done = std::move(done)] {
    NotifyOutcome outcome = notifyOverDbus(notification, address);
    // Calling an empty std::function would throw, so no callback means an empty reply.
    if (!done)
      return BackgroundWorker::Reply();
    return BackgroundWorker::Reply([done, outcome] { done(outcome); });
  });
}

}  // namespace engine

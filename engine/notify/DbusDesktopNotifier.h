#pragma once
// Desktop notifications over the session D-Bus, off the main thread: a bus call may wait on a
// slow service, so each runs on a worker of its own and its outcome comes back through the
// main-thread queue.
#include <string>

#include "engine/core/BackgroundWorker.h"
#include "engine/notify/DesktopNotifier.h"

namespace engine {

class DbusDesktopNotifier : public DesktopNotifier {
 public:
  // `busAddress` empty: the session bus of the environment.
  explicit DbusDesktopNotifier(MainThreadQueue& mainThread, std::string busAddress = {});

  void show(const Notification& notification, Done done) override;

 private:
  std::string busAddress_;
  BackgroundWorker worker_;
};

}  // namespace engine

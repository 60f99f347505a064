#pragma once
// The notifier of unit tests: it keeps what it was asked to show and answers at once (in the
// next frame, as the real one does) with shown, or with no service when told there is none.
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/notify/DesktopNotifier.h"

namespace engine {

class RecordingNotifier : public DesktopNotifier {
 public:
  explicit RecordingNotifier(MainThreadQueue& mainThread) : mainThread_(mainThread) {}

  void show(const Notification& notification, Done done) override;

  std::vector<Notification> shown;
  bool serviceRuns = true;

 private:
  MainThreadQueue& mainThread_;
  std::uint32_t nextId_ = 1;
};

}  // namespace engine

#pragma once
// Test support: a notification service on a private session bus that records every call it
// gets, in place of the desktop's. It owns the name org.freedesktop.Notifications on the bus it
// is given and answers Notify (with increasing ids), CloseNotification, GetCapabilities and
// GetServerInformation as a real one does; the client speaks the real protocol to it.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct ReceivedNotification {
  std::string appName;
  std::uint32_t replacesId = 0;
  std::string icon;
  std::string summary;
  std::string body;
  std::vector<std::string> actions;
  int urgency = -1;  // the "urgency" hint, -1 when absent
  std::int32_t expireTimeout = 0;
};

class FakeNotificationService {
 public:
  // Connects to the bus at `busAddress` and takes the service's name; throws std::runtime_error
  // when it cannot.
  explicit FakeNotificationService(const std::string& busAddress);
  ~FakeNotificationService();
  FakeNotificationService(const FakeNotificationService&) = delete;
  FakeNotificationService& operator=(const FakeNotificationService&) = delete;

  std::vector<ReceivedNotification> received() const;
  // Waits until at least `count` notifications arrived; false after `timeout`.
  bool waitFor(std::size_t count, std::chrono::milliseconds timeout) const;
  // Called on the service's thread for each Notify, e.g. to print it.
  void onNotify(std::function<void(const ReceivedNotification&)> listener);

  // Internal: the bus handlers record through this.
  void record(ReceivedNotification notification);
  struct Bus;

 private:
  void serve();

  Bus* bus_ = nullptr;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<ReceivedNotification> received_;
  std::function<void(const ReceivedNotification&)> listener_;
};

}  // namespace engine

#pragma once
// Putting a message in front of the person outside the app's window: the desktop's notification
// service in place of a phone's notification centre. One real implementation speaks
// org.freedesktop.Notifications over the session D-Bus (DbusDesktopNotifier); tests use
// RecordingNotifier. Where no service answers, the caller is told so and decides what to do
// instead (the client writes the message to its log).
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct Notification {
  std::string appName = "Lottamo";
  std::string title;
  std::string body;
  std::string icon;  // a themed icon name or an absolute file path; empty for none
};

struct NotifyOutcome {
  bool shown = false;
  std::uint32_t id = 0;  // the service's id for the notification when shown
  std::string detail;    // why it was not shown
};

class DesktopNotifier {
 public:
  using Done = std::function<void(const NotifyOutcome&)>;
  virtual ~DesktopNotifier() = default;
  // Main thread. `done` runs on the main thread in a later frame, or not at all when the
  // notifier goes first.
  virtual void show(const Notification& notification, Done done) = 0;
};

}  // namespace engine

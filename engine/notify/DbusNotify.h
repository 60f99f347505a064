#pragma once
// One call of org.freedesktop.Notifications.Notify on a session bus, through sd-bus, start to
// end: connect, call, read the id, disconnect. Blocking (at most `timeout`); the notifier runs
// it on its own thread, and `lottamo --notify` (what a timer runs after the app has quit) runs it
// directly.
#include <chrono>
#include <string>

#include "engine/notify/DesktopNotifier.h"

namespace engine {

// `busAddress` empty: the session bus of the environment (DBUS_SESSION_BUS_ADDRESS, else the
// user's runtime folder).
NotifyOutcome notifyOverDbus(const Notification& notification, const std::string& busAddress = {},
                             std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace engine

/*
 * Makes one Notify call per connection and blocks until the answer, an error or the timeout.
 * openBus connects, notifyOverDbus builds the message in the order of the method's signature,
 * sends it and reads back the id. sd-bus reports failure as a negative errno; each failing step
 * returns early with shown still false and the reason in detail. The bus and the messages are held
 * by smart pointers, so those early returns release them.
 */
#include "engine/notify/DbusNotify.h"

#include <systemd/sd-bus.h>

#include <cstring>
#include <memory>

namespace engine {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr std::uint8_t kUrgencyNormal = 1;
constexpr std::int32_t kServerDefaultTimeout = -1;

struct BusCloser {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct MessageUnref {
  void operator()(sd_bus_message* m) const { sd_bus_message_unref(m); }
};
using Bus = std::unique_ptr<sd_bus, BusCloser>;
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

// Takes the negative code as sd-bus returns it and turns the sign round for strerror.
std::string why(const char* step, int error) {
  return std::string(step) + ": " + std::strerror(-error);
}

// A connection to the named bus, or to the session bus of the environment.
Bus openBus(const std::string& address, std::string& failure) {
  sd_bus* raw = nullptr;
  int r = 0;
  if (address.empty()) {
    r = sd_bus_open_user(&raw);
  } else {
    // A given address takes four steps, each skipped once one has failed. Being a bus client must
    // be set before the start, as it makes sd-bus register with the bus daemon and get a name
    // there.
    r = sd_bus_new(&raw);
    if (r >= 0)
      r = sd_bus_set_address(raw, address.c_str());
    if (r >= 0)
      r = sd_bus_set_bus_client(raw, 1);
    if (r >= 0)
      r = sd_bus_start(raw);
  }
  if (r < 0) {
    // Still null when creating the connection was what failed.
    if (raw)
      sd_bus_unref(raw);
    failure = why("no session bus", r);
    return nullptr;
  }
  return Bus(raw);
}

}  // namespace

NotifyOutcome notifyOverDbus(const Notification& n, const std::string& busAddress,
                             std::chrono::milliseconds timeout) {
  NotifyOutcome outcome;
  // On failure openBus has already written the reason into the outcome.
  Bus bus = openBus(busAddress, outcome.detail);
  if (!bus)
    return outcome;
  sd_bus_message* raw = nullptr;
  int r = sd_bus_message_new_method_call(bus.get(), &raw, kService, kPath, kInterface, "Notify");
  if (r < 0) {
    outcome.detail = why("cannot build the call", r);
    return outcome;
  }
  Message call(raw);
  // Notify(app_name s, replaces_id u, app_icon s, summary s, body s, actions as, hints a{sv},
  // expire_timeout i); the body is plain text as given, the service may show it as it likes.
  r = sd_bus_message_append(call.get(), "susss", n.appName.c_str(), 0u, n.icon.c_str(),
                            n.title.c_str(), n.body.c_str());
  // A null list appends an empty array: the notification offers no actions. The argument cannot be
  // left out, as the signature requires it.
  if (r >= 0)
    r = sd_bus_message_append_strv(call.get(), nullptr);
  // One dictionary entry: its key, then a variant holding a single byte.
  if (r >= 0)
    r = sd_bus_message_append(call.get(), "a{sv}", 1, "urgency", "y", kUrgencyNormal);
  if (r >= 0)
    r = sd_bus_message_append(call.get(), "i", kServerDefaultTimeout);
  if (r < 0) {
    outcome.detail = why("cannot build the call", r);
    return outcome;
  }
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* replyRaw = nullptr;
  // sd-bus counts in microseconds, so the default of 5 s is 5000 ms and becomes 5,000,000.
  const auto usec = static_cast<std::uint64_t>(timeout.count()) * 1000;
  r = sd_bus_call(bus.get(), call.get(), usec, &error, &replyRaw);
  // Null after a failed call, and unique_ptr then skips the deleter.
  Message reply(replyRaw);
  if (r < 0) {
    // An error reply from the bus or the service brings its own message; a local failure may leave
    // only the errno. The text is copied before the error is freed.
    outcome.detail = std::string("no notification service: ") +
                     (error.message ? error.message : std::strerror(-r));
    sd_bus_error_free(&error);
    return outcome;
  }
  sd_bus_error_free(&error);
  std::uint32_t id = 0;
  r = sd_bus_message_read(reply.get(), "u", &id);
  if (r < 0) {
    outcome.detail = why("the service's answer", r);
    return outcome;
  }
  outcome.shown = true;
  outcome.id = id;
  return outcome;
}

}  // namespace engine

/*
 * Stands in for the desktop's notification service on a test bus. The constructor connects,
 * registers the object and takes the well-known name, then a thread runs serve, which lets sd-bus
 * dispatch calls to the handlers in kVtable. onNotify unpacks a call and hands it to record, which
 * stores it under the mutex, wakes waitFor and calls the listener. Tests read the results from
 * their own thread through received and waitFor.
 */
#include "engine/notify/FakeNotificationService.h"

#include <systemd/sd-bus.h>

#include <cstring>
#include <stdexcept>

namespace engine {

// Passed to the handlers as userdata, which is how these plain functions reach the service object
// and the id counter. It must outlive the registration.
struct FakeNotificationService::Bus {
  sd_bus* bus = nullptr;
  sd_bus_slot* slot = nullptr;
  FakeNotificationService* owner = nullptr;
  std::uint32_t nextId = 1;
};

namespace {

constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

// Reads the hints dictionary, keeping the "urgency" byte.
int readHints(sd_bus_message* m, ReceivedNotification& n) {
  // Entering a container returns a positive number when there is one to enter and 0 at the end of
  // the array, which ends the loop below.
  int r = sd_bus_message_enter_container(m, 'a', "{sv}");
  if (r < 0)
    return r;
  while ((r = sd_bus_message_enter_container(m, 'e', "sv")) > 0) {
    const char* key = nullptr;
    if ((r = sd_bus_message_read(m, "s", &key)) < 0)
      return r;
    std::uint8_t urgency = 0;
    // Other hints are skipped as whole variants, so that the entry can be left and the next one
    // read.
    if (std::strcmp(key, "urgency") == 0 && sd_bus_message_read(m, "v", "y", &urgency) >= 0)
      n.urgency = urgency;
    else if ((r = sd_bus_message_skip(m, "v")) < 0)
      return r;
    if ((r = sd_bus_message_exit_container(m)) < 0)
      return r;
  }
  if (r < 0)
    return r;
  return sd_bus_message_exit_container(m);
}

// Arguments must be read in the order of the signature. A negative return makes sd-bus answer the
// caller with an error.
int onNotify(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto* bus = static_cast<FakeNotificationService::Bus*>(userdata);
  ReceivedNotification n;
  const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
  int r = sd_bus_message_read(m, "susss", &app, &n.replacesId, &icon, &summary, &body);
  if (r < 0)
    return r;
  // The strings belong to the message, so they are copied for use after the call.
  n.appName = app;
  n.icon = icon;
  n.summary = summary;
  n.body = body;
  char** actions = nullptr;
  // Unlike the strings above, this list and its entries are allocated for the caller, who has to
  // free both.
  if ((r = sd_bus_message_read_strv(m, &actions)) < 0)
    return r;
  for (char** a = actions; a && *a; ++a) {
    n.actions.emplace_back(*a);
    std::free(*a);
  }
  std::free(actions);
  if ((r = readHints(m, n)) < 0)
    return r;
  if ((r = sd_bus_message_read(m, "i", &n.expireTimeout)) < 0)
    return r;
  // A replaced notification keeps its id. On a fresh service two calls with 0 get 1 and 2, while a
  // call replacing 7 gets 7 and leaves the counter alone.
  const std::uint32_t id = n.replacesId ? n.replacesId : bus->nextId++;
  // Recorded before the reply goes out, so a sender that has its answer can rely on finding the
  // notification in received().
  bus->owner->record(std::move(n));
  return sd_bus_reply_method_return(m, "u", id);
}

// Reads the id to check the argument and answers with nothing; the recorded notifications stay as
// they are.
int onClose(sd_bus_message* m, void*, sd_bus_error*) {
  std::uint32_t id = 0;
  int r = sd_bus_message_read(m, "u", &id);
  if (r < 0)
    return r;
  return sd_bus_reply_method_return(m, "");
}

int onCapabilities(sd_bus_message* m, void*, sd_bus_error*) {
  // The 1 is the number of strings in the array that follows.
  return sd_bus_reply_method_return(m, "as", 1, "body");
}

int onServerInformation(sd_bus_message* m, void*, sd_bus_error*) {
  return sd_bus_reply_method_return(m, "ssss", "lottamo-test-notifications", "lottamo", "1", "1.2");
}

const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", onNotify, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("CloseNotification", "u", "", onClose, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetCapabilities", "", "as", onCapabilities, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetServerInformation", "", "ssss", onServerInformation,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

}  // namespace

FakeNotificationService::FakeNotificationService(const std::string& busAddress) : bus_(new Bus) {
  bus_->owner = this;
  // Does not return: the steps after each check rely on its throw.
  auto fail = [&](const char* step, int r) {
    if (bus_->bus)
      sd_bus_flush_close_unref(bus_->bus);
    delete bus_;
    bus_ = nullptr;
    throw std::runtime_error(std::string("test notification service: ") + step + ": " +
                             std::strerror(-r));
  };
  int r = sd_bus_new(&bus_->bus);
  if (r >= 0)
    r = sd_bus_set_address(bus_->bus, busAddress.c_str());
  if (r >= 0)
    r = sd_bus_set_bus_client(bus_->bus, 1);
  if (r >= 0)
    r = sd_bus_start(bus_->bus);
  if (r < 0)
    fail("cannot connect to the bus", r);
  // The object is served before the name is taken, so a client that finds the name finds the
  // object too.
  r = sd_bus_add_object_vtable(bus_->bus, &bus_->slot, kPath, kName, kVtable, bus_);
  if (r < 0)
    fail("cannot serve the object", r);
  // Without flags the request fails when another service on the bus already owns the name.
  r = sd_bus_request_name(bus_->bus, kName, 0);
  if (r < 0)
    fail("cannot take the name", r);
  // Started last, as from here until the join the connection belongs to this thread.
  thread_ = std::thread([this] { serve(); });
}

FakeNotificationService::~FakeNotificationService() {
  // serve looks at this between rounds and waits at most 50 ms in each, so the join is short
  // unless a handler is busy.
  stopping_ = true;
  if (thread_.joinable())
    thread_.join();
  if (bus_) {
    // Freed only after the join, when no handler can be using them.
    sd_bus_slot_unref(bus_->slot);
    sd_bus_flush_close_unref(bus_->bus);
    delete bus_;
  }
}

void FakeNotificationService::serve() {
  while (!stopping_) {
    // A positive result means that something was handled and more may be queued, so it tries again
    // before waiting. An error ends the thread.
    const int r = sd_bus_process(bus_->bus, nullptr);
    if (r < 0)
      return;
    if (r > 0)
      continue;
    sd_bus_wait(bus_->bus, 50 * 1000);
  }
}

void FakeNotificationService::record(ReceivedNotification notification) {
  std::function<void(const ReceivedNotification&)> listener;
  {
    std::lock_guard lock(mutex_);
    received_.push_back(notification);
    // Copied under the lock and called outside it, so a listener may call received() without
    // blocking on the mutex. It runs on the service's thread.
    listener = listener_;
  }
  changed_.notify_all();
  if (listener)
    listener(notification);
}

// Replaces an earlier listener; notifications that were already recorded are not repeated to the
// new one.
void FakeNotificationService::onNotify(std::function<void(const ReceivedNotification&)> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

std::vector<ReceivedNotification> FakeNotificationService::received() const {
  // Returns a copy, as the service's thread may go on adding to the list.
  std::lock_guard lock(mutex_);
  return received_;
}

bool FakeNotificationService::waitFor(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Counts from the start of the service, so it returns at once when enough have already come, and
  // gives false when the time runs out first.
  return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

}  // namespace engine

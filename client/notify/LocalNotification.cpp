/*
 * Keeps at most one pending reminder, mirrored in the store and carried by either the session
 * timer or the component's own Invoke. A request enters through setNotification, which drops the
 * old reminder with cancelPending and hands the new one to schedule. That tries the session timer
 * first and falls back to Invoke when no command is configured or the timer reports failure. The
 * sessionTimer flag records which of the two will fire, and both fireReminder and cancelPending go
 * by it. At Start, load takes over a session timer left by an earlier run.
 */
#include "client/notify/LocalNotification.h"

#include <chrono>
#include <functional>
#include <sstream>

#include "client/notify/DesktopNotice.h"
#include "client/records/Constants.h"
#include "client/session/ClientContext.h"

namespace lottamo {

LocalNotification::LocalNotification() {
  registerMethod("fireReminder", [this] { fireReminder(); });
}

void LocalNotification::Start() {
  load();
}

std::int64_t LocalNotification::nowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(context(*this).clock->utcNow().time_since_epoch()).count();
}

// The mask keeps the low 32 bits of the path's hash, so at most eight hex digits follow the
// prefix.
std::string LocalNotification::timerName() const {
  std::ostringstream name;
  name << "lottamo-reminder-" << std::hex
       << (std::hash<std::string>{}(context(*this).dataFolder->root().string()) & 0xffffffffu);
  return name.str();
}

void LocalNotification::setNotification(double milliseconds, const std::string& gameKey) {
  // Further than two days ahead: the reminder already pending stays.
  if (milliseconds > Constants::TWO_DAYS)
    return;
  // A lobby delay of 480000 ms becomes 540000 ms, which puts the reminder 540 seconds from now.
  const auto delayMs = static_cast<std::int64_t>(milliseconds + kLaterThanLobbyMs);
  const Pending next{gameKey, nowMs() + delayMs, false};
  if (pending_ && pending_->game == next.game &&
      std::abs(pending_->fireAtMs - next.fireAtMs) < kSameTimeMs)
    return;
  cancelPending();
  schedule(next, delayMs);
}

// An empty list cancels whatever is pending, since no key can match.
void LocalNotification::keepOnlyFor(const std::vector<std::string>& listedGameKeys) {
  if (!pending_)
    return;
  for (const auto& key : listedGameKeys)
    if (key == pending_->game)
      return;
  // Reported before cancelPending, which resets the pending_ whose game is read here.
  reportMilestone(context(*this), "reminder_cancelled", {{"game", pending_->game}});
  cancelPending();
}

bool LocalNotification::reminds(const std::string& gameKey) const {
  return pending_ && pending_->game == gameKey && pending_->fireAtMs > nowMs();
}

void LocalNotification::schedule(const Pending& reminder, std::int64_t delayMs) {
  auto& ctx = context(*this);
  // Set and saved before the timer is asked, because the callback compares its own copy with
  // pending_ to learn whether it is still wanted.
  pending_ = reminder;
  save();
  // Rounds up to whole seconds, so the reminder never comes early: 1 ms gives 1 second, 540000 ms
  // gives 540.
  const auto seconds = std::chrono::seconds((delayMs + 999) / 1000);
  auto inApp = [this, reminder, seconds] {
    Invoke("fireReminder", static_cast<double>(seconds.count()));
    reportMilestone(context(*this), "reminder_scheduled",
                    {{"game", reminder.game}, {"in_seconds", seconds.count()}, {"via", "app"}});
  };
  if (ctx.notifyCommand.empty()) {
    inApp();
    return;
  }
  std::vector<std::string> show = ctx.notifyCommand;
  show.push_back(kTitle);
  show.push_back(kText);
  ctx.userTimer->schedule(
      timerName(), seconds, show,
      [this, alive = lifetime(), reminder, seconds, inApp](bool ok, const std::string& detail) {
        // The lifetime check must stay first, as pending_ belongs to the component. The rest
        // discards an answer for a reminder that has since been cancelled or replaced.
        if (alive.expired() || !pending_ || pending_->game != reminder.game ||
            pending_->fireAtMs != reminder.fireAtMs)
          return;
        auto& ctx = context(*this);
        if (!ok) {
          if (!toldNoTimer_)
            ctx.log->info("no session timer (" + detail +
                          "): reminders fire only while Lottamo runs");
          toldNoTimer_ = true;
          inApp();
          return;
        }
        pending_->sessionTimer = true;
        save();
        ctx.log->debug("reminder set: " + detail);
        reportMilestone(
            ctx, "reminder_scheduled",
            {{"game", reminder.game}, {"in_seconds", seconds.count()}, {"via", "session timer"}});
      });
}

void LocalNotification::cancelPending() {
  CancelInvoke("fireReminder");
  if (pending_ && pending_->sessionTimer)
    context(*this).userTimer->cancel(timerName(), [](bool, const std::string&) {});
  pending_.reset();
  save();
}

void LocalNotification::fireReminder() {
  // A reminder held by the session timer is shown by that timer's command, so showing it here too
  // would double it.
  if (!pending_ || pending_->sessionTimer)
    return;
  pending_.reset();
  save();
  showDesktopNotice(*this, "reminder", {"Lottamo", kTitle, kText, ""});
}

void LocalNotification::load() {
  auto& ctx = context(*this);
  // With exceptions turned off, an empty or malformed string parses to a discarded value, which
  // fails is_object below and leaves nothing pending.
  Json stored = Json::parse(ctx.store->getString(kStoreKey, ""), nullptr, false);
  pending_.reset();
  // A reminder the app itself was to fire went with the run that set it; a session timer's
  // stays until its time.
  if (stored.is_object() && jsonread::text(stored, "game") != "" &&
      stored.value("session_timer", false) && stored.value("fire_at_ms", std::int64_t{0}) > nowMs())
    pending_ =
        Pending{jsonread::text(stored, "game"), stored.value("fire_at_ms", std::int64_t{0}), true};
  // Also clears the key when the stored reminder was not taken over.
  save();
}

void LocalNotification::save() {
  auto& store = *context(*this).store;
  if (!pending_) {
    store.deleteKey(kStoreKey);
  } else {
    Json stored = Json::object();
    stored["game"] = pending_->game;
    stored["fire_at_ms"] = pending_->fireAtMs;
    stored["session_timer"] = pending_->sessionTimer;
    store.setString(kStoreKey, stored.dump());
  }
  store.flush();
}

}  // namespace lottamo

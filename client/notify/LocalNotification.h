#pragma once
// The one reminder before the next real-prize game, on "MainCanvas" beside the lobby. It fires
// one minute before the game starts, as its text says (the lobby's delay counts to two minutes
// before), through a timer of the person's session so it comes even after the app has quit;
// where no session timer can be had it fires from the app while it runs, and the log says so.
// A reminder is set once per game and start: the lobby's updates every few seconds change
// nothing until the next game or its start changes, which replaces it. It is cancelled when its
// game leaves the list. What is pending is kept in the store ("LMReminder"), so a restart can
// still cancel a session timer that an earlier run set.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/lobby/RealGameReminder.h"
#include "engine/core/Component.h"

namespace lottamo {

class LocalNotification : public engine::Component, public RealGameReminder {
 public:
  static constexpr const char* kTitle = "Lottamo";
  static constexpr const char* kText = "Real Prize Game Starts In One Minute !";
  static constexpr const char* kStoreKey = "LMReminder";
  // The lobby's delay counts to two minutes before the start; the text promises one.
  static constexpr double kLaterThanLobbyMs = 60000;
  // A reminder whose time moved by less than this is the same reminder.
  static constexpr std::int64_t kSameTimeMs = 2000;

  struct Pending {
    std::string game;
    std::int64_t fireAtMs = 0;  // device UTC, milliseconds since the epoch
    bool sessionTimer = false;  // false: fires from the app, only while it runs
  };

  LocalNotification();

  void Start() override;
  void setNotification(double milliseconds, const std::string& gameKey) override;
  void keepOnlyFor(const std::vector<std::string>& listedGameKeys) override;
  bool reminds(const std::string& gameKey) const override;

  const std::optional<Pending>& pending() const { return pending_; }
  // The session timer's name: one per data folder, so two players on one desktop keep theirs.
  std::string timerName() const;

 private:
  void fireReminder();
  void schedule(const Pending& reminder, std::int64_t delayMs);
  void cancelPending();
  std::int64_t nowMs() const;
  void load();
  void save();

  std::optional<Pending> pending_;
  bool toldNoTimer_ = false;
};

}  // namespace lottamo

#pragma once
// A timer of the person's session that runs a command later, whether the app still runs then or
// not: how a reminder outlives the app on the desktop. SystemdUserTimer asks the user's service
// manager (`systemd-run --user --on-active=`); where none runs the timer is refused and the
// caller keeps its own timer, which lasts only while the app runs. RecordingUserTimer is the
// fake of unit tests.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/BackgroundWorker.h"

namespace engine {

class UserTimer {
 public:
  // True when the session's timer took the request; `detail` says why not.
  using Done = std::function<void(bool ok, const std::string& detail)>;
  virtual ~UserTimer() = default;
  // Main thread. Replaces any timer called `name`: `command` runs `delay` from now. `done` runs
  // on the main thread in a later frame.
  virtual void schedule(const std::string& name, std::chrono::seconds delay,
                        const std::vector<std::string>& command, Done done) = 0;
  // Main thread. Cancels the timer called `name`, if there is one.
  virtual void cancel(const std::string& name, Done done) = 0;
};

struct SystemdUserTimerCommands {
  // What starts a transient timer, before its options ("--unit=", "--on-active=", ...).
  std::vector<std::string> run{"systemd-run", "--user"};
  // What stops a unit, before the unit's name.
  std::vector<std::string> stop{"systemctl", "--user", "stop"};
};

class SystemdUserTimer : public UserTimer {
 public:
  SystemdUserTimer(MainThreadQueue& mainThread, SystemdUserTimerCommands commands = {});

  void schedule(const std::string& name, std::chrono::seconds delay,
                const std::vector<std::string>& command, Done done) override;
  void cancel(const std::string& name, Done done) override;

  // The command lines a request runs, in order (for the log and for tests).
  std::vector<std::string> scheduleCommand(const std::string& name, std::chrono::seconds delay,
                                           const std::vector<std::string>& command) const;
  std::vector<std::string> stopCommand(const std::string& name) const;

 private:
  SystemdUserTimerCommands commands_;
  BackgroundWorker worker_;
};

class RecordingUserTimer : public UserTimer {
 public:
  struct Pending {
    std::string name;
    std::chrono::seconds delay;
    std::vector<std::string> command;
  };

  explicit RecordingUserTimer(MainThreadQueue& mainThread) : mainThread_(mainThread) {}

  void schedule(const std::string& name, std::chrono::seconds delay,
                const std::vector<std::string>& command, Done done) override;
  void cancel(const std::string& name, Done done) override;

  // Timers now pending, by name, and every request in order ("schedule NAME" / "cancel NAME").
  std::vector<Pending> pending;
  std::vector<std::string> requests;
  // False: no user manager runs, every request is refused.
  bool managerRuns = true;

 private:
  void answer(Done done, bool ok);
  MainThreadQueue& mainThread_;
};

}  // namespace engine

#include "engine/notify/UserTimer.h"

#include "engine/platform/Command.h"

namespace engine {

namespace {

constexpr auto kCommandTimeout = std::chrono::seconds(10);

// One command line as the log shows it.
std::string shown(const std::vector<std::string>& argv) {
  std::string line;
  for (const auto& word : argv)
    line += (line.empty() ? "" : " ") + word;
  return line;
}

BackgroundWorker::Reply reply(UserTimer::Done done, bool ok, std::string detail) {
  if (!done)
    return {};
  return [done = std::move(done), ok, detail = std::move(detail)] { done(ok, detail); };
}

// What the program said on failure, as the end of a log line: ": Failed to connect to bus".
std::string saidOnStderr(const CommandResult& ran) {
  const std::string said = ran.errors.substr(0, ran.errors.find('\n'));
  return said.empty() ? "" : ": " + said;
}

}  // namespace

SystemdUserTimer::SystemdUserTimer(MainThreadQueue& mainThread, SystemdUserTimerCommands commands)
    : commands_(std::move(commands)), worker_(mainThread) {}

std::vector<std::string> SystemdUserTimer::scheduleCommand(
    const std::string& name, std::chrono::seconds delay,
    const std::vector<std::string>& command) const {
  std::vector<std::string> argv = commands_.run;
  argv.push_back("--unit=" + name);
  argv.push_back("--on-active=" + std::to_string(delay.count()) + "s");
  // The default accuracy is a minute; a reminder a minute before a game must not come late.
  argv.push_back("--timer-property=AccuracySec=1s");
  argv.push_back("--collect");
  argv.push_back("--quiet");
  argv.push_back("--");
  argv.insert(argv.end(), command.begin(), command.end());
  return argv;
}

std::vector<std::string> SystemdUserTimer::stopCommand(const std::string& name) const {
  std::vector<std::string> argv = commands_.stop;
  argv.push_back(name + ".timer");
  return argv;
}

void SystemdUserTimer::schedule(const std::string& name, std::chrono::seconds delay,
                                const std::vector<std::string>& command, Done done) {
  auto stop = stopCommand(name);
  auto start = scheduleCommand(name, delay, command);
  worker_.post([stop, start, done = std::move(done)] {
    // A timer of that name would make the new one fail; none there is not an error.
    runCommand(stop, kCommandTimeout);
    auto ran = runCommand(start, kCommandTimeout);
    if (!ran)
      return reply(done, false, "could not run " + shown(start));
    if (ran->exitCode != 0)
      return reply(
          done, false,
          shown(start) + " exited with " + std::to_string(ran->exitCode) + saidOnStderr(*ran));
    return reply(done, true, shown(start));
  });
}

void SystemdUserTimer::cancel(const std::string& name, Done done) {
  auto stop = stopCommand(name);
  worker_.post([stop, done = std::move(done)] {
    auto ran = runCommand(stop, kCommandTimeout);
    const bool ok = ran && ran->exitCode == 0;
    return reply(done, ok, shown(stop));
  });
}

}  // namespace engine

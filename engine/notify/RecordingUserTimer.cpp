/*
 * Keeps the timers in memory and starts nothing. Each call is logged in requests even when
 * refused, while pending changes only if managerRuns is true; answer then posts the result for a
 * later run of the queue.
 */
#include <algorithm>

#include "engine/notify/UserTimer.h"

namespace engine {

void RecordingUserTimer::answer(Done done, bool ok) {
  if (done)
    mainThread_.post([done = std::move(done), ok] {
      done(ok, ok ? "recorded" : "no user service manager in this test");
    });
}

void RecordingUserTimer::schedule(const std::string& name, std::chrono::seconds delay,
                                  const std::vector<std::string>& command, Done done) {
  requests.push_back("schedule " + name);
  if (managerRuns) {
    // Dropping the old entry first keeps names unique: scheduling "r" for 60s and then 30s leaves
    // one entry, of 30s.
    std::erase_if(pending, [&](const Pending& p) { return p.name == name; });
    pending.push_back({name, delay, command});
  }
  answer(std::move(done), managerRuns);
}

void RecordingUserTimer::cancel(const std::string& name, Done done) {
  requests.push_back("cancel " + name);
  if (managerRuns)
    std::erase_if(pending, [&](const Pending& p) { return p.name == name; });
  answer(std::move(done), managerRuns);
}

}  // namespace engine

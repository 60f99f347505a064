/*
 * After each frame, carries out the command-line actions whose time has come: taps, then
 * screenshots, then the scene dump that ends the run. Finished entries leave their lists, so each
 * tap or screenshot is tried once, even if it fails.
 */
#include "app/TimedActions.h"

#include <algorithm>
#include <ostream>

#include "engine/ui/SceneDump.h"
#include "engine/ui/Tap.h"

namespace lottamo {

TimedActions::TimedActions(const Options& options, std::ostream& out, std::ostream& err)
    : taps_(options.taps),
      screenshots_(options.screenshots),
      dumpAfter_(options.dumpAfterSeconds),
      out_(out),
      err_(err) {
  // Earliest first; taps at the same second keep their command-line order.
  std::stable_sort(taps_.begin(), taps_.end(),
                   [](auto& a, auto& b) { return a.seconds < b.seconds; });
}

bool TimedActions::afterFrame(engine::World& world) {
  double now = world.unscaledTime();
  while (!taps_.empty() && taps_.front().seconds <= now) {
    // Copied first, because the erase invalidates a reference to the front entry.
    auto tap = taps_.front();
    taps_.erase(taps_.begin());
    bool tapped = tap_ ? tap_(tap.name) : engine::tapByName(world, tap.name);
    if (!tapped)
      err_ << "lottamo: no active button named '" << tap.name << "' at " << now << " s\n";
  }
  // This list is unsorted, so a later entry may be due before an earlier one.
  for (auto it = screenshots_.begin(); it != screenshots_.end();) {
    if (it->seconds > now) {
      ++it;
      continue;
    }
    if (!screenshot_ || !screenshot_(it->file))
      err_ << "lottamo: no screenshot of " << it->file.string() << " (no window)\n";
    it = screenshots_.erase(it);
  }
  if (dumpAfter_ && *dumpAfter_ <= now) {
    out_ << engine::dumpScene(world).dump() << '\n';
    out_.flush();
    // Only the dump ends the run.
    return false;
  }
  return true;
}

}  // namespace lottamo

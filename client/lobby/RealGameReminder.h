#pragma once
// The local reminder the lobby sets before a real-prize game: `milliseconds` from now is two
// minutes before that game's start. The notifications feature implements it.
#include <string>
#include <vector>

namespace lottamo {

class RealGameReminder {
 public:
  virtual ~RealGameReminder() = default;
  // `gameKey` names the game reminded of (its tile key), so the reminder can go with it.
  virtual void setNotification(double milliseconds, const std::string& gameKey) = 0;
  // The real-prize games listed now, after an update that reminded of none of them: a pending
  // reminder for a game no longer listed is cancelled.
  virtual void keepOnlyFor(const std::vector<std::string>& listedGameKeys) = 0;
  // Whether a reminder of that game is set and still to come.
  virtual bool reminds(const std::string& gameKey) const = 0;
};

}  // namespace lottamo

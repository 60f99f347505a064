#pragma once
// The countdown a game tile shows: a number and a unit for the time left until a game starts.
// Classic and real-prize tiles round differently, so each kind has its own rule.
#include <cstdint>
#include <optional>
#include <string>

namespace lottamo {

struct TileCountdown {
  std::string number;
  std::string unit;
  // The whole seconds left when the unit is "Secs"; the last ten seconds are 9 down to 0.
  std::optional<std::int64_t> seconds;
  bool inLastTenSeconds() const { return seconds && *seconds + 1 <= 10; }
};

// `span` is the seconds left (negative once started); nothing is shown once a whole second has
// passed since the start. Whole units are cut toward zero.
// Classic tiles count whole days, hours and minutes plus one: 2 h 30 min shows "3" "Hours".
std::optional<TileCountdown> normalCountdown(double span);
// Real-prize tiles count them as they are, and say "Day" for a single day.
std::optional<TileCountdown> realCountdown(double span);

}  // namespace lottamo

#pragma once
// The call payload ("new_bingocalls", "new_bingocalls_real") read into a call state, and the two
// text forms of a call: the call key ("05"), which ticket cells carry too, and the ball label
// ("B 05"). Stateless; a payload that cannot be read, or whose calls are not a game's (numbers
// outside 1-75, a number twice, more than 75), throws ParseFailure.
#include <string>
#include <vector>

#include "client/records/JsonRead.h"
#include "client/records/RandomCall.h"

namespace lottamo::ResultParser {

template <JsonValue J>
RandomCall parseRandomCallData(const J& data);
// The ball label of number `value` + 1: "B " for 1-15 up to "O " for 61-75, then two digits;
// a value outside 0-74 gives the empty text.
std::string ballLabel(int value);
// Every called number as a call key, oldest first.
std::vector<std::string> getRandomCalls(const std::vector<std::string>& randomCallArray);

}  // namespace lottamo::ResultParser

namespace lottamo {

// A number as two digits, "0" before 0 to 9.
std::string twoDigits(int number);

}  // namespace lottamo

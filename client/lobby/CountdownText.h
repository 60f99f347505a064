#pragma once
// The toppers' countdown texts: whole days while a day or more is left ("1 Day", "2 Days"),
// else hours, minutes and seconds of two digits each ("05:07:09"). A target already passed
// reads "00:00:00" until the server names the next one.
#include <chrono>
#include <string>

namespace lottamo {

std::string countdownText(std::chrono::seconds left);

}  // namespace lottamo

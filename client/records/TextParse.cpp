/*
 * Turns text into numbers and parts without throwing. The number parses trim, drop one leading
 * plus and then demand that from_chars uses up the whole text. The trimmed views point into the
 * caller's text, which must outlive them, while split returns copies.
 */
#include "client/records/TextParse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lottamo::textparse {

namespace {

// A fixed list, because std::isspace depends on the locale.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A leading "+" is accepted as the service's own parsers do; from_chars takes only "-".
std::string_view dropPlus(std::string_view text) {
  // "+5" becomes "5", but "+", "++5" and "+-5" are left whole so that from_chars refuses them.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
    text.remove_prefix(1);
  }
  return text;
}

}  // namespace

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<std::int64_t> toInt64(std::string_view text) {
  text = dropPlus(trim(text));
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "12a" stops at the "a", short of the end, and is refused, as is a number too big for 64 bits.
  if (text.empty() || ec != std::errc{} || ptr != end) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::int32_t> toInt32(std::string_view text) {
  auto wide = toInt64(text);
  if (!wide || *wide < std::numeric_limits<std::int32_t>::min() ||
      *wide > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*wide);
}

std::optional<double> toDouble(std::string_view text) {
  text = dropPlus(trim(text));
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // from_chars accepts "inf" and "nan" by itself, so the finite check is what turns them away;
  // "1e3" passes as 1000.
  if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  // The rest after the last separator is added even when empty: "a,,b" gives three parts and ""
  // gives one, so callers can count on a first part.
  parts.emplace_back(text.substr(start));
  return parts;
}

}  // namespace lottamo::textparse

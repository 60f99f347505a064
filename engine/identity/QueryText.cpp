/*
 * Cuts the query out of a request target, splits it at each '&' and each piece at its first '=',
 * and only then undoes the escapes in both halves. That order keeps an escaped '&' or '=' inside
 * its name or value. Pairs keep their order and repeats, and one malformed escape discards the
 * whole result.
 */
#include "engine/identity/QueryText.h"

#include <cctype>
#include <charconv>
#include <string>

namespace engine {
namespace {

std::optional<std::string> decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      if (i + 2 >= text.size())
        return std::nullopt;
      unsigned value = 0;
      const char* first = text.data() + i + 1;
      const char* last = first + 2;
      // from_chars stops at the first character that is not a hex digit, so ending short of last
      // means a bad second digit: "%4g" is refused, while "%41" gives 'A'.
      if (!std::isxdigit(static_cast<unsigned char>(*first)) ||
          std::from_chars(first, last, value, 16).ptr != last)
        return std::nullopt;
      out += static_cast<char>(value);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<HttpFields> queryOf(std::string_view target) {
  HttpFields fields;
  const auto mark = target.find('?');
  if (mark == std::string_view::npos)
    return fields;
  std::string_view query = target.substr(mark + 1);
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (pair.empty())
      continue;
    const auto eq = pair.find('=');
    auto name = decode(pair.substr(0, eq));
    // Only the first '=' splits, so "a=b=c" gives the value "b=c", and a bare "a" gets an empty
    // value.
    auto value = decode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
    if (!name || !value)
      return std::nullopt;
    fields.emplace_back(std::move(*name), std::move(*value));
  }
  return fields;
}

}  // namespace engine

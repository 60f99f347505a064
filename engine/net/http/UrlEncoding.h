#pragma once
// Percent-encoding for query values and URL-encoded form bodies. It encodes; it does not parse
// or validate URLs.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Ordered (name, value) pairs; order is kept on the wire.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// Keeps the RFC 3986 unreserved characters (A-Z a-z 0-9 - . _ ~) and writes every other byte as
// %XX (upper-case hex), space included. Safe for a query value or a path segment.
std::string percentEncode(std::string_view text);

// An application/x-www-form-urlencoded body: name=value pairs joined by '&', in the given order.
// Names and values are encoded as by percentEncode, except that a space becomes '+'.
std::string formUrlEncode(const HttpFields& fields);

}  // namespace engine

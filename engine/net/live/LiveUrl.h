#pragma once
// The parts of a ws:// or wss:// URL that a WebSocket connection needs. Its query may carry an
// access token: never log the URL or the target, only the host and port.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LiveUrl {
  bool secure = true;
  std::string host;  // without brackets for an IPv6 literal
  std::uint16_t port = 443;
  std::string target;  // path and query, with characters a URL may not carry percent-encoded
  // The Host header value: the host, with the port when it is not the scheme's default.
  std::string hostHeader() const;
  // Whether the host is an IP literal (no SNI for those).
  bool hostIsAddress() const;
};

// nullopt for another scheme, an empty or malformed host, a bad port, user info or a fragment.
std::optional<LiveUrl> parseLiveUrl(std::string_view url);

// Percent-encodes every byte that may not appear in a URL's path or query. Existing escapes
// ("%41") stay; a stray '%' is encoded. Reserved characters such as '&' and '=' keep their meaning.
std::string escapeTarget(std::string_view target);

}  // namespace engine

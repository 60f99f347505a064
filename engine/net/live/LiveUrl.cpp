/*
 * Turns the text of a WebSocket URL into a LiveUrl, or refuses it. parseLiveUrl takes off the
 * scheme, cuts the authority at the first slash, question mark or hash, lets parseAuthority fill
 * in host and port, and passes the remainder through escapeTarget. The port starts as the scheme's
 * default and is replaced only when the text names one.
 */
#include "engine/net/live/LiveUrl.h"

#include <charconv>
#include <cstring>

#include <arpa/inet.h>

namespace engine {
namespace {

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// RFC 3986 unreserved, sub-delims, ':', '@', '/' and '?': what a path or query may hold.
bool allowedInTarget(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
    return true;
  // strchr also matches the terminating zero of its string, so without the second test a NUL byte
  // would count as allowed.
  return std::strchr("-._~!$&'()*+,;=:@/?", c) != nullptr && c != '\0';
}

bool validHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

bool isAddress(const std::string& host) {
  // Sized for an IPv6 address, which leaves room for IPv4 too. The bytes are discarded; only the
  // return value matters.
  unsigned char buffer[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
         inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// Splits "host[:port]" or "[v6]:port" into the url; false when malformed.
bool parseAuthority(std::string_view authority, LiveUrl& url) {
  // Stays empty when no port is given, and the default already in the url is then kept. On failure
  // the url may be half filled, so the caller must drop it.
  std::string_view portText;
  if (!authority.empty() && authority[0] == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos)
      return false;
    // The brackets are left out: in [::1]:9000 the closing one is at index 4, so the host is the
    // three characters ::1 and the rest is :9000.
    url.host.assign(authority.substr(1, close - 1));
    auto rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':')
        return false;
      portText = rest.substr(1);
    }
    unsigned char buffer[sizeof(in6_addr)];
    if (inet_pton(AF_INET6, url.host.c_str(), buffer) != 1)
      return false;
  } else {
    // The first colon ends the host, so an IPv6 address without brackets is refused: ::1 would
    // leave an empty host.
    const auto colon = authority.find(':');
    url.host.assign(authority.substr(0, colon));
    if (colon != std::string_view::npos)
      portText = authority.substr(colon + 1);
    if (url.host.empty())
      return false;
    for (char c : url.host) {
      if (!validHostChar(c))
        return false;
    }
  }
  // In "h:" the port text is empty and would pass for no port at all, so the trailing colon is
  // caught here. "[::1]" ends in a bracket and passes.
  if (authority.find(':') != std::string_view::npos && authority.back() == ':')
    return false;
  if (!portText.empty()) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    // from_chars stops at the first non-digit, so 12ab would read as 12 if the end were not
    // compared. The range test must come before the cast below, where 65536 would wrap to 0.
    if (ec != std::errc{} || end != portText.data() + portText.size() || value == 0 ||
        value > 65535) {
      return false;
    }
    url.port = static_cast<std::uint16_t>(value);
  }
  return true;
}

}  // namespace

std::string LiveUrl::hostHeader() const {
  // Only an IPv6 host can hold a colon here, as validHostChar refuses it in names. The brackets
  // removed in parsing are put back: ::1 with port 9000 gives [::1]:9000.
  const bool v6 = host.find(':') != std::string::npos;
  std::string header = v6 ? "[" + host + "]" : host;
  if (port != (secure ? 443 : 80))
    header += ":" + std::to_string(port);
  return header;
}

bool LiveUrl::hostIsAddress() const {
  return isAddress(host);
}

std::optional<LiveUrl> parseLiveUrl(std::string_view url) {
  LiveUrl result;
  std::string_view rest;
  if (url.starts_with("wss://")) {
    rest = url.substr(6);
  } else if (url.starts_with("ws://")) {
    result.secure = false;
    result.port = 80;
    rest = url.substr(5);
  } else {
    return std::nullopt;
  }
  const auto authorityEnd = rest.find_first_of("/?#");
  const auto authority = rest.substr(0, authorityEnd);
  // Only the authority is searched, so an '@' in the path or query is accepted.
  if (authority.find('@') != std::string_view::npos)
    return std::nullopt;
  if (!parseAuthority(authority, result))
    return std::nullopt;
  auto target =
      authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
  if (target.find('#') != std::string_view::npos)
    return std::nullopt;
  result.target = escapeTarget(target);
  // A request target must start with a slash: host?x=1 gives /?x=1, and a URL without a path gives
  // /.
  if (result.target.empty() || result.target[0] != '/')
    result.target.insert(0, "/");
  return result;
}

std::string escapeTarget(std::string_view target) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(target.size());
  for (std::size_t i = 0; i < target.size(); ++i) {
    const char c = target[i];
    // Both hex digits must be present, so /%41%zz% becomes /%41%25zz%25. Only the '%' needs this
    // test; the digits after it pass as ordinary characters.
    const bool escape =
        c == '%' && i + 2 < target.size() && isHex(target[i + 1]) && isHex(target[i + 2]);
    if (allowedInTarget(c) || escape) {
      out += c;
    } else {
      // Plain char may be signed, and a byte such as 0xC3 would then be a negative index into
      // kHex. As unsigned it gives C and 3, written as %C3.
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

}  // namespace engine

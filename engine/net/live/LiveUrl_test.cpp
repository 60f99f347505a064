/*
 * Checks URL parsing through tables of accepted and refused texts, then escapeTarget and
 * hostIsAddress separately. An accepted row compares every field of the result and the Host header
 * built from them.
 */
#include "engine/net/live/LiveUrl.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LiveUrlTest, Parses) {
  struct Case {
    std::string url;
    bool secure;
    std::string host;
    int port;
    std::string target;
    std::string hostHeader;
  };
  // The rows cover given and default ports, a bracketed IPv6 host and targets without a path. In
  // the last one quotes, braces and spaces are escaped, while the colon, '&' and '=' stay as they
  // are.
  const Case cases[] = {
      {"wss://127.0.0.1:8443/lottamo/socket.io/?EIO=4&transport=websocket&accesstoken=t1", true,
       "127.0.0.1", 8443, "/lottamo/socket.io/?EIO=4&transport=websocket&accesstoken=t1",
       "127.0.0.1:8443"},
      {"wss://live.example.com/socket.io/?EIO=4", true, "live.example.com", 443,
       "/socket.io/?EIO=4", "live.example.com"},
      {"ws://localhost:8080/x", false, "localhost", 8080, "/x", "localhost:8080"},
      {"ws://localhost", false, "localhost", 80, "/", "localhost"},
      {"wss://[::1]:9000/a?b=c", true, "::1", 9000, "/a?b=c", "[::1]:9000"},
      {"wss://host?x=1", true, "host", 443, "/?x=1", "host"},
      // The query is sent as composed; only what a URL may not carry is escaped.
      {"wss://h/s/?sysinfo={\"os\":\"Linux 6\"}&name=Ann Lee", true, "h", 443,
       "/s/?sysinfo=%7B%22os%22:%22Linux%206%22%7D&name=Ann%20Lee", "h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto url = parseLiveUrl(c.url);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->secure, c.secure);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->target, c.target);
    EXPECT_EQ(url->hostHeader(), c.hostHeader);
  }
}

TEST(LiveUrlTest, Refuses) {
  // Ports 0 and 65536 lie just outside the valid range. Line breaks or spaces in the host are
  // refused and not escaped, because escaping applies only to the target.
  for (const char* bad :
       {"https://h/x", "wss://", "wss:///x", "wss://h:0/x", "wss://h:65536/x", "wss://h:12ab/x",
        "wss://h:/x", "wss://user@h/x", "wss://h/x#frag", "wss://[::1/x", "wss://[nothex]:1/x",
        "wss://h\r\nX:1/x", "wss://h h/", "WSS://h/x", ""}) {
    EXPECT_FALSE(parseLiveUrl(bad)) << bad;
  }
}

TEST(LiveUrlTest, EscapeTarget) {
  struct Case {
    std::string in, out;
  };
  // A complete escape such as %41 is kept, while %zz and a final '%' have theirs encoded as %25.
  // The two UTF-8 bytes of é are escaped one by one.
  const Case cases[] = {
      {"/a?b=c&d=e", "/a?b=c&d=e"}, {"/a b", "/a%20b"},
      {"/%41%zz%", "/%41%25zz%25"}, {"/\"{}|\\^`<>", "/%22%7B%7D%7C%5C%5E%60%3C%3E"},
      {"/\r\n", "/%0D%0A"},         {"/caf\xC3\xA9", "/caf%C3%A9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(escapeTarget(c.in), c.out) << c.in;
}

TEST(LiveUrlTest, AddressesAreRecognised) {
  // The results are dereferenced unchecked, so the URLs used here must be ones that parse.
  EXPECT_TRUE(parseLiveUrl("wss://127.0.0.1/")->hostIsAddress());
  EXPECT_TRUE(parseLiveUrl("wss://[::1]/")->hostIsAddress());
  EXPECT_FALSE(parseLiveUrl("wss://localhost/")->hostIsAddress());
}

}  // namespace
}  // namespace engine

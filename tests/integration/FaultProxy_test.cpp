// The fault proxy itself, against a loopback echo server: bytes pass, and each kind of cut looks
// to the client as the network fault it stands for.
#include "tests/integration/FaultProxy.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

namespace testsupport {
namespace {

// Echoes every byte back on each connection, until destroyed.
class EchoServer {
 public:
  EchoServer() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), len), 0);
    EXPECT_EQ(listen(fd_, 8), 0);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~EchoServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
    for (auto& t : connections_)
      t.join();
  }
  int port() const { return port_; }

 private:
  void serve() {
    while (!stop_) {
      const int client = accept(fd_, nullptr, nullptr);
      if (client < 0)
        return;
      connections_.emplace_back([client] {
        char buffer[4096];
        for (;;) {
          const ssize_t n = read(client, buffer, sizeof buffer);
          if (n <= 0 || write(client, buffer, n) != n)
            break;
        }
        close(client);
      });
    }
  }

  int fd_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<std::thread> connections_;
};

int connectTo(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  return fd;
}

// What a read sees within the wait: bytes, 0 for a FIN, -errno for an error, or 1000 for silence.
int readWithin(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0)
    return 1000;
  char buffer[64];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  return n < 0 ? -errno : static_cast<int>(n);
}

TEST(FaultProxy, BytesPassUntilACutEndsThemAsTheNetworkWould) {
  EchoServer echo;
  FaultProxy proxy(echo.port());
  const struct {
    const char* mode;
    int afterCut;  // what the client's read sees
  } cases[] = {{"rst", -ECONNRESET}, {"fin", 0}, {"blackhole", 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const int fd = connectTo(proxy.port());
    ASSERT_EQ(write(fd, "ping", 4), 4);
    EXPECT_EQ(readWithin(fd, 5000), 4);
    EXPECT_EQ(proxy.cut(c.mode), 1);
    // A write would take the reset's error for itself; only the black hole is written to.
    if (c.afterCut == 1000)
      ASSERT_EQ(write(fd, "more", 4), 4);
    EXPECT_EQ(readWithin(fd, 2000), c.afterCut);
    close(fd);
    proxy.cut("rst");  // the black-holed one too
  }

  // New connections black-holed: connected, but nothing comes back.
  proxy.setNew("blackhole");
  const int held = connectTo(proxy.port());
  ASSERT_EQ(write(held, "ping", 4), 4);
  EXPECT_EQ(readWithin(held, 500), 1000);
  EXPECT_EQ(proxy.open(), 1);
  close(held);
  proxy.setNew("pass");
  const int again = connectTo(proxy.port());
  ASSERT_EQ(write(again, "ping", 4), 4);
  EXPECT_EQ(readWithin(again, 5000), 4);
  close(again);
}

}  // namespace
}  // namespace testsupport

#pragma once
// For tests: one plain HTTP exchange with a listener on 127.0.0.1 over a blocking socket, the
// way a browser would send the redirect. Not for production code.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace engine::loopbacktest {

// A connected socket to 127.0.0.1:`port` with a 10 s read timeout, or -1 when nobody listens.
inline int connectToLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  timeval wait{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  return fd;
}

// Sends `request` as it stands and reads the answer to the end; "" when nobody listens.
inline std::string loopbackRoundTrip(int port, const std::string& request) {
  const int fd = connectToLoopback(port);
  if (fd < 0)
    return "";
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return answer;
}

inline std::string loopbackGet(int port, const std::string& target) {
  return loopbackRoundTrip(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

}  // namespace engine::loopbacktest

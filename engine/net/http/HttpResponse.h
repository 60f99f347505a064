#pragma once
// What came back from one HTTP request: the final status, whether the exchange itself failed, and
// the body. Deciding what counts as success for a feature is the caller's business.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
  int status = 0;               // the last HTTP status received; 0 when none arrived
  bool transportError = false;  // no connection, DNS, TLS, reset, timeout, refused redirect...
  std::string errorText;        // why, when transportError; empty otherwise
  std::string body;             // the body bytes; text as far as the server sent text

  // The body as raw bytes, without a copy; valid while this response lives unchanged.
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
  }
  std::vector<std::uint8_t> byteVector() const { return {bytes().begin(), bytes().end()}; }

  static HttpResponse withStatus(int status, std::string body = {}) {
    return {status, false, {}, std::move(body)};
  }
  static HttpResponse transportFailure(std::string errorText, int status = 0) {
    return {status, true, std::move(errorText), {}};
  }
};

}  // namespace engine

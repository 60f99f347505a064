#pragma once
// Test helpers for CurlHttpClient tests: the scriptable Node peer of tests/peers/http and a
// blocking fetch that pumps the main-thread queue until the answer arrives.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/net/http/CurlHttpClient.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/RunUntil.h"
#include "tests/support/SourcePath.h"
#include "tests/support/TestCertificates.h"

namespace engine {

inline testsupport::PeerProcess startHttpsPeer(const testsupport::CertKeyFiles& files) {
  return testsupport::PeerProcess({"node", testsupport::sourcePath("tests/peers/http/server.js"),
                                   "--cert", files.cert, "--key", files.key});
}

inline testsupport::PeerProcess startPlainPeer() {
  return testsupport::PeerProcess(
      {"node", testsupport::sourcePath("tests/peers/http/server.js"), "--plain"});
}

inline std::string httpsUrl(const testsupport::PeerProcess& peer, const std::string& path,
                            const std::string& host = "127.0.0.1") {
  return "https://" + host + ":" + std::to_string(peer.port()) + path;
}

inline std::string plainUrl(const testsupport::PeerProcess& peer, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(peer.port()) + path;
}

// Options for tests: trust the test CA, and give up on dead connections in about two seconds.
inline CurlHttpOptions testOptions(const testsupport::TestCertificates& certs) {
  CurlHttpOptions options;
  options.caFile = certs.ca().cert;
  options.connectTimeout = std::chrono::seconds(2);
  options.lowSpeedTime = std::chrono::seconds(2);
  return options;
}

// Sends `request` and runs frames until its callback ran; nothing when the watchdog fired.
inline std::optional<HttpResponse> fetch(HttpTransport& http, MainThreadQueue& queue,
                                         HttpRequest request) {
  std::optional<HttpResponse> response;
  http.send(std::move(request), [&](HttpResponse r) { response = std::move(r); });
  if (!testsupport::runUntil(
          queue, [&] { return response.has_value(); }, std::chrono::seconds(20), "the response"))
    return std::nullopt;
  return response;
}

// The peer's report lines with the given "event".
inline std::vector<nlohmann::json> peerEvents(const testsupport::PeerProcess& peer,
                                              const std::string& event) {
  std::vector<nlohmann::json> events;
  for (const auto& line : peer.lines()) {
    auto json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_object() && json.value("event", "") == event)
      events.push_back(std::move(json));
  }
  return events;
}

// Waits until the peer has reported `count` lines of `event` (its reports reach us on a reader
// thread, so a line may lag behind the response it preceded); then returns them all.
inline std::vector<nlohmann::json> waitForEvents(testsupport::PeerProcess& peer,
                                                 const std::string& event, std::size_t count) {
  const std::string tag = "\"event\":\"" + event + "\"";
  std::size_t seen = 0;
  const bool reached = peer.waitForLine(
                               [&](const std::string& line) {
                                 return line.find(tag) != std::string::npos && ++seen >= count;
                               },
                               std::chrono::seconds(20))
                           .has_value();
  EXPECT_TRUE(reached || count == 0) << "peer reported fewer than " << count << " " << event;
  return peerEvents(peer, event);
}

}  // namespace engine

#pragma once
// The local game server for integration tests: started on a free loopback port in its own temp
// folder (database, TLS, client settings), stopped with the test. Clients made from
// clientSettings() trust its CA and hold its client key.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/records/BuildSettings.h"
#include "tests/support/PeerProcess.h"

namespace testsupport {

class LocalServer {
 public:
  // `extra` are further command-line options, such as {"--bots", "0"}; `settings`, when given,
  // is a settings file's JSON text, kept in the server's own folder.
  explicit LocalServer(std::string cadence = "fast", std::vector<std::string> extra = {},
                       const std::string& settings = {});
  ~LocalServer();

  int port() const { return port_; }
  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& clientConfig() const { return clientConfig_; }
  lottamo::BuildSettings clientSettings() const;
  const std::string& controlUrl() const { return controlUrl_; }
  // POSTs a JSON body to the control endpoint's `path` ("games", "cadence"); the answer's body.
  std::string control(const std::string& path, const std::string& body) const;

  // Stops the server as an operator does (SIGTERM): its clients lose both connections.
  void stop();
  // Starts it again on the same port with the same data, TLS and client key.
  void restart();
  bool running() const { return process_ != nullptr; }

 private:
  void start(int port);

  std::string cadence_;
  std::vector<std::string> extra_;
  std::filesystem::path folder_;
  std::filesystem::path clientConfig_;
  std::unique_ptr<PeerProcess> process_;
  int port_ = 0;
  std::string controlUrl_;
};

// A fresh private folder for one client.
std::filesystem::path makeTempFolder(const std::string& prefix);

// POSTs a JSON body to a loopback control URL, or GETs one; the answer's body ("" when none came).
std::string postControl(const std::string& url, const std::string& body);
std::string getControl(const std::string& url);

}  // namespace testsupport

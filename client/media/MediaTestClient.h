#pragma once
// One run of a client for the media tests: a real Client on a data folder (real settings store
// and files), a scripted HTTP transport, and a frame pump. A "restart" is a second MediaTestClient
// on the same folder. For tests only.
#include <filesystem>
#include <memory>

#include "client/session/Client.h"
#include "engine/net/http/ScriptedHttp.h"

namespace lottamo::testing {

class MediaTestClient {
 public:
  explicit MediaTestClient(const std::filesystem::path& dataDir)
      : client_(setupFor(dataDir)),
        http_(std::make_shared<engine::ScriptedHttp>(client_.world().mainThread())) {
    client_.context().http = http_;
  }

  engine::World& world() { return client_.world(); }
  ClientContext& context() { return client_.context(); }
  engine::ScriptedHttp& http() { return *http_; }

  // Frames of `seconds` each.
  void frames(int count, double seconds = 0.05) {
    for (int i = 0; i < count; ++i)
      client_.world().tick(seconds);
  }

 private:
  static ClientSetup setupFor(const std::filesystem::path& dataDir) {
    ClientSetup setup;
    setup.dataDir = dataDir;
    setup.logToStderr = false;
    return setup;
  }

  Client client_;
  std::shared_ptr<engine::ScriptedHttp> http_;
};

}  // namespace lottamo::testing

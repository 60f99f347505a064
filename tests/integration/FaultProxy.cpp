/*
 * Runs the proxy as a child node process and steers it over HTTP. The constructor reads both port
 * numbers from the first line that process prints, so it must be up before any other method posts
 * its small JSON body to the control port.
 */
#include "tests/integration/FaultProxy.h"

#include <nlohmann/json.hpp>

#include "tests/integration/LocalServer.h"
#include "tests/support/SourcePath.h"

namespace testsupport {

FaultProxy::FaultProxy(int targetPort)
    : process_({"node", sourcePath("tests/peers/proxy/proxy.js").string(), "--target",
                "127.0.0.1:" + std::to_string(targetPort)}) {
  const auto ready = nlohmann::json::parse(process_.firstLine());
  port_ = ready.at("port").get<int>();
  controlUrl_ = "http://127.0.0.1:" + std::to_string(ready.at("control").get<int>()) + "/";
}

std::string FaultProxy::post(const std::string& path, const std::string& body) const {
  return postControl(controlUrl_ + path, body);
}

int FaultProxy::cut(const std::string& mode) {
  const auto answer =
      nlohmann::json::parse(post("cut", R"({"mode":")" + mode + R"("})"), nullptr, false);
  // Gives -1 for an unusable answer, to tell it from 0, no connection open.
  return answer.is_object() ? answer.value("cut", -1) : -1;
}

void FaultProxy::setNew(const std::string& mode) {
  post("new", R"({"mode":")" + mode + R"("})");
}

int FaultProxy::open() const {
  const auto answer = nlohmann::json::parse(post("state", "{}"), nullptr, false);
  return answer.is_object() ? answer.value("open", -1) : -1;
}

}  // namespace testsupport

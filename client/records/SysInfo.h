/*
 * Four texts are collected through the constructor or the setters and turned into JSON on request,
 * with nothing cached, so a later setter call shows in the next toJsonText. A default-built object
 * gives four empty texts, not missing keys.
 */
#pragma once
// The device description sent to the server. Serialised with its keys in field order, each a text.
#include <string>
#include <utility>

#include "client/records/JsonRead.h"

namespace lottamo {

class SysInfo {
 public:
  SysInfo() = default;
  SysInfo(std::string deviceName, std::string deviceModel, std::string os, std::string appVersion)
      : deviceName(std::move(deviceName)),
        deviceModel(std::move(deviceModel)),
        os(std::move(os)),
        appVersion(std::move(appVersion)) {}

  void setName(std::string value) { deviceName = std::move(value); }
  const std::string& getName() const { return deviceName; }
  void setModel(std::string value) { deviceModel = std::move(value); }
  const std::string& getModel() const { return deviceModel; }
  void setOS(std::string value) { os = std::move(value); }
  const std::string& getOS() const { return os; }
  void setAppVersion(std::string value) { appVersion = std::move(value); }
  const std::string& getAppVersion() const { return appVersion; }

  // The order of these assignments is the order of the keys in the output, so moving a line
  // changes the text that is sent. A new field needs its line here as well as its member.
  Json toJson() const {
    Json out = Json::object();
    out["deviceName"] = deviceName;
    out["deviceModel"] = deviceModel;
    out["os"] = os;
    out["appVersion"] = appVersion;
    return out;
  }
  std::string toJsonText() const { return toJson().dump(); }

 private:
  std::string deviceName;
  std::string deviceModel;
  std::string os;
  std::string appVersion;
};

}  // namespace lottamo

#pragma once
// Facts about the device and the app that the server and the support form are told: device
// name, model, operating system, app version, package identifier and screen size. It reads them
// once; it does not watch for changes.
#include <filesystem>
#include <string>

#include "engine/platform/ScreenSize.h"

namespace engine {

class DeviceInfo {
 public:
  static constexpr const char* kPackageIdentifier = "com.znqgames.lottamo";
  static constexpr const char* kFallbackModel = "Linux PC";
  static constexpr const char* kProductNameFile = "/sys/devices/virtual/dmi/id/product_name";

  DeviceInfo(std::string deviceName, std::string deviceModel, std::string operatingSystem,
             std::string appVersion);
  // Host name, the machine's product name, uname's system and release.
  static DeviceInfo fromSystem(std::string appVersion,
                               const std::filesystem::path& productNameFile = kProductNameFile);
  // The first line of the product-name file, trimmed, or the fallback when unreadable or blank.
  static std::string readModel(const std::filesystem::path& productNameFile);

  const std::string& deviceName() const { return deviceName_; }
  const std::string& deviceModel() const { return deviceModel_; }
  const std::string& operatingSystem() const { return operatingSystem_; }
  const std::string& appVersion() const { return appVersion_; }
  std::string packageIdentifier() const { return kPackageIdentifier; }
  ScreenSize screenSize() const { return screenSize_; }
  void setScreenSize(ScreenSize size) { screenSize_ = size; }

 private:
  std::string deviceName_;
  std::string deviceModel_;
  std::string operatingSystem_;
  std::string appVersion_;
  ScreenSize screenSize_;
};

}  // namespace engine

/*
 * Collects the device facts from gethostname, uname and a product-name file, with a fallback for
 * each source that fails. fromSystem gathers them once and hands them to the plain constructor,
 * which stores whatever it is given.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <fstream>

namespace engine {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text has no first character to keep, and substr with npos would throw.
  if (first == std::string::npos)
    return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string hostName() {
  // The zeroed buffer and the size reduced by one keep a terminator at the end even if the name is
  // cut short.
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0)
    return "localhost";
  return name;
}

std::string operatingSystemText() {
  struct utsname system {};
  if (::uname(&system) != 0)
    return "Linux";
  return std::string(system.sysname) + " " + system.release;
}

}  // namespace

DeviceInfo::DeviceInfo(std::string deviceName, std::string deviceModel, std::string operatingSystem,
                       std::string appVersion)
    : deviceName_(std::move(deviceName)),
      deviceModel_(std::move(deviceModel)),
      operatingSystem_(std::move(operatingSystem)),
      appVersion_(std::move(appVersion)) {}

DeviceInfo DeviceInfo::fromSystem(std::string appVersion,
                                  const std::filesystem::path& productNameFile) {
  return DeviceInfo(hostName(), readModel(productNameFile), operatingSystemText(),
                    std::move(appVersion));
}

std::string DeviceInfo::readModel(const std::filesystem::path& productNameFile) {
  std::ifstream file(productNameFile);
  std::string line;
  // An empty file opens but yields no line, so it takes the fallback like a missing one.
  if (!file || !std::getline(file, line))
    return kFallbackModel;
  auto model = trimmed(line);
  return model.empty() ? kFallbackModel : model;
}

}  // namespace engine

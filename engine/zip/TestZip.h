#pragma once
// Writes zip archives for tests with libzip's writer, also the kinds a hostile server would
// send: any entry name, stored or deflated, Unix links. For tests only.
#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

struct ZipMember {
  std::string name;
  std::string data;
  bool store = false;   // no compression
  bool link = false;    // a Unix symbolic link to `data`
  bool folder = false;  // a folder entry (`name` ends in "/")
};

// Throws std::runtime_error when libzip refuses.
void writeZip(const std::filesystem::path& path, const std::vector<ZipMember>& members);
std::string zipBytes(const std::vector<ZipMember>& members);

}  // namespace engine::testing

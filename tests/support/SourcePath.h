#pragma once
// Locates files of the source tree (peer scripts, fixtures) from tests, wherever they run.
#include <filesystem>
#include <string_view>

namespace testsupport {

// The repository root joined with `relative`, e.g. sourcePath("tests/peers/http/server.js").
std::filesystem::path sourcePath(std::string_view relative);

}  // namespace testsupport

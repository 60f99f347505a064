#pragma once
// The live channel's diagnostic sink. It knows where a log file would go but keeps nothing: the
// lines it is given may carry payloads, and payloads may carry the session token.
#include <string>
#include <string_view>
#include <utility>

namespace lottamo {

class GameLog {
 public:
  static constexpr std::string_view FileName = "LottamoLog.txt";

  GameLog() = default;
  explicit GameLog(std::string privateDataFolder) : FilePath(std::move(privateDataFolder)) {}

  // Accepts one diagnostic line (or multi-line banner) and stores nothing.
  void WriteLog(std::string_view text) const { static_cast<void>(text); }

  std::string FilePath;
};

}  // namespace lottamo

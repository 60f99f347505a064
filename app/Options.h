#pragma once
// The command line of the lottamo executable, parsed into plain values. It validates shapes and
// ranges only; whether a file exists or a named object is in the scene is for whoever uses them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ScreenSize.h"

namespace lottamo {

struct TimedTap {
  std::string name;  // scene object to tap
  double seconds = 0;

  friend bool operator==(const TimedTap&, const TimedTap&) = default;
};

struct TimedScreenshot {
  std::filesystem::path file;
  double seconds = 0;

  friend bool operator==(const TimedScreenshot&, const TimedScreenshot&) = default;
};

struct Options {
  std::optional<std::filesystem::path> configFile;
  std::filesystem::path dataDir;
  bool headless = false;
  engine::ScreenSize screen;
  bool help = false;
  std::optional<double> dumpAfterSeconds;
  std::vector<TimedTap> taps;
  bool autoplay = false;
  bool events = false;
  bool chatty = false;
  std::optional<int> games;
  // "facebook" or "google": the autoplayer signs in that way instead of as a guest.
  std::string signIn;
  // The autoplayer also shares its wins and visits the inbox, the tutorial and the feedback form.
  bool visitSupport = false;
  std::vector<TimedScreenshot> screenshots;
  bool verbose = false;
  // More than one: that many headless autoplaying clients in this process (a load run).
  int clients = 1;
  // The frame rate of a load run's loop; the clients' own when not given.
  std::optional<int> fps;
};

// Where the default data folder comes from: $XDG_DATA_HOME/lottamo, else ~/.local/share/lottamo.
struct OptionsEnvironment {
  std::string xdgDataHome;
  std::string home;

  static OptionsEnvironment fromProcess();
};

// Either options, or a one-line error; the caller prints "lottamo: <error>" and exits 2.
struct OptionsResult {
  std::optional<Options> options;
  std::string error;
};

// args excludes the program name.
OptionsResult parseOptions(const std::vector<std::string>& args, const OptionsEnvironment& env);
OptionsResult parseOptions(int argc, const char* const* argv);
// The --help text: usage and every option, one per line.
std::string optionsHelp();

}  // namespace lottamo

/*
 * Turns the command line into Options by way of one table, which also produces the help text, so
 * an option is added in a single place. parseOptions looks up each argument, settles where its
 * value comes from and hands it to the entry's apply function, which checks it, stores it and
 * returns an error text or an empty string. The first error ends parsing and the partly filled
 * Options are dropped. Rules that involve several options wait until all arguments are read, so
 * their order on the command line does not matter.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace lottamo {
namespace {

// These limits serve both the range checks and the error texts, so the two cannot drift apart.
constexpr int kMaxScreenSide = 16384;
constexpr int kMaxGames = 1000000;
constexpr int kMaxClients = 5000;
constexpr int kMaxFps = 120;

// Empty when the value was taken; otherwise the reason it was not.
using Apply = std::function<std::string(Options&, std::string_view value)>;

// One row of the table. The parser acts on valueName and repeatable before it calls apply, so
// apply sees a value only for an option that takes one.
struct OptionSpec {
  std::string_view name;
  std::string_view valueName;  // empty for a flag
  std::string_view help;
  bool repeatable;
  Apply apply;
};

std::optional<double> parseSeconds(std::string_view text) {
  double value = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "5s" parses as 5 but stops before the s, and is refused.
  if (text.empty() || error != std::errc() || stop != end)
    return std::nullopt;
  // from_chars accepts "nan" and "inf", so they have to be turned away here.
  if (!std::isfinite(value) || value < 0)
    return std::nullopt;
  return value;
}

std::optional<int> parseInt(std::string_view text, int low, int high) {
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // A number too large for int is reported as an error by from_chars, so it is refused here before
  // the range is looked at.
  if (text.empty() || error != std::errc() || stop != end)
    return std::nullopt;
  if (value < low || value > high)
    return std::nullopt;
  return value;
}

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Splits "WHAT@SECONDS" at the last '@', so a name or file may hold one itself.
template <typename Timed>
std::string applyTimed(std::string_view option, std::string_view value, std::vector<Timed>& into,
                       std::string_view what) {
  const auto at = value.rfind('@');
  // The npos case must be caught first: npos + 1 wraps to 0, and a plain "30" would pass as its
  // own number of seconds.
  const auto seconds =
      at == std::string_view::npos ? std::nullopt : parseSeconds(value.substr(at + 1));
  // "me@home@10" splits into "me@home" and 10; "@3" has no name and "Buy@" no number, so both
  // fail.
  if (at == 0 || !seconds) {
    return std::string(option) + " needs " + std::string(what) + "@SECONDS, got " + quoted(value);
  }
  // Timed needs the text as its first field and the seconds as its second; for a screenshot the
  // string converts to a path.
  into.push_back(Timed{std::string(value.substr(0, at)), *seconds});
  return "";
}

std::string applyScreen(Options& options, std::string_view value) {
  // Splits at the first x, so "12x34x5" leaves "34x5" as the height, which parseInt refuses.
  const auto x = value.find('x');
  const auto width =
      x == std::string_view::npos ? std::nullopt : parseInt(value.substr(0, x), 1, kMaxScreenSide);
  const auto height =
      x == std::string_view::npos ? std::nullopt : parseInt(value.substr(x + 1), 1, kMaxScreenSide);
  if (!width || !height) {
    return "--screen needs WxH with sides from 1 to " + std::to_string(kMaxScreenSide) + ", got " +
           quoted(value);
  }
  options.screen = {*width, *height};
  return "";
}

const std::vector<OptionSpec>& optionTable() {
  // Built once, on first use. Its rows stay where they are, so findOption can return pointers to
  // them and parseOptions can tell options apart by address.
  static const std::vector<OptionSpec> table = {
      {"--config", "FILE", "read build settings from FILE instead of the compiled-in defaults",
       false,
       [](Options& o, std::string_view v) {
         // Reached with an empty value by "--config="; a bare "--config" at the end of the line is
         // refused earlier, by the parser.
         if (v.empty())
           return std::string("--config needs a file name");
         o.configFile = std::filesystem::path(v);
         return std::string();
       }},
      {"--data-dir", "DIR",
       "keep this client's private data in DIR (default $XDG_DATA_HOME/lottamo or "
       "~/.local/share/lottamo)",
       false,
       [](Options& o, std::string_view v) {
         if (v.empty())
           return std::string("--data-dir needs a folder name");
         o.dataDir = std::filesystem::path(v);
         return std::string();
       }},
      {"--headless", "", "run without a window or sound", false,
       [](Options& o, std::string_view) {
         o.headless = true;
         return std::string();
       }},
      {"--screen", "WxH", "screen size in pixels (default 1280x720)", false, applyScreen},
      {"--dump-after", "SECONDS", "print the active scene tree as JSON after SECONDS and exit",
       false,
       [](Options& o, std::string_view v) {
         // A bad value leaves the field empty, and that in turn selects the error text.
         o.dumpAfterSeconds = parseSeconds(v);
         return o.dumpAfterSeconds ? std::string()
                                   : "--dump-after needs SECONDS of zero or more, got " + quoted(v);
       }},
      {"--tap", "NAME@SECONDS", "tap the scene object NAME at SECONDS (repeatable)", true,
       [](Options& o, std::string_view v) { return applyTimed("--tap", v, o.taps, "NAME"); }},
      {"--autoplay", "", "play by itself: sign in, buy two tickets, daub and claim bingo", false,
       [](Options& o, std::string_view) {
         o.autoplay = true;
         return std::string();
       }},
      {"--events", "", "print one JSON line per milestone of play on stdout", false,
       [](Options& o, std::string_view) {
         o.events = true;
         return std::string();
       }},
      {"--chatty", "", "send a sticker now and then during games (with --autoplay)", false,
       [](Options& o, std::string_view) {
         o.chatty = true;
         return std::string();
       }},
      {"--games", "N", "exit after N games have ended", false,
       [](Options& o, std::string_view v) {
         o.games = parseInt(v, 1, kMaxGames);
         return o.games ? std::string()
                        : "--games needs a count from 1 to " + std::to_string(kMaxGames) +
                              ", got " + quoted(v);
       }},
      {"--sign-in", "facebook|google",
       "the autoplayer signs in with Facebook or Google (a guest links) and plays real-prize games",
       false,
       [](Options& o, std::string_view v) {
         // Compared letter by letter, so "Google" is refused.
         if (v != "facebook" && v != "google")
           return "--sign-in needs facebook or google, got " + quoted(v);
         o.signIn = std::string(v);
         return std::string();
       }},
      {"--visit-support", "",
       "the autoplayer shares each win, and after its games reads the inbox, opens the tutorial "
       "and sends feedback",
       false,
       [](Options& o, std::string_view) {
         o.visitSupport = true;
         return std::string();
       }},
      {"--screenshot", "FILE@SECONDS", "save a screenshot to FILE at SECONDS (repeatable)", true,
       [](Options& o, std::string_view v) {
         return applyTimed("--screenshot", v, o.screenshots, "FILE");
       }},
      {"--clients", "N",
       "run N headless clients that play by themselves, each in DIR/client-NNNN of --data-dir",
       false,
       [](Options& o, std::string_view v) {
         // Goes through a local because `clients` is a plain int, with no empty state to show a
         // failure.
         auto n = parseInt(v, 1, kMaxClients);
         if (!n)
           return "--clients needs a count from 1 to " + std::to_string(kMaxClients) + ", got " +
                  quoted(v);
         o.clients = *n;
         return std::string();
       }},
      {"--fps", "N", "frames per second of the --clients loop (default: the clients' own)", false,
       [](Options& o, std::string_view v) {
         o.fps = parseInt(v, 1, kMaxFps);
         return o.fps ? std::string()
                      : "--fps needs a rate from 1 to " + std::to_string(kMaxFps) + ", got " +
                            quoted(v);
       }},
      {"--verbose", "", "print every log line on stderr, debug lines included", false,
       [](Options& o, std::string_view) {
         o.verbose = true;
         return std::string();
       }},
      {"--help", "", "print this help and exit (also -h)", false,
       [](Options& o, std::string_view) {
         o.help = true;
         return std::string();
       }},
  };
  return table;
}

const OptionSpec* findOption(std::string_view name) {
  for (const auto& spec : optionTable()) {
    if (spec.name == name)
      return &spec;
  }
  return nullptr;
}

std::optional<std::filesystem::path> defaultDataDir(const OptionsEnvironment& env) {
  // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG base-directory rules say.
  if (!env.xdgDataHome.empty() && env.xdgDataHome.front() == '/') {
    return std::filesystem::path(env.xdgDataHome) / "lottamo";
  }
  if (!env.home.empty())
    return std::filesystem::path(env.home) / ".local/share/lottamo";
  return std::nullopt;
}

OptionsResult failure(std::string error) {
  return {std::nullopt, std::move(error)};
}

}  // namespace

OptionsEnvironment OptionsEnvironment::fromProcess() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // getenv gives null for an unset variable, from which a string must not be built; unset and
  // empty therefore look the same to defaultDataDir.
  return {xdg ? xdg : "", home ? home : ""};
}

OptionsResult parseOptions(const std::vector<std::string>& args, const OptionsEnvironment& env) {
  Options options;
  std::vector<const OptionSpec*> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const auto equals = arg.find('=');
    // Without an equals sign this is the whole argument. The split is at the first one, so
    // "--config=a=b" names the file "a=b".
    const auto name = arg.substr(0, equals);
    // -h is matched as a whole argument and shares the row of --help, so giving both counts as
    // giving one option twice.
    const auto* spec = arg.starts_with("--") ? findOption(name)
                       : arg == "-h"         ? findOption("--help")
                                             : nullptr;
    if (spec == nullptr) {
      // An option is quoted without its value, a stray word in full.
      return failure(arg.starts_with("-") ? "unknown option " + quoted(name) + " (see --help)"
                                          : "unexpected argument " + quoted(arg) + " (see --help)");
    }
    if (!spec->repeatable && std::find(seen.begin(), seen.end(), spec) != seen.end()) {
      return failure(std::string(name) + " given twice");
    }
    seen.push_back(spec);
    std::string_view value;
    if (spec->valueName.empty()) {
      // Even "--headless=" is refused, since the sign alone is enough.
      if (equals != std::string_view::npos)
        return failure(std::string(name) + " takes no value");
    } else if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken as it stands and skipped by the loop, even when it starts with
      // a dash: in "--dump-after -1" the -1 gets as far as the range check of its own option.
      value = args[++i];
    } else {
      return failure(std::string(name) + " needs " + std::string(spec->valueName));
    }
    if (auto error = spec->apply(options, value); !error.empty())
      return failure(error);
  }
  // A count of 1 is the same as no --clients at all: nothing is forced on, and --fps is refused.
  if (options.clients > 1) {
    if (!options.taps.empty() || !options.screenshots.empty() || options.dumpAfterSeconds)
      return failure("--clients takes no --tap, --screenshot or --dump-after");
    options.headless = true;
    options.autoplay = true;
  } else if (options.fps) {
    return failure("--fps is for --clients");
  }
  // A crowd has just had autoplay switched on above, so its client count has to be tested as well.
  if (options.visitSupport && (!options.autoplay || options.clients > 1))
    return failure("--visit-support is for one --autoplay client");
  // Asking for help must work even where no data folder can be found. An explicit --data-dir
  // leaves the environment unread here.
  if (options.dataDir.empty() && !options.help) {
    auto fallback = defaultDataDir(env);
    if (!fallback)
      return failure("no data folder: give --data-dir or set HOME");
    options.dataDir = *fallback;
  }
  return {std::move(options), ""};
}

OptionsResult parseOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 to leave out the program name.
  for (int i = 1; i < argc; ++i)
    args.emplace_back(argv[i]);
  return parseOptions(args, OptionsEnvironment::fromProcess());
}

std::string optionsHelp() {
  std::string text = "usage: lottamo [options]\n\nOptions:\n";
  for (const auto& spec : optionTable()) {
    std::string left = "  " + std::string(spec.name);
    if (!spec.valueName.empty())
      left += " " + std::string(spec.valueName);
    // Pads to column 28, or two spaces past a longer entry: "--headless" is filled up to 28, while
    // "--screenshot FILE@SECONDS" takes 27 with its indent and so ends at 29.
    left.resize(std::max<std::size_t>(left.size() + 2, 28), ' ');
    text += left + std::string(spec.help) + "\n";
  }
  return text;
}

}  // namespace lottamo

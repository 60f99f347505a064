/*
 * Checks the parser through tables of command lines, each parsed from scratch with a made-up
 * environment, so neither the machine's variables nor an earlier case can affect the outcome. Good
 * lines are judged by a function that looks at the fields of interest, bad ones by their exact
 * error text. Two further tests cover the default data folder and the help text. A new option
 * usually needs a row in the good table and one in the bad table for each way it can fail.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <functional>

namespace lottamo {
namespace {

// An empty XDG_DATA_HOME sends the default folder to the home directory, and having a home lets
// cases without --data-dir succeed.
const OptionsEnvironment kEnv{"", "/home/ann"};

// `check` is a function rather than an expected Options, so a case states only the fields it is
// about.
struct GoodCase {
  std::vector<std::string> args;
  std::function<void(const Options&)> check;
};

TEST(OptionsTest, GoodCommandLinesGiveOptions) {
  const GoodCase cases[] = {
      {{},
       [](const Options& o) {
         // With no arguments at all, the folder comes from kEnv and the rest from the defaults in
         // Options.
         EXPECT_EQ(o.dataDir, "/home/ann/.local/share/lottamo");
         EXPECT_FALSE(o.headless);
         EXPECT_FALSE(o.configFile);
         EXPECT_EQ(o.screen, (engine::ScreenSize{1280, 720}));
         EXPECT_TRUE(o.taps.empty());
       }},
      {{"--config", "lottamo.json", "--data-dir", "/tmp/p1", "--headless"},
       [](const Options& o) {
         // Values given as separate arguments; the next case gives them after an equals sign, and
         // both forms must end up the same.
         EXPECT_EQ(o.configFile, std::filesystem::path("lottamo.json"));
         EXPECT_EQ(o.dataDir, "/tmp/p1");
         EXPECT_TRUE(o.headless);
       }},
      {{"--data-dir=/tmp/p2", "--screen=720x1280"},
       [](const Options& o) {
         EXPECT_EQ(o.dataDir, "/tmp/p2");
         EXPECT_EQ(o.screen, (engine::ScreenSize{720, 1280}));
       }},
      {{"--tap", "BuyButton@2.5", "--tap=me@home@10", "--screenshot", "out/lobby.png@0"},
       [](const Options& o) {
         // The second tap holds two @ signs and must split at the last. Both taps are kept in the
         // order given, and the screenshot at 0 shows that zero seconds is allowed.
         EXPECT_EQ(o.taps, (std::vector<TimedTap>{{"BuyButton", 2.5}, {"me@home", 10}}));
         EXPECT_EQ(o.screenshots, (std::vector<TimedScreenshot>{{"out/lobby.png", 0}}));
       }},
      {{"--autoplay", "--events", "--games", "3", "--dump-after", "30"},
       [](const Options& o) {
         EXPECT_TRUE(o.autoplay);
         EXPECT_TRUE(o.events);
         EXPECT_EQ(o.games, 3);
         EXPECT_EQ(o.dumpAfterSeconds, 30.0);
       }},
      {{"--autoplay", "--sign-in", "google"},
       [](const Options& o) { EXPECT_EQ(o.signIn, "google"); }},
      {{"--sign-in", "facebook"}, [](const Options& o) { EXPECT_EQ(o.signIn, "facebook"); }},
      {{"--autoplay", "--visit-support"}, [](const Options& o) { EXPECT_TRUE(o.visitSupport); }},
      {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
      {{"-h"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
      {{"--verbose"}, [](const Options& o) { EXPECT_TRUE(o.verbose); }},
      {{"--clients", "500", "--games", "1", "--fps", "10", "--events"},
       [](const Options& o) {
         // Neither --headless nor --autoplay is on this line; the checks below show that a count
         // above 1 turns both on.
         EXPECT_EQ(o.clients, 500);
         EXPECT_EQ(o.fps, 10);
         // A crowd plays by itself, without a window.
         EXPECT_TRUE(o.headless);
         EXPECT_TRUE(o.autoplay);
       }},
      {{"--clients", "1"},
       [](const Options& o) {
         // One client is an ordinary run, so it keeps its window.
         EXPECT_EQ(o.clients, 1);
         EXPECT_FALSE(o.headless);
       }},
  };
  for (const auto& c : cases) {
    const auto result = parseOptions(c.args, kEnv);
    // An assertion and not an expectation, because the check below dereferences the options.
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.error.empty());
    c.check(*result.options);
  }
}

// The texts are compared whole, so a change of wording or of a limit in the parser has to be made
// here too.
struct BadCase {
  std::vector<std::string> args;
  const char* error;
};

TEST(OptionsTest, BadCommandLinesGiveOneLineErrors) {
  // Cases close to each other fail at different steps: "--config" has no value to take, while
  // "--config=" passes an empty one on to the option's own check. In the same way "-1" parses but
  // is below zero, "nan" parses but is not finite, and "5s" has text left over.
  const BadCase cases[] = {
      {{"--fullscreen"}, "unknown option '--fullscreen' (see --help)"},
      {{"-v"}, "unknown option '-v' (see --help)"},
      {{"extra"}, "unexpected argument 'extra' (see --help)"},
      {{"--config"}, "--config needs FILE"},
      {{"--config="}, "--config needs a file name"},
      {{"--data-dir", "a", "--data-dir", "b"}, "--data-dir given twice"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--screen", "1280"}, "--screen needs WxH with sides from 1 to 16384, got '1280'"},
      {{"--screen", "0x720"}, "--screen needs WxH with sides from 1 to 16384, got '0x720'"},
      {{"--screen", "12x34x5"}, "--screen needs WxH with sides from 1 to 16384, got '12x34x5'"},
      {{"--screen", "99999x10"}, "--screen needs WxH with sides from 1 to 16384, got '99999x10'"},
      {{"--dump-after", "-1"}, "--dump-after needs SECONDS of zero or more, got '-1'"},
      {{"--dump-after", "nan"}, "--dump-after needs SECONDS of zero or more, got 'nan'"},
      {{"--dump-after", "5s"}, "--dump-after needs SECONDS of zero or more, got '5s'"},
      {{"--tap", "BuyButton"}, "--tap needs NAME@SECONDS, got 'BuyButton'"},
      {{"--tap", "@3"}, "--tap needs NAME@SECONDS, got '@3'"},
      {{"--tap", "Buy@"}, "--tap needs NAME@SECONDS, got 'Buy@'"},
      {{"--screenshot", "a.png@soon"}, "--screenshot needs FILE@SECONDS, got 'a.png@soon'"},
      {{"--games", "0"}, "--games needs a count from 1 to 1000000, got '0'"},
      {{"--games", "two"}, "--games needs a count from 1 to 1000000, got 'two'"},
      {{"--clients", "0"}, "--clients needs a count from 1 to 5000, got '0'"},
      {{"--clients", "3", "--tap", "GuestButton@2"},
       "--clients takes no --tap, --screenshot or --dump-after"},
      {{"--clients", "3", "--fps", "0"}, "--fps needs a rate from 1 to 120, got '0'"},
      {{"--fps", "10"}, "--fps is for --clients"},
      {{"--sign-in", "twitter"}, "--sign-in needs facebook or google, got 'twitter'"},
      {{"--sign-in", "Google"}, "--sign-in needs facebook or google, got 'Google'"},
      {{"--visit-support"}, "--visit-support is for one --autoplay client"},
      {{"--clients", "3", "--visit-support"}, "--visit-support is for one --autoplay client"},
  };
  for (const auto& c : cases) {
    const auto result = parseOptions(c.args, kEnv);
    // Prints the expected error, which tells which row failed.
    EXPECT_FALSE(result.options) << c.error;
    EXPECT_EQ(result.error, c.error);
    // The caller prints the error as a single line, so it may not contain a line break.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
  }
}

struct EnvCase {
  OptionsEnvironment env;
  const char* dataDir;  // nullptr: an error
};

TEST(OptionsTest, DefaultDataFolderFollowsTheEnvironment) {
  // In order: an absolute XDG folder wins over home, a relative one is passed over, an empty one
  // falls back to home, and with both empty there is nowhere to go.
  const EnvCase cases[] = {
      {{"/xdg", "/home/ann"}, "/xdg/lottamo"},
      {{"relative/xdg", "/home/ann"}, "/home/ann/.local/share/lottamo"},
      {{"", "/home/bob"}, "/home/bob/.local/share/lottamo"},
      {{"", ""}, nullptr},
  };
  for (const auto& c : cases) {
    // No arguments, so the folder can come only from the environment of the case.
    const auto result = parseOptions({}, c.env);
    if (c.dataDir) {
      ASSERT_TRUE(result.options) << result.error;
      EXPECT_EQ(result.options->dataDir, c.dataDir);
    } else {
      EXPECT_EQ(result.error, "no data folder: give --data-dir or set HOME");
    }
  }
}

TEST(OptionsTest, HelpListsEveryOption) {
  const auto help = optionsHelp();
  for (const char* option :
       {"--config FILE", "--data-dir DIR", "--headless", "--screen WxH", "--help",
        "--dump-after SECONDS", "--tap NAME@SECONDS", "--autoplay", "--events", "--games N",
        "--screenshot FILE@SECONDS", "--clients N", "--fps N", "--sign-in facebook|google"}) {
    // Name and value name are looked for together, with the single space optionsHelp puts between
    // them, so a changed value name fails here as well.
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace lottamo

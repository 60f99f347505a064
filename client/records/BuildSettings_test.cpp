/*
 * Checks how build settings are read from JSON text and from files: the defaults, the overrides
 * and the wording of errors. File tests write their input into a TempFolder, which lives as long
 * as the test body, and error tests run the read through errorOf, which turns the thrown error
 * into text to search. Two tests also pass the settings on to Constants to check the socket
 * address derived from them.
 */
#include "client/records/BuildSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "client/records/Constants.h"

namespace lottamo {
namespace {

// Owns a fresh directory for one test and deletes it with its contents on destruction, so paths
// returned by write() are good only while the object lives.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/lottamo-settings-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::filesystem::path write(const std::string& name, const std::string& content) const {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(path_ / name) << content;
    return path_ / name;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Only BuildSettingsError is turned into text; an exception of another type passes through and
// fails the calling test. When nothing is thrown, the returned marker contains none of the
// fragments the tests look for, so a missing error fails too.
std::string errorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const BuildSettingsError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(BuildSettingsTest, DefaultsPointAtTheLocalServerWithNoSecret) {
  const BuildSettings settings = BuildSettings::fromJson("{}");
  EXPECT_EQ(settings.rest_base_url, "https://127.0.0.1:8443/bingo/api/");
  EXPECT_EQ(settings.image_base_url, "https://127.0.0.1:8443/images/");
  EXPECT_EQ(settings.live_host, "127.0.0.1:8443");
  EXPECT_EQ(settings.app_key, "");
  EXPECT_EQ(settings.ca_file, "");
  EXPECT_FALSE(settings.allow_plain_http);
  // Only the sign is checked, so raising the built-in version does not break this test.
  EXPECT_GT(settings.client_version, 0);
  EXPECT_EQ(settings.browser_command, "xdg-open");
  EXPECT_EQ(settings.google_token_url, "https://127.0.0.1:8443/providers/google/token");
  EXPECT_EQ(Constants(settings).socket_url,
            "wss://127.0.0.1:8443/lottamo/socket.io/?EIO=4&transport=websocket");
}

// Each text value in the file is different from the others, so two keys stored in each other's
// fields would show up as a mismatch.
TEST(BuildSettingsTest, FileOverridesEveryKey) {
  const TempFolder folder;
  const auto path = folder.write("settings.json", R"({
    "rest_base_url": "https://games.test/api/", "image_base_url": "https://img.test/",
    "live_host": "live.test:443", "ca_file": "/etc/ca.pem", "app_key": "k3y",
    "client_version": 31, "probe_url": "http://probe.test/", "allow_plain_http": true,
    "BANNER_ANDROID": "ba", "BANNER_IOS": "bi", "INTERSTITIAL_ANDROID": "ia",
    "INTERSTITIAL_IOS": "ii", "facebook_app_id": "fb", "google_client_id": "gc",
    "facebook_authorize_url": "https://fb.test/a", "facebook_token_url": "https://fb.test/t",
    "facebook_graph_url": "https://graph.fb.test/", "google_authorize_url": "https://g.test/a",
    "google_token_url": "https://g.test/t", "google_revoke_url": "https://g.test/r",
    "sign_in_timeout_seconds": 45,
    "REWARDED_ANDROID": "ra", "ads_base_url": "https://ads.test/", "ads_game_id": "g1",
    "browser_command": "firefox --new-tab", "timer_command": "tr", "timer_stop_command": "ts",
    "share_command": "sc", "terms_url": "https://t/", "privacy_url": "https://p/",
    "support_email": "s@x", "developer_page_url": "https://d/", "store_page_url": "https://s/",
    "other_store_page_url": "https://o/", "rating_url": "https://r/"
  })");
  const BuildSettings s = BuildSettings::fromFile(path);
  EXPECT_EQ(s.rest_base_url, "https://games.test/api/");
  EXPECT_EQ(s.image_base_url, "https://img.test/");
  EXPECT_EQ(s.live_host, "live.test:443");
  EXPECT_EQ(s.ca_file, "/etc/ca.pem");
  EXPECT_EQ(s.app_key, "k3y");
  EXPECT_EQ(s.client_version, 31);
  EXPECT_EQ(s.probe_url, "http://probe.test/");
  EXPECT_TRUE(s.allow_plain_http);
  EXPECT_EQ(s.BANNER_ANDROID, "ba");
  EXPECT_EQ(s.BANNER_IOS, "bi");
  EXPECT_EQ(s.INTERSTITIAL_ANDROID, "ia");
  EXPECT_EQ(s.INTERSTITIAL_IOS, "ii");
  EXPECT_EQ(s.facebook_app_id, "fb");
  EXPECT_EQ(s.google_client_id, "gc");
  EXPECT_EQ(s.REWARDED_ANDROID, "ra");
  EXPECT_EQ(s.ads_base_url, "https://ads.test/");
  EXPECT_EQ(s.ads_game_id, "g1");
  EXPECT_EQ(s.browser_command, "firefox --new-tab");
  EXPECT_EQ(s.timer_command, "tr");
  EXPECT_EQ(s.timer_stop_command, "ts");
  EXPECT_EQ(s.share_command, "sc");
  EXPECT_EQ(s.terms_url, "https://t/");
  EXPECT_EQ(s.privacy_url, "https://p/");
  EXPECT_EQ(s.support_email, "s@x");
  EXPECT_EQ(s.developer_page_url, "https://d/");
  EXPECT_EQ(s.store_page_url, "https://s/");
  EXPECT_EQ(s.other_store_page_url, "https://o/");
  EXPECT_EQ(s.rating_url, "https://r/");
  EXPECT_EQ(s.facebook_authorize_url, "https://fb.test/a");
  EXPECT_EQ(s.facebook_token_url, "https://fb.test/t");
  EXPECT_EQ(s.facebook_graph_url, "https://graph.fb.test/");
  EXPECT_EQ(s.google_authorize_url, "https://g.test/a");
  EXPECT_EQ(s.google_token_url, "https://g.test/t");
  EXPECT_EQ(s.google_revoke_url, "https://g.test/r");
  EXPECT_EQ(s.sign_in_timeout_seconds, 45);

  // Constants takes its values from the settings it is given, so the file's host has to appear in
  // the socket address in place of the local one.
  const Constants constants(s);
  EXPECT_EQ(constants.app_key, "k3y");
  EXPECT_EQ(constants.socket_url,
            "wss://live.test:443/lottamo/socket.io/?EIO=4&transport=websocket");
  EXPECT_EQ(constants.INTERSTITIAL_IOS, "ii");
}

TEST(BuildSettingsTest, PartialFileKeepsOtherDefaults) {
  const BuildSettings s = BuildSettings::fromJson(R"({"app_key": "abc"})");
  EXPECT_EQ(s.app_key, "abc");
  // The comparison is with a default-constructed object, so the test holds whatever the built-in
  // host is.
  EXPECT_EQ(s.live_host, BuildSettings{}.live_host);
}

// One faulty input and a fragment its error message has to contain; the rest of the wording is
// free to change.
struct BadCase {
  std::string text;
  std::string mustMention;
};

TEST(BuildSettingsTest, WrongTypeOrNonObjectIsAOneLineError) {
  // The version 3000000000 is a whole number but exceeds 2147483647, the largest signed 32-bit
  // value. In the raw string with "terms\n" the backslash and n are a JSON escape, so the parsed
  // key holds a real line break, and the message has to show it escaped again.
  const BadCase cases[] = {
      {R"({"client_version": "3"})", "\"client_version\""},
      {R"({"client_version": 1.5})", "\"client_version\""},
      {R"({"client_version": 3000000000})", "\"client_version\""},
      {R"({"allow_plain_http": 1})", "\"allow_plain_http\""},
      {R"({"app_key": 5})", "\"app_key\""},
      {R"({"live_host": null})", "\"live_host\""},
      {R"([1, 2])", "JSON object"},
      {R"({"app_key": )", "not valid JSON"},
      // A mistyped key would leave the built-in local server in place without a word.
      {R"({"rest_base_ulr": "https://games.test/api/"})",
       "unknown key \"rest_base_ulr\" (did you mean \"rest_base_url\"?)"},
      {R"({"app_key": "k", "some_future_key": [1, 2]})", "unknown key \"some_future_key\""},
      {R"({"terms\n": -5})", R"(unknown key "terms\n")"},
      {"", "not valid JSON"},
  };
  for (const auto& c : cases) {
    const std::string message = errorOf([&] { BuildSettings::fromJson(c.text); });
    EXPECT_NE(message.find(c.mustMention), std::string::npos) << c.text << " -> " << message;
    // Checked for each case, though the key with a line break inside is the one that would split
    // the message if it were printed as it is.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST(BuildSettingsTest, UnreadableFileNamesThePath) {
  const TempFolder folder;
  const auto missing = folder.path() / "absent.json";
  // Two ways to be unreadable: a path that does not exist, and one that exists but is a directory.
  // On Linux a directory can be opened for reading and fails only at the read, so a check of the
  // open alone would not catch it.
  for (const auto& path : {missing, folder.path()}) {
    const std::string message = errorOf([&] { BuildSettings::fromFile(path); });
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
  }
  // Here the file is readable and its content is wrong, so the message has to name both the file
  // and the key.
  const auto bad = folder.write("bad.json", R"({"client_version": true})");
  const std::string message = errorOf([&] { BuildSettings::fromFile(bad); });
  EXPECT_NE(message.find(bad.string()), std::string::npos) << message;
  EXPECT_NE(message.find("\"client_version\""), std::string::npos) << message;
}

}  // namespace
}  // namespace lottamo

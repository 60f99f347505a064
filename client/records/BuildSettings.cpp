/*
 * Reads a JSON object of settings over the compiled-in defaults and refuses anything it cannot
 * use. Both entry points end in `parse`, which differs only in the origin text that leads its
 * errors. It asks the reader for one key after another; the reader overwrites a setting when the
 * key is present and remembers each name asked for. Those remembered names then serve to refuse
 * keys that nobody asked for.
 */
#include "client/records/BuildSettings.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/ParseJson.h"

namespace lottamo {

namespace {

using nlohmann::json;

// Reads the settings with `origin` ("build settings" or the file's name) leading every error.
class SettingsReader {
 public:
  SettingsReader(const json& object, std::string origin)
      : object_(object), origin_(std::move(origin)) {}

  // A missing key leaves `out` as it was, which is how the default survives. A key set to null
  // counts as present and is refused as the wrong type.
  void text(std::string_view key, std::string& out) {
    if (const json* value = find(key)) {
      if (!value->is_string()) {
        fail(key, "a text");
      }
      out = value->get<std::string>();
    }
  }

  void integer(std::string_view key, std::int32_t& out) {
    if (const json* value = find(key)) {
      // Values stored as unsigned are compared as unsigned, because 18446744073709551615 read as a
      // signed 64-bit number would be -1 and pass. 2147483648 is refused as too large, and 5.0
      // because it is not stored as an integer.
      const bool fits =
          value->is_number_integer() && !value->is_number_unsigned()
              ? value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                    value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()
              : value->is_number_unsigned() &&
                    value->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
      if (!fits) {
        fail(key, "a 32-bit whole number");
      }
      out = static_cast<std::int32_t>(value->get<std::int64_t>());
    }
  }

  void boolean(std::string_view key, bool& out) {
    if (const json* value = find(key)) {
      if (!value->is_boolean()) {
        fail(key, "true or false");
      }
      out = value->get<bool>();
    }
  }

  // A key the settings do not have is a mistake (a misspelt key would otherwise quietly leave
  // its default in place); the line names it and the known key it most looks like.
  void refuseUnknownKeys() const {
    for (const auto& [key, value] : object_.items()) {
      if (known_.count(key))
        continue;
      // Quoted as JSON: a key may hold a line break, and the error is one line.
      std::string message = origin_ + ": unknown key " + quoted(key);
      if (const auto* near = nearestKnown(key))
        message += " (did you mean \"" + *near + "\"?)";
      throw BuildSettingsError(message);
    }
  }

 private:
  static std::string quoted(const std::string& text) {
    // By default `dump` throws on text that is not valid UTF-8; with replacement, the error can
    // still name such a key.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
  }

  const std::string* nearestKnown(const std::string& key) const {
    const std::string* best = nullptr;
    std::size_t bestDistance = 3;  // more edits than this suggest nothing
    for (const auto& candidate : known_) {
      const auto distance = editDistance(key, candidate);
      // The comparison is strict, so a suggestion needs at most two edits: "live_hots" is two away
      // from "live_host" and is matched. On a tie the first candidate in sorted order stays.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = &candidate;
      }
    }
    return best;
  }

  // Counts the insertions, deletions and replacements that turn one text into the other, keeping a
  // single row of the table. After round `i`, `row[j]` is the distance between the first `i`
  // characters of `a` and the first `j` of `b`. For "ap_key" and "app_key" the result is 1.
  static std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
      row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
      std::size_t diagonal = row[0];
      row[0] = i;
      for (std::size_t j = 1; j <= b.size(); ++j) {
        // Saved before it is overwritten, since the next column needs it as its diagonal.
        const std::size_t above = row[j];
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
        diagonal = above;
      }
    }
    return row[b.size()];
  }

  const json* find(std::string_view key) {
    // Recorded even when the key is absent, so that the list of known keys does not depend on the
    // file's content.
    known_.emplace(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  [[noreturn]] void fail(std::string_view key, std::string_view expected) const {
    throw BuildSettingsError(origin_ + ": \"" + std::string(key) + "\" must be " +
                             std::string(expected));
  }

  // Held by reference, so the parsed object must outlive the reader; `parse` declares it first.
  const json& object_;
  std::string origin_;
  std::set<std::string> known_;
};

BuildSettings parse(std::string_view text, const std::string& origin) {
  json object = engine::parseJson(text);
  if (object.is_discarded()) {
    throw BuildSettingsError(origin + ": not valid JSON");
  }
  // An array or a bare number is valid JSON too, but has no keys to read.
  if (!object.is_object()) {
    throw BuildSettingsError(origin + ": must hold a JSON object");
  }
  BuildSettings settings;
  SettingsReader read(object, origin);
  read.text("rest_base_url", settings.rest_base_url);
  read.text("image_base_url", settings.image_base_url);
  read.text("live_host", settings.live_host);
  read.text("ca_file", settings.ca_file);
  read.text("app_key", settings.app_key);
  read.integer("client_version", settings.client_version);
  read.text("probe_url", settings.probe_url);
  read.boolean("allow_plain_http", settings.allow_plain_http);
  read.text("BANNER_ANDROID", settings.BANNER_ANDROID);
  read.text("BANNER_IOS", settings.BANNER_IOS);
  read.text("INTERSTITIAL_ANDROID", settings.INTERSTITIAL_ANDROID);
  read.text("INTERSTITIAL_IOS", settings.INTERSTITIAL_IOS);
  read.text("REWARDED_ANDROID", settings.REWARDED_ANDROID);
  read.text("ads_base_url", settings.ads_base_url);
  read.text("ads_game_id", settings.ads_game_id);
  read.text("facebook_app_id", settings.facebook_app_id);
  read.text("facebook_authorize_url", settings.facebook_authorize_url);
  read.text("facebook_token_url", settings.facebook_token_url);
  read.text("facebook_graph_url", settings.facebook_graph_url);
  read.text("google_client_id", settings.google_client_id);
  read.text("google_authorize_url", settings.google_authorize_url);
  read.text("google_token_url", settings.google_token_url);
  read.text("google_revoke_url", settings.google_revoke_url);
  read.integer("sign_in_timeout_seconds", settings.sign_in_timeout_seconds);
  read.text("browser_command", settings.browser_command);
  read.text("timer_command", settings.timer_command);
  read.text("timer_stop_command", settings.timer_stop_command);
  read.text("share_command", settings.share_command);
  read.text("terms_url", settings.terms_url);
  read.text("privacy_url", settings.privacy_url);
  read.text("support_email", settings.support_email);
  read.text("developer_page_url", settings.developer_page_url);
  read.text("store_page_url", settings.store_page_url);
  read.text("other_store_page_url", settings.other_store_page_url);
  read.text("rating_url", settings.rating_url);
  // Has to follow every read: a setting read after this point would still be unknown and its key
  // would be refused. A new setting therefore needs its read above this line.
  read.refuseUnknownKeys();
  return settings;
}

}  // namespace

BuildSettings BuildSettings::fromJson(std::string_view text) {
  return parse(text, "build settings");
}

BuildSettings BuildSettings::fromFile(const std::filesystem::path& path) {
  const std::string origin = "build settings " + path.string();
  std::error_code error;
  // The overload with an error code does not throw its own exception type, so a failed lookup also
  // ends in a BuildSettingsError. A directory is refused here as well.
  if (!std::filesystem::is_regular_file(path, error)) {
    throw BuildSettingsError(origin + ": not a readable file");
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  // The test is on `in` and not on `content`, because an empty file sets the fail flag of
  // `content` alone; its empty text goes on to `parse`.
  if (!in || in.bad()) {
    throw BuildSettingsError(origin + ": cannot be read");
  }
  return parse(content.str(), origin);
}

}  // namespace lottamo

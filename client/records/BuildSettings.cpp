#include "client/records/BuildSettings.h"

#include <fstream>
#include <limits>
#include <sstream>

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

  void text(std::string_view key, std::string& out) const {
    if (const json* value = find(key)) {
      if (!value->is_string()) {
        fail(key, "a text");
      }
      out = value->get<std::string>();
    }
  }

  void integer(std::string_view key, std::int32_t& out) const {
    if (const json* value = find(key)) {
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

  void boolean(std::string_view key, bool& out) const {
    if (const json* value = find(key)) {
      if (!value->is_boolean()) {
        fail(key, "true or false");
      }
      out = value->get<bool>();
    }
  }

 private:
  const json* find(std::string_view key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  [[noreturn]] void fail(std::string_view key, std::string_view expected) const {
    throw BuildSettingsError(origin_ + ": \"" + std::string(key) + "\" must be " +
                             std::string(expected));
  }

  const json& object_;
  std::string origin_;
};

BuildSettings parse(std::string_view text, const std::string& origin) {
  json object = engine::parseJson(text);
  if (object.is_discarded()) {
    throw BuildSettingsError(origin + ": not valid JSON");
  }
  if (!object.is_object()) {
    throw BuildSettingsError(origin + ": must hold a JSON object");
  }
  BuildSettings settings;
  const SettingsReader read(object, origin);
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
  read.text("google_client_id", settings.google_client_id);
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
  return settings;
}

}  // namespace

BuildSettings BuildSettings::fromJson(std::string_view text) {
  return parse(text, "build settings");
}

BuildSettings BuildSettings::fromFile(const std::filesystem::path& path) {
  const std::string origin = "build settings " + path.string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    throw BuildSettingsError(origin + ": not a readable file");
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  if (!in || in.bad()) {
    throw BuildSettingsError(origin + ": cannot be read");
  }
  return parse(content.str(), origin);
}

}  // namespace lottamo

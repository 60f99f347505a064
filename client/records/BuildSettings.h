#pragma once
// The build settings: where the servers are, the client key, the client version, ad placements
// and identity app ids. Read from one JSON settings file over compiled-in defaults that point at
// the local game server. No secret is compiled in: the default `app_key` is empty and the
// settings file supplies it.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lottamo {

// A settings file that cannot be used; what() is one line naming the file or key at fault.
class BuildSettingsError : public std::runtime_error {
 public:
  explicit BuildSettingsError(const std::string& what) : std::runtime_error(what) {}
};

struct BuildSettings {
  std::string rest_base_url = "https://127.0.0.1:8443/bingo/api/";
  std::string image_base_url = "https://127.0.0.1:8443/images/";
  std::string live_host = "127.0.0.1:8443";
  // CA bundle for TLS verification; empty uses the system's default paths.
  std::string ca_file;
  std::string app_key;
  std::int32_t client_version = 1;
  // Connectivity probe: a GET that must end in a success status.
  std::string probe_url = "https://127.0.0.1:8443/";
  // Plain http:// and ws:// addresses are refused unless this is set.
  bool allow_plain_http = false;
  std::string BANNER_ANDROID = "lottamo-local-banner-android";
  std::string BANNER_IOS = "lottamo-local-banner-ios";
  std::string INTERSTITIAL_ANDROID = "lottamo-local-interstitial-android";
  std::string INTERSTITIAL_IOS = "lottamo-local-interstitial-ios";
  std::string REWARDED_ANDROID = "lottamo-local-rewarded-android";
  // The house adverts' service: placements, creatives and rewarded views (the local server's).
  std::string ads_base_url = "https://127.0.0.1:8443/ads/";
  std::string ads_game_id = "lottamo-local-ads";
  // Sign-in with Facebook and Google: the app ids the providers know this client by, and their
  // endpoints (the local server's stand-ins by default).
  std::string facebook_app_id = "lottamo-local-facebook-app";
  std::string facebook_authorize_url = "https://127.0.0.1:8443/providers/facebook/dialog/oauth";
  std::string facebook_token_url = "https://127.0.0.1:8443/providers/facebook/oauth/access_token";
  // The Graph API's base: the profile ("{id}?fields=...") and the picture ("{id}/picture?...").
  std::string facebook_graph_url = "https://127.0.0.1:8443/providers/facebook/graph/";
  std::string google_client_id = "lottamo-local-google-client";
  std::string google_authorize_url = "https://127.0.0.1:8443/providers/google/o/oauth2/v2/auth";
  std::string google_token_url = "https://127.0.0.1:8443/providers/google/token";
  std::string google_revoke_url = "https://127.0.0.1:8443/providers/google/revoke";
  // How long the player may take on the provider's page (opened with `browser_command`).
  std::int32_t sign_in_timeout_seconds = 300;

  // Programs of the desktop, each a command line split at blanks, run without a shell with its
  // arguments appended: the browser for web pages and mail links, the session timer that shows
  // a reminder after the app has quit (and what stops one), and the mail tool a share goes to.
  std::string browser_command = "xdg-open";
  std::string timer_command = "systemd-run --user";
  std::string timer_stop_command = "systemctl --user stop";
  std::string share_command = "xdg-email";
  // The support pages and links; the defaults are the local server's pages.
  std::string terms_url = "https://127.0.0.1:8443/pages/terms.html";
  std::string privacy_url = "https://127.0.0.1:8443/pages/privacy.html";
  std::string support_email = "support@lottamo.example";
  std::string developer_page_url = "https://127.0.0.1:8443/pages/developer.html";
  // The app's page in the store (the update notice's download page), its page for the other
  // platform (named in shared texts) and the page where it is rated.
  std::string store_page_url = "https://127.0.0.1:8443/pages/download.html";
  std::string other_store_page_url = "https://127.0.0.1:8443/pages/download.html";
  std::string rating_url = "https://127.0.0.1:8443/pages/download.html";

  // Each key present overrides its default. Throws BuildSettingsError for text that is not a
  // JSON object, a key of the wrong type, or a key the settings do not have.
  static BuildSettings fromJson(std::string_view text);
  // As fromJson, and also throws BuildSettingsError when the file cannot be read.
  static BuildSettings fromFile(const std::filesystem::path& path);
};

}  // namespace lottamo

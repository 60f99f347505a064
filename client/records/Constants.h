#pragma once
// The client's fixed values, and the few that come from the build settings. The fixed ones are
// static constexpr; the build-setting ones are members of an instance that each client builds from
// its BuildSettings, so two clients in one process can differ. The connectivity probe that also
// belongs here lives with the network layer.
#include <cstdint>
#include <string>
#include <string_view>

#include "client/records/BuildSettings.h"

namespace lottamo {

class Constants {
 public:
  Constants() = default;
  explicit Constants(const BuildSettings& settings);

  static constexpr std::int32_t app_key_index = 2;
  static constexpr std::int32_t BINGO_CALL_PREVIEW_LENGTH = 4;
  static constexpr std::string_view MAIN_UI_GAMELOBBY = "gamelobby";
  static constexpr std::string_view MAIN_UI_GAMEROOM = "gameroom";
  static constexpr std::string_view MAIN_UI_LOGINROOM = "loginroom";
  static constexpr std::string_view UI_NORMAL_GAME = "normalgames";
  static constexpr std::string_view UI_REALPRIZE_GAME = "realprize";
  static constexpr std::string_view UI_WINNERLIST = "winnerlist";
  static constexpr std::int32_t TYPE_GAME_NORMAL = 0;
  static constexpr std::int32_t TYPE_GAME_REAL = 1;
  static constexpr std::string_view CURRENT_SCENE = "";
  static constexpr std::int32_t CAMPAIGN_ID_NORMAL = 0;
  static constexpr std::int32_t CAMPAIGN_ID_REAL = 10;
  static constexpr std::int32_t REQ_GET = 0;
  static constexpr std::int32_t REQ_POST = 1;
  static constexpr std::int32_t NETWORK_ERROR_503 = 503;
  static constexpr std::int32_t NETWORK_ERROR_504 = 504;
  static constexpr double TWO_DAYS = 172800000.0;  // milliseconds
  static constexpr std::int32_t TICKET_LOADING_COMPLETED = 1;
  static constexpr std::string_view ERROR = "error";
  static constexpr std::string_view ERROR_RETRY = "retry";

  // The live channel's path and fixed query; the channel appends the session's query to it.
  static constexpr std::string_view kSocketPath = "/lottamo/socket.io/?EIO=4&transport=websocket";

  std::string app_key;
  // "wss://" + live-channel host + kSocketPath.
  std::string socket_url;
  std::string BANNER_ANDROID;
  std::string BANNER_IOS;
  std::string INTERSTITIAL_ANDROID;
  std::string INTERSTITIAL_IOS;
};

}  // namespace lottamo

#pragma once
// The adverts' values the server pushes and the low-coin check, on the object "Ads": the coins
// a finished rewarded video pays ("VideoAdsCoins"), the posters of the lobby's slider
// ("InGameAds"), the banner type ("TypeOfBanner", only logged), and every 3 s whether the
// lobby's coin label reads below 1000, which shows the low-coin indicators. The check is
// started once however often the account is updated.
#include <string>
#include <vector>

#include "client/records/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class AdManagement : public engine::Component {
 public:
  static constexpr int kLowCoins = 1000;
  static constexpr double kCheckFirst = 1, kCheckEvery = 3;

  AdManagement();
  void Start() override;

  engine::Required<engine::Text> gamelobby_ui_coinText{this, "gamelobby_ui_coinText"};
  std::vector<engine::GameObject*> LowConinIndicator;

  int CurrentCoins = 0;
  bool IsLowCoin = false;

  // Live events.
  void VideoAdsCoins(const Json& payload);
  void InGameAds(const Json& payload);
  void typeOfBanner(const Json& payload);
  void toggleBannerAdType(int bannerType);

  void CoinCheckInvokeStart();
  void CheckUserCoins();
};

}  // namespace lottamo

#include "client/ads/AdManagement.h"

#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"

namespace lottamo {

AdManagement::AdManagement() {
  registerMethod("CheckUserCoins", [this] { CheckUserCoins(); });
}

void AdManagement::Start() {
  CoinCheckInvokeStart();
}

void AdManagement::VideoAdsCoins(const Json& payload) {
  context(*this).vars.RewardedVideoValue = jsonread::int32(payload, "data");
}

void AdManagement::InGameAds(const Json& payload) {
  auto& posters = context(*this).adUrl;
  posters.clear();
  if (!payload.is_object() || !payload.contains("data") || !payload["data"].is_array())
    return;
  for (const auto& url : payload["data"])
    if (url.is_string())
      posters.push_back(url.get<std::string>());
}

void AdManagement::typeOfBanner(const Json& payload) {
  toggleBannerAdType(jsonread::int32(payload, "data"));
}

void AdManagement::toggleBannerAdType(int bannerType) {
  context(*this).log->debug("banner type " + std::to_string(bannerType));
}

void AdManagement::CoinCheckInvokeStart() {
  if (!IsInvoking("CheckUserCoins"))
    InvokeRepeating("CheckUserCoins", kCheckFirst, kCheckEvery);
}

void AdManagement::CheckUserCoins() {
  auto coins = textparse::toInt32(gamelobby_ui_coinText->text);
  if (!coins)
    return;
  CurrentCoins = *coins;
  IsLowCoin = CurrentCoins < kLowCoins;
  for (auto* indicator : LowConinIndicator)
    indicator->SetActive(IsLowCoin);
}

}  // namespace lottamo

#pragma once
// The adverts, on the object "Ads": the banner at the bottom centre, shown and hidden as pages
// ask; the interstitial after a purchase and when some panels close; the rewarded video the
// player starts from the video panel, whose reward the operator's server credits once per view
// and whose coins then fly to the coin labels; the server's values ("VideoAdsCoins",
// "InGameAds", "TypeOfBanner"); and every 3 s whether the lobby's coin label reads below 1000,
// which shows the low-coin indicators. The ad service (engine::AdService) fetches the creatives;
// this component shows them. The service knows the player by an opaque id of this device's own,
// never by the account's sign-in.
#include <optional>
#include <string>
#include <vector>

#include "client/panels/Adverts.h"
#include "client/records/JsonRead.h"
#include "engine/ads/AdService.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lottamo {

class FullScreenAd;
class RewardCoinFlight;
class RewardedVideo;

class AdManagement : public engine::Component, public Adverts {
 public:
  static constexpr int kLowCoins = 1000;
  static constexpr double kCheckFirst = 1, kCheckEvery = 3;
  static constexpr const char* kNoVideo = "Sorry no video ads right now !";
  static constexpr const char* kWatchWhole = "Watch full video for earn coin !";
  static constexpr const char* kOpening = "Your video is on its way...";
  static constexpr const char* kCrediting = "Counting your coins...";

  AdManagement();
  void Start() override;

  // The ad service's settings (build settings): the operator's game id and the placements.
  std::string gameId;
  std::string BannerAdID;
  std::string InterstitialID;
  std::string RewardedVideoID;

  engine::Required<engine::Text> gamelobby_ui_coinText{this, "gamelobby_ui_coinText"};
  std::vector<engine::GameObject*> LowConinIndicator;
  engine::Required<engine::Text> statusText{this, "statusText"};
  engine::Required<engine::GameObject> VideoAdPanel{this, "VideoAdPanel"};
  engine::Required<engine::Image> banner{this, "banner"};
  engine::Required<FullScreenAd> interstitial{this, "interstitial"};
  engine::Required<RewardedVideo> rewardedVideo{this, "rewardedVideo"};
  // The reward's coin flight, from the video panel to the coin labels.
  engine::Required<RewardCoinFlight> ParticleEffectHandlerCs{this, "ParticleEffectHandlerCs"};

  int CurrentCoins = 0;
  bool IsLowCoin = false;

  // Live events.
  void VideoAdsCoins(const Json& payload);
  void InGameAds(const Json& payload);
  void typeOfBanner(const Json& payload);
  void toggleBannerAdType(int bannerType);

  // Banner and interstitial.
  void shoWPanelClose() override;
  void hideForPanels() override;
  void hideAdForShare() override;
  void ShowFullVideodAd() override;
  void showInterstitialAd();
  void loadInterstitialAd();
  bool bannerShown() const;

  // Rewarded video.
  void ShowVideoAdPanel();
  void CloseVideoAdPanel();
  void watchAndGetVideoAdForCoin();
  // How a video ended and what the server paid for it.
  void reslt(engine::AdViewEnd end, const engine::AdReward& reward);
  bool videoUnderWay() const { return videoUnderWay_; }

  void CoinCheckInvokeStart() override;
  void CheckUserCoins();

  // The id the ad service knows this player by: random, made once and kept in the settings
  // store.
  std::string playerId() const;

 private:
  engine::AdService& service() const;
  engine::HttpHeaders session() const;
  void onPlacementReady(const std::string& placement);
  void showBanner();
  void onViewOpened(std::optional<engine::AdView> view);
  void onVideoEnded(const engine::AdView& view, engine::AdViewEnd end);
  void milestone(const std::string& event, const Json& fields) const;

  // What the pages last asked of the banner; a banner that becomes ready later follows it.
  bool bannerWanted_ = false;
  // A view opening, playing or being paid.
  bool videoUnderWay_ = false;
};

}  // namespace lottamo

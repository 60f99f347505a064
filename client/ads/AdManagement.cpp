/*
 * Shows banner, interstitial and rewarded adverts from one ad service and watches the lobby's coin
 * label. The banner follows the pages' last wish, kept in bannerWanted_, even when it becomes
 * ready later. A rewarded video passes from watchAndGetVideoAdForCoin through onViewOpened and
 * onVideoEnded to reslt, and videoUnderWay_ refuses a second one until that path ends. The
 * service's answers may come late, so its callbacks are tied to the component's lifetime.
 */
#include "client/ads/AdManagement.h"

#include <cstdio>
#include <random>

#include "client/ads/FullScreenAd.h"
#include "client/ads/RewardCoinFlight.h"
#include "client/ads/RewardedVideo.h"
#include "client/records/Prefs.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"

namespace lottamo {

namespace {

// A callback that does nothing once `owner` is gone.
template <typename F>
auto whileAlive(const engine::Component& owner, F f) {
  // The callback holds only a handle that tells whether the owner still exists; it does not keep
  // the owner alive. Without the check, f would use a dangling this.
  return [alive = owner.lifetime(), f = std::move(f)](auto&&... args) mutable {
    if (!alive.expired())
      f(std::forward<decltype(args)>(args)...);
  };
}

std::string randomId() {
  std::random_device random;
  char id[33];
  // Four random numbers of 8 hex digits give 32 characters. Each call also writes a closing zero,
  // which the next one overwrites: the second fills 8 to 15 and puts its zero at 16. The last zero
  // takes the 33rd place.
  for (int i = 0; i < 4; ++i)
    std::snprintf(id + 8 * i, 9, "%08x", static_cast<unsigned>(random()));
  return id;
}

}  // namespace

AdManagement::AdManagement() {
  registerMethod("CheckUserCoins", [this] { CheckUserCoins(); });
  registerMethod("ShowVideoAdPanel", [this] { ShowVideoAdPanel(); });
  registerMethod("CloseVideoAdPanel", [this] { CloseVideoAdPanel(); });
  registerMethod("watchAndGetVideoAdForCoin", [this] { watchAndGetVideoAdForCoin(); });
}

engine::AdService& AdManagement::service() const {
  return *context(*this).ads;
}

void AdManagement::Start() {
  auto& ads = service();
  if (!ads.isInitialized())
    ads.initialize(gameId, /*testMode=*/false);
  // Set before the loads below, so a placement that becomes ready quickly is not missed.
  ads.setReadyListener(
      whileAlive(*this, [this](const std::string& placement) { onPlacementReady(placement); }));
  ads.load(BannerAdID, engine::AdFormat::Banner);
  ads.load(InterstitialID, engine::AdFormat::Interstitial);
  ads.load(RewardedVideoID, engine::AdFormat::Rewarded);
  CoinCheckInvokeStart();
}

void AdManagement::milestone(const std::string& event, const Json& fields) const {
  reportMilestone(context(*this), event, fields);
}

// Live events.

void AdManagement::VideoAdsCoins(const Json& payload) {
  context(*this).vars.RewardedVideoValue = jsonread::int32(payload, "data");
}

void AdManagement::InGameAds(const Json& payload) {
  auto& posters = context(*this).adUrl;
  // Cleared before the payload is checked, so a malformed message leaves no posters rather than
  // the old ones. Entries that are not text are skipped.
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

// Banner and interstitial.

void AdManagement::onPlacementReady(const std::string& placement) {
  if (placement == BannerAdID && bannerWanted_)
    showBanner();
}

bool AdManagement::bannerShown() const {
  return banner->gameObject().activeInHierarchy();
}

void AdManagement::showBanner() {
  if (bannerShown())
    return;
  banner->picture = service().picture(BannerAdID);
  banner->gameObject().SetActive(true);
  // Asked again because the banner can be active itself and still hidden by an inactive parent;
  // the milestone counts only a banner that is really displayed.
  if (bannerShown())
    milestone("advert_shown", {{"kind", "banner"}, {"placement", BannerAdID}});
}

void AdManagement::shoWPanelClose() {
  // Set before asking the service, so that if the banner is still loading, onPlacementReady shows
  // it on arrival.
  bannerWanted_ = true;
  if (service().isReady(BannerAdID))
    showBanner();
  else
    service().load(BannerAdID, engine::AdFormat::Banner);
}

void AdManagement::hideForPanels() {
  // Cleared even when no banner is up; otherwise one still loading would appear over the page that
  // asked for none.
  bannerWanted_ = false;
  if (!bannerShown())
    return;
  banner->gameObject().SetActive(false);
  milestone("advert_hidden", {{"kind", "banner"}, {"placement", BannerAdID}});
}

void AdManagement::hideAdForShare() {
  hideForPanels();
}

void AdManagement::ShowFullVideodAd() {
  showInterstitialAd();
}

void AdManagement::showInterstitialAd() {
  auto& ads = service();
  if (!ads.isReady(InterstitialID)) {
    // Nothing is shown this time; the load prepares an advert for a later call.
    ads.load(InterstitialID, engine::AdFormat::Interstitial);
    return;
  }
  // The advert is spent only once the screen has accepted it. The next load comes after the
  // spending, so that a fresh one is requested.
  if (!interstitial->show(ads.picture(InterstitialID)))
    return;
  ads.spend(InterstitialID);
  ads.load(InterstitialID, engine::AdFormat::Interstitial);
  context(*this).log->debug("FULL SCREEN VIDEO SHOWING");
  milestone("advert_shown", {{"kind", "interstitial"}, {"placement", InterstitialID}});
}

// Shows an interstitial if one is ready, like showInterstitialAd; it is not a load alone.
void AdManagement::loadInterstitialAd() {
  showInterstitialAd();
}

// Rewarded video.

std::string AdManagement::playerId() const {
  auto& store = *context(*this).store;
  auto id = Prefs::read(store, Prefs::kAdPlayerId);
  if (id.empty()) {
    id = randomId();
    Prefs::write(store, Prefs::kAdPlayerId, id);
  }
  return id;
}

// Reads the token at each call, so opening and ending a view each send the one stored at that
// moment.
engine::HttpHeaders AdManagement::session() const {
  return {{"Authorization", "Bearer " + Prefs::read(*context(*this).store, Prefs::kAccessToken)}};
}

void AdManagement::ShowVideoAdPanel() {
  // While a video is under way the line keeps its progress text, even if the panel is closed and
  // reopened.
  if (!videoUnderWay_)
    statusText->text = "Watch a whole video to earn " +
                       std::to_string(context(*this).vars.RewardedVideoValue) + " coins";
  VideoAdPanel->SetActive(true);
}

void AdManagement::CloseVideoAdPanel() {
  VideoAdPanel->SetActive(false);
}

void AdManagement::watchAndGetVideoAdForCoin() {
  if (videoUnderWay_)
    return;
  auto& ads = service();
  if (!ads.isReady(RewardedVideoID)) {
    statusText->text = kNoVideo;
    ads.load(RewardedVideoID, engine::AdFormat::Rewarded);
    return;
  }
  // Set before openView, so an answer given during the call can already clear it; set afterwards,
  // it could stay true and block further videos.
  videoUnderWay_ = true;
  statusText->text = kOpening;
  ads.openView(RewardedVideoID, playerId(), session(),
               whileAlive(*this, [this](std::optional<engine::AdView> view) {
                 onViewOpened(std::move(view));
               }));
}

void AdManagement::onViewOpened(std::optional<engine::AdView> view) {
  if (!view) {
    videoUnderWay_ = false;
    statusText->text = kNoVideo;
    return;
  }
  milestone("advert_shown", {{"kind", "rewarded"}, {"placement", view->placement}});
  // The callback keeps its own copy of the view, because the parameter is gone when the video
  // ends.
  rewardedVideo->play(*view, whileAlive(*this, [this, view = *view](engine::AdViewEnd end) {
    onVideoEnded(view, end);
  }));
}

// Reports an unfinished view to the server as well. videoUnderWay_ stays true until the server's
// answer reaches reslt.
void AdManagement::onVideoEnded(const engine::AdView& view, engine::AdViewEnd end) {
  statusText->text = end == engine::AdViewEnd::Finished ? kCrediting : kWatchWhole;
  service().endView(view, end, session(), whileAlive(*this, [this, end](engine::AdReward reward) {
                      reslt(end, reward);
                    }));
}

void AdManagement::reslt(engine::AdViewEnd end, const engine::AdReward& reward) {
  videoUnderWay_ = false;
  // Coins are announced only when the video was finished and the server paid; either one alone
  // counts as unpaid.
  if (end != engine::AdViewEnd::Finished || !reward.paid) {
    statusText->text = kWatchWhole;
    milestone("reward_unpaid", {{"reason", reward.reason}});
    return;
  }
  // What the server paid, not what it once said a video pays.
  statusText->text = "YOU EARNED " + std::to_string(reward.coins) + " COINS !";
  Json fields{{"coins", reward.coins}};
  if (reward.balance)
    fields["balance"] = *reward.balance;
  milestone("reward_paid", fields);
  // The flight is only a display of coins the server has already paid, so a failure in it is
  // logged and the result stands.
  try {
    ParticleEffectHandlerCs->launch(*VideoAdPanel, reward.coins);
  } catch (const std::exception& e) {
    context(*this).log->warning(std::string("Video ad particle exception ") + e.what());
  }
}

// The low-coin check.

void AdManagement::CoinCheckInvokeStart() {
  // Keeps a repeated call from starting a second timer beside the first.
  if (!IsInvoking("CheckUserCoins"))
    InvokeRepeating("CheckUserCoins", kCheckFirst, kCheckEvery);
}

void AdManagement::CheckUserCoins() {
  // Takes the number from the label's text. If that cannot be read as a number, the last count and
  // the indicators stay as they are. A reading of 999 is low, 1000 is not.
  auto coins = textparse::toInt32(gamelobby_ui_coinText->text);
  if (!coins)
    return;
  CurrentCoins = *coins;
  IsLowCoin = CurrentCoins < kLowCoins;
  for (auto* indicator : LowConinIndicator)
    indicator->SetActive(IsLowCoin);
}

}  // namespace lottamo

// "Ads" and what it shows: the banner at the bottom centre, the interstitial, the video panel with
// its rewarded video and the reward's coin flight, the low-coin indicator in the lobby, and the
// switches on the panels that show and hide the banner. Objects a player (or an autoplayer) acts
// on:
//   "GameLobby/FreeCoins"               while the lobby's coins are below 1000:
//                                       opens the video panel
//   "VideoAdPanel" (+ "Watch", "Close", "Status")  the video panel
//   "RewardedVideo" (+ "Close")         the video playing; "Close" comes after a few seconds
//   "Interstitial" (+ "Close")          the full-screen advert
//   "AdBanner"                          the banner
// Built once every page and dialog exists: it draws over them, and the switches find the panels
// they sit on.
#include "client/ads/AdManagement.h"
#include "client/ads/AutoHide.h"
#include "client/ads/BannerSwitches.h"
#include "client/ads/FullScreenAd.h"
#include "client/ads/RewardCoinFlight.h"
#include "client/ads/RewardedVideo.h"
#include "client/game/GameLiveEvents.h"
#include "client/game/GamePageTicketUiManager.h"
#include "client/game/GameTicketProps.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/net/SocketHandler.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "client/session/ClientContext.h"
#include "client/tickets/TicketPurchaseController.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/video/VideoPlayer.h"

namespace lottamo::scene {

namespace {

const engine::Color kShade{0, 0, 0, 160};
const engine::Color kBlack{0, 0, 0, 255};
const engine::Color kInk{0x1a, 0x1f, 0x4d, 0xff};
constexpr int kCoinPieces = 6;
constexpr int kInterstitialSeconds = 8;

void buildIndicator(MainSceneParts& parts, AdManagement& ads) {
  // Its place is the lobby's; shown only below 1000 coins.
  auto& free = *parts.lobbyWindow->findChild("FreeCoins");
  image(free, "free_coins").preserveAspect = true;
  free.addComponent<engine::Button>().bind(ads, "ShowVideoAdPanel");
  ads.LowConinIndicator.push_back(&free);
}

void buildVideoPanel(engine::World& world, MainSceneParts& parts, AdManagement& ads) {
  auto& panel = area(world, *parts.canvas, "VideoAdPanel", {0, 0, 1, 1}, false);
  tint(panel, kShade);
  const Anchors card =
      oriented(parts.layout.portrait, {0.3f, 0.22f, 0.7f, 0.78f}, {0.08f, 0.3f, 0.92f, 0.7f});
  auto& paper = area(world, panel, "Card", card);
  image(paper, "panel");
  auto& title = text(area(world, paper, "Title", {0.08f, 0.06f, 0.92f, 0.24f}), "FREE COINS", 32);
  title.bold = true;
  title.color = kInk;
  ads.statusText = &text(area(world, paper, "Status", {0.08f, 0.28f, 0.92f, 0.6f}), "", 24);
  ads.statusText->color = kInk;
  button(world, paper, "Watch", {0.08f, 0.68f, 0.48f, 0.9f}, "button", "WATCH", ads,
         "watchAndGetVideoAdForCoin");
  button(world, paper, "Close", {0.52f, 0.68f, 0.92f, 0.9f}, "button_orange", "CLOSE", ads,
         "CloseVideoAdPanel");
  ads.VideoAdPanel = &panel;
}

void buildBanner(engine::World& world, MainSceneParts& parts, AdManagement& ads) {
  const auto size = SceneLayout::kBannerSize;
  // At the foot of the lobby's rows, above the column of winners on an upright screen.
  const float y = parts.layout.lobbyRowsBottom - parts.layout.down(size.y / 2 + 3);
  auto& banner = box(world, *parts.canvas, "AdBanner", {0.5f, y}, size, false);
  auto& picture = image(banner, "");
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  ads.banner = &picture;
}

engine::GameObject& closeButton(engine::World& world, engine::GameObject& page,
                                engine::Component& target) {
  auto& close = box(world, page, "Close", {0.955f, 0.08f}, {56, 56}, false);
  image(close, "ad_close").preserveAspect = true;
  close.addComponent<engine::Button>().bind(target, "close");
  return close;
}

void buildInterstitial(engine::World& world, MainSceneParts& parts, AdManagement& ads) {
  auto& page = area(world, *parts.canvas, "Interstitial", {0, 0, 1, 1}, false);
  tint(page, kBlack);
  auto& full = page.addComponent<FullScreenAd>();
  full.picture = &image(area(world, page, "Picture", {0, 0, 1, 1}), "");
  full.picture->preserveAspect = true;
  full.picture->raycastTarget = false;
  full.closeButton = &closeButton(world, page, full);
  page.addComponent<AutoHide>().hideTime = kInterstitialSeconds;
  ads.interstitial = &full;
}

void buildRewardedVideo(engine::World& world, MainSceneParts& parts, AdManagement& ads) {
  auto& page = area(world, *parts.canvas, "RewardedVideo", {0, 0, 1, 1}, false);
  tint(page, kBlack);
  auto& video = page.addComponent<RewardedVideo>();
  auto& screen = area(world, page, "Screen", {0.04f, 0.14f, 0.96f, 0.96f});
  auto& picture = image(screen, "");
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  auto& player = screen.addComponent<engine::VideoPlayer>();
  player.targetImage = &picture;
  player.audioOutput = &page.addComponent<engine::AudioSource>("RewardedVideoSound");
  video.player = &player;
  video.countdown = &text(area(world, page, "Countdown", {0.03f, 0.02f, 0.6f, 0.12f}), "", 24,
                          engine::TextAlign::Left);
  video.closeButton = &closeButton(world, page, video);
  ads.rewardedVideo = &video;
}

void buildCoinFlight(engine::World& world, MainSceneParts& parts, AdManagement& ads) {
  auto& flightArea = area(world, *parts.canvas, "RewardFlight", {0, 0, 1, 1});
  auto& flight = flightArea.addComponent<RewardCoinFlight>();
  flight.canvas = parts.canvas->getComponent<engine::Canvas>();
  flight.target = parts.lobbyWindow->findChild("AccountBar/CoinIcon");
  flight.coinTexts = {parts.lobby->currentUserCoins.get(), parts.tickets->ticketPageCoinText.get()};
  for (int i = 0; i < kCoinPieces; ++i) {
    auto& piece = box(world, flightArea, "Coin" + std::to_string(i), {0, 0}, {44, 44}, false);
    image(piece, "coin").raycastTarget = false;
    flight.pieces.push_back(piece.getComponent<engine::RectTransform>());
  }
  ads.ParticleEffectHandlerCs = &flight;
}

template <typename Switch>
void onPanel(MainSceneParts& parts, const char* path, AdManagement& ads) {
  auto* panel = parts.canvas->findChild(path);
  if (!panel)
    throw std::logic_error(std::string("no panel for the adverts' switch: ") + path);
  panel->addComponent<Switch>().AdManagementCs = &ads;
}

// Which panels show and hide the banner and the interstitial. The banner shows on the lobby and
// on the game page once BINGO is up, and never over a dialog or another page.
void addSwitches(MainSceneParts& parts, AdManagement& ads) {
  onPanel<ReversToggle>(parts, "GameLobby", ads);
  onPanel<AdToggler>(parts, "TicketPage", ads);
  onPanel<HideAd>(parts, "GamePage", ads);
  onPanel<HideAd>(parts, "GamePage/ClaimToaster", ads);
  for (const char* dialog : {"MenuCloser", "ExitPanel", "VersionPanel", "ProfileEditor",
                             "GameLobby/RealGameAd", "NotificationPanel", "VideoAdPanel"})
    onPanel<AdToggler>(parts, dialog, ads);
  // Leaving a game's result shows a full-screen advert.
  for (const char* result : {"GamePage/WinPanel", "GamePage/LossPanel", "GamePage/RealWinPanel",
                             "GamePage/RealLossPanel", "GamePage/GameOverPanel"})
    onPanel<ShowFullscreenAd>(parts, result, ads);
}

void linkPages(MainSceneParts& parts, AdManagement& ads) {
  parts.lobby->AdManagementCs = &ads;
  parts.tickets->AdManagementCs = &ads;
  parts.gamePage->liveEvents->AdManagementCs = &ads;
  for (auto* card : parts.gamePage->gameTicketArray)
    card->AdManagementCs = &ads;
}

}  // namespace

void buildAds(engine::World& world, engine::GameObject& root, MainSceneParts& parts) {
  auto& ads = world.createObject("Ads", &root).addComponent<AdManagement>();
  const auto& settings = context(world).settings;
  ads.gameId = settings.ads_game_id;
  ads.BannerAdID = settings.BANNER_ANDROID;
  ads.InterstitialID = settings.INTERSTITIAL_ANDROID;
  ads.RewardedVideoID = settings.REWARDED_ANDROID;
  ads.gamelobby_ui_coinText = parts.lobby->currentUserCoins.get();
  auto& socket = *parts.socket;
  // Rare settings events: their handlers read a copy.
  socket.setEventHandler("VideoAdsCoins",
                         [&ads](const JsonView& e) { ads.VideoAdsCoins(e.toJson()); });
  socket.setEventHandler("InGameAds", [&ads](const JsonView& e) { ads.InGameAds(e.toJson()); });
  socket.setEventHandler("TypeOfBanner",
                         [&ads](const JsonView& e) { ads.typeOfBanner(e.toJson()); });

  buildIndicator(parts, ads);
  buildVideoPanel(world, parts, ads);
  buildBanner(world, parts, ads);
  buildInterstitial(world, parts, ads);
  buildRewardedVideo(world, parts, ads);
  buildCoinFlight(world, parts, ads);
  addSwitches(parts, ads);
  linkPages(parts, ads);
}

}  // namespace lottamo::scene

// The wallet's part of the main scene: the money in the account bar, the scratch cards and the
// daily gift under it, the wallet's windows over the lobby, the flights and sparks over them,
// and the lobby's background balls. Objects a player (or an autoplayer) acts on:
//   ".../AccountBar/Money"            the money; tap: the prize panel
//   "MainCanvas/GameLobby/Gifts"      the scratch cards ("CountBadge/Count" how many): the list
//   "MainCanvas/GameLobby/DailyGift"  the daily gift box, shown when it is due
//   "PrizePanel" (".../Prizes/List/Content/MoneyCard/ClaimButton"), "ContactForm" ("Email",
//   "Phone", "Country", "Send", "Back"), "PrizeSignIn", "ClaimSent"
//   "GiftBoxPanel" (".../Box" to tap, "Result", "Close"), "ScratchPanel" (".../Card/Foil",
//   "Close"), "GiftList" (".../List/Content/GiftEntry/Scratch", "Close")
// "Gift" holds GiftBoxManager; "MainCanvas" MoneyHandler, PrizeClimeManager, ScratchGiftInMenu
// and DailyGift.
#include "client/game/ParticleEffectHandler.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/LobbyScreenBackbuttonController.h"
#include "client/net/LoadingErrorHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/scenes/MainSceneWalletParts.h"
#include "client/wallet/DailyGift.h"
#include "client/wallet/GiftBoxManager.h"
#include "client/wallet/MoneyHandler.h"
#include "client/wallet/PrizeClimeManager.h"
#include "client/wallet/ScratchGiftInMenu.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flight.h"
#include "engine/ui/Particles.h"

namespace lottamo::scene {

engine::GameObject& walletModal(engine::World& world, engine::GameObject& parent,
                                const std::string& name, std::uint8_t shade) {
  auto& modal = area(world, parent, name, {0, 0, 1, 1}, false);
  tint(modal, {0, 0, 0, shade});
  return modal;
}

engine::Text& walletText(engine::World& world, engine::GameObject& parent, const std::string& name,
                         Anchors where, const std::string& words, int size, engine::Color colour) {
  auto& label = text(area(world, parent, name, where), words, size);
  label.color = colour;
  return label;
}

engine::GameObject& walletToast(engine::World& world, engine::GameObject& parent,
                                const std::string& name, const std::string& words) {
  auto& toast = area(world, parent, name, {0.25f, 0.84f, 0.75f, 0.95f}, false);
  image(toast, "panel").raycastTarget = false;
  toast.addComponent<LoadingErrorHandler>(3);
  walletText(world, toast, "Text", {0.05f, 0.1f, 0.95f, 0.9f}, words, 20);
  return toast;
}

void buildWalletServices(engine::World& world, engine::GameObject& root, MainSceneParts& parts) {
  parts.gifts = &world.createObject("Gift", &root).addComponent<GiftBoxManager>();
}

namespace {

// Where the account bar's labels are: the flights land there, and their sparks fly.
constexpr Anchors kCoinsLabel{0.40f, 0.1f, 0.53f, 0.9f};
constexpr Anchors kMoneyLabel{0.585f, 0.1f, 0.70f, 0.9f};

void placeInBar(engine::GameObject& object, Anchors where) {
  auto* rect = object.getComponent<engine::RectTransform>();
  rect->anchorMin = {where.x0, where.y0};
  rect->anchorMax = {where.x1, where.y1};
}

void buildAccountBarParts(engine::World& world, MainSceneParts& parts, WalletParts& wallet) {
  auto& bar = *parts.lobbyWindow->findChild("AccountBar");
  placeInBar(*bar.findChild("UserName"), {0.14f, 0.1f, 0.34f, 0.9f});
  placeInBar(*bar.findChild("CoinIcon"), {0.355f, 0.15f, 0.395f, 0.85f});
  placeInBar(*bar.findChild("Coins"), kCoinsLabel);
  auto& moneyLabel = *bar.findChild("Money");
  placeInBar(moneyLabel, kMoneyLabel);
  image(box(world, bar, "MoneyIcon", {0.548f, 0.5f}, {44, 44}), "money").preserveAspect = true;

  auto& canvas = *parts.canvas;
  wallet.money = &canvas.addComponent<MoneyHandler>();
  wallet.money->moneyText = moneyLabel.getComponent<engine::Text>();
  wallet.prizes = &canvas.addComponent<PrizeClimeManager>();
  moneyLabel.addComponent<engine::Button>().bind(*wallet.prizes, "openPrizePanel");

  // The scratch cards and the daily gift sit at the end of the classic games' title, under the
  // account bar, where a narrow screen still has room for them.
  const float y = parts.layout.accountBarHeight + 0.04f;
  auto& lobby = *parts.lobbyWindow;
  auto& gifts = box(world, lobby, "Gifts", {0.84f, y}, {56, 56});
  image(gifts, "cards_icon").preserveAspect = true;
  gifts.addComponent<engine::Button>().bind(*parts.gifts, "GetAllCollectedCards");
  auto& badge = box(world, gifts, "CountBadge", {0.88f, 0.18f}, {30, 30}, false);
  image(badge, "badge").raycastTarget = false;
  auto& count = text(area(world, badge, "Count", {0, 0, 1, 1}), "0", 15);
  count.bold = true;
  wallet.cardCount = &canvas.addComponent<ScratchGiftInMenu>();
  wallet.cardCount->GiftCountText = &count;
  wallet.cardCount->countBadge = &badge;

  auto& daily = box(world, lobby, "DailyGift", {0.935f, y}, {60, 60}, false);
  image(daily, "gift_box").preserveAspect = true;
  daily.addComponent<engine::Animator>(engine::AnimatorController{"Pulse", {"Pulse"}, {}});
  daily.addComponent<engine::Button>().bind(*parts.gifts, "OpenDailyGiftPanel");
  wallet.daily = &canvas.addComponent<DailyGift>();
  wallet.daily->DailyGiftBox = &daily;
  wallet.dailyBox = &daily;
}

// The menu's "claim prize" row opens the prize panel.
void buildMenuEntry(MainSceneParts& parts, WalletParts& wallet) {
  auto* row = parts.menu->findChild("Scroll/Content/ClaimPrize");
  auto& press = row->addComponent<engine::Button>();
  press.bind(*parts.panels, "closeMenu");
  press.bind(*wallet.prizes, "openPrizePanel");
}

engine::Particles& sparksAt(engine::World& world, engine::GameObject& layer,
                            const std::string& name, Anchors where, engine::Color colour,
                            float barHeight) {
  auto& place =
      area(world, layer, name, {where.x0, where.y0 * barHeight, where.x1, where.y1 * barHeight});
  auto& sparks = place.addComponent<engine::Particles>();
  sparks.colors = {colour, {255, 255, 255, 255}};
  sparks.burstCount = 18;
  sparks.speed = 170;
  sparks.gravity = 160;
  sparks.lifetime = 0.7;
  sparks.size = 18;
  return sparks;
}

// Last in the lobby, so flights and sparks are drawn over its windows; they go with the lobby.
void buildEffects(engine::World& world, MainSceneParts& parts, WalletParts& wallet) {
  auto& layer = area(world, *parts.lobbyWindow, "Effects", {0, 0, 1, 1});
  wallet.flights = parts.canvas->getComponent<ParticleEffectHandler>();
  auto& flights = *wallet.flights;
  auto flight = [&](const char* name, const char* sprite) {
    auto& f = area(world, layer, name, {0, 0, 1, 1}).addComponent<engine::Flight>();
    f.sprite = sprite;
    return &f;
  };
  flights.coinFlight = flight("CoinFlight", "coin");
  flights.moneyFlight = flight("MoneyFlight", "money");
  flights.moneyFlight->pieces = 6;
  flights.flightStart = &box(world, layer, "FlightStart", {0.5f, 0.5f}, {120, 60});
  const float h = parts.layout.accountBarHeight;
  flights.coinLanding = &sparksAt(world, layer, "CoinLanding", kCoinsLabel, kWalletGold, h);
  flights.moneyLanding = &sparksAt(world, layer, "MoneyLanding", kMoneyLabel, kWalletGreen, h);
}

// Balls drifting slowly behind the lobby's rows.
void buildBackground(engine::World& world, MainSceneParts& parts) {
  auto& balls = area(world, *parts.lobbyWindow, "BackgroundBalls", {0, 0, 1, 1});
  balls.SetAsFirstSibling();
  struct Ball {
    const char* sprite;
    engine::Vec2 at;
    float size;
  };
  const Ball kBalls[] = {{"ball_B", {0.86f, 0.2f}, 70},
                         {"ball_G", {0.64f, 0.61f}, 56},
                         {"ball_O", {0.93f, 0.58f}, 80},
                         {"ball_I", {0.5f, 0.97f}, 48},
                         {"ball_N", {0.75f, 0.2f}, 44}};
  for (const auto& b : kBalls) {
    auto& ball = box(world, balls, b.sprite, b.at, {b.size, b.size});
    auto& picture = image(ball, b.sprite);
    picture.color.a = 46;
    picture.raycastTarget = false;
    ball.addComponent<engine::Animator>(engine::AnimatorController{"Float", {"Float"}, {}});
  }
}

void wireWallet(MainSceneParts& parts, WalletParts& wallet) {
  auto& lobby = *parts.lobby;
  lobby.moneyHandlerCs = wallet.money;
  lobby.DailyGiftCs = wallet.daily;

  auto& prizes = *wallet.prizes;
  prizes.MoneyText = wallet.money->moneyText.get();
  prizes.MoneyHandlerCs = wallet.money;
  prizes.webServiceCS = parts.webService;
  prizes.GamePanelManagementCs = parts.panels;
  prizes.socketHandler = parts.socket;
  parts.panels->prizePanelForUserDetails = prizes.UserDetails.get();
  parts.panels->prizeListPanel = prizes.prizeClaimPanel.get();

  auto& gifts = *parts.gifts;
  gifts.ParticleEffectHandlerCs = wallet.flights;
  gifts.ScratchGiftInMenuCs = wallet.cardCount;
  gifts.webServiceCS = parts.webService;
  gifts.DailyGiftBox = wallet.dailyBox;
  gifts.winningsText = parts.panels->gamePanel->findChild("WinPanel/CoinEarn");

  // The back key closes the windows that hold no prize yet to be credited.
  parts.back->gameWindows.push_back(prizes.prizeClaimPanel.get());
  parts.back->gameWindows.push_back(prizes.mustLoginPanel.get());
  parts.back->gameWindows.push_back(prizes.claimedPanel.get());
  parts.back->gameWindows.push_back(gifts.GiftPanel.get());
}

}  // namespace

void buildWallet(engine::World& world, MainSceneParts& parts) {
  WalletParts wallet;
  buildAccountBarParts(world, parts, wallet);
  buildMenuEntry(parts, wallet);
  buildPrizePanels(world, parts, wallet);
  buildGiftPanels(world, parts, wallet);
  buildEffects(world, parts, wallet);
  buildBackground(world, parts);
  wireWallet(parts, wallet);
}

}  // namespace lottamo::scene

// The wallet's part of the main scene: the money in the account bar, the scratch cards and the
// daily gift under it, the wallet's windows over the lobby, the flights and sparks over them,
// and the lobby's background balls. Objects a player (or an autoplayer) acts on:
//   ".../AccountBar/Money"            the money
//   "MainCanvas/GameLobby/PrizeButton" the prize panel
//   "MainCanvas/GameLobby/Gifts"      the scratch cards ("CountBadge/Count" how many): the list
//   "MainCanvas/GameLobby/DailyGift"  the daily gift box, shown when it is due
//   "PrizePanel" (".../Prizes/List/Content/MoneyCard/ClaimButton"), "ContactForm" ("Email",
//   "Phone", "Country", "Send", "Back"), "PrizeSignIn", "ClaimSent"
//   "GiftBoxPanel" (".../Box" to tap, "Result", "Close"), "ScratchPanel" (".../Card/Foil",
//   "Close"), "GiftList" (".../List/Content/GiftEntry/Scratch", "Close")
// "Gift" holds GiftBoxManager; "MainCanvas" MoneyHandler, PrizeClaimManager, ScratchGiftInMenu
// and DailyGift.
#include <algorithm>

#include "client/game/ParticleEffectHandler.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/LobbyScreenBackbuttonController.h"
#include "client/net/LoadingErrorHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/scenes/MainSceneWalletParts.h"
#include "client/support/UserFeedback.h"
#include "client/wallet/DailyGift.h"
#include "client/wallet/GiftBoxManager.h"
#include "client/wallet/MoneyHandler.h"
#include "client/wallet/PrizeClaimManager.h"
#include "client/wallet/ScratchGiftInMenu.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flight.h"
#include "engine/ui/Particles.h"

namespace lottamo::scene {

Anchors upright(const SceneLayout& layout, Anchors card, Anchors wide) {
  if (!layout.portrait)
    return wide;
  // The wide layout was made for 16:9; the upright canvas is narrower than tall by its own ratio.
  constexpr float kWideRatio = 16.0f / 9.0f;
  const float across = 0.96f / (card.x1 - card.x0);
  const float tallRatio = layout.canvasSize.x / layout.canvasSize.y;
  const float down = std::min(across * tallRatio / kWideRatio, 0.96f / (card.y1 - card.y0));
  auto x = [&](float v) { return 0.5f + (v - 0.5f) * across; };
  auto y = [&](float v) { return 0.5f + (v - 0.5f) * down; };
  return {x(wide.x0), y(wide.y0), x(wide.x1), y(wide.y1)};
}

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
  auto& toast = area(world, parent, name, {0.2f, 0.84f, 0.8f, 0.95f}, false);
  // Plain paper, which keeps its look at any width.
  tint(toast, kNoticePaper).raycastTarget = false;
  toast.addComponent<LoadingErrorHandler>(3);
  walletText(world, toast, "Text", {0.05f, 0.1f, 0.95f, 0.9f}, words, 20);
  return toast;
}

void buildWalletServices(engine::World& world, engine::GameObject& root, MainSceneParts& parts) {
  parts.gifts = &world.createObject("Gift", &root).addComponent<GiftBoxManager>();
}

namespace {

// The account bar's money, right of its coins: the money icon, then the label the money flights
// land on, clear of the bell.
void buildMoneyInBar(engine::World& world, MainSceneParts& parts, WalletParts& wallet) {
  const auto& layout = parts.layout;
  auto& bar = *parts.lobbyWindow->findChild("AccountBar");
  const float side = layout.across(0.7f * layout.accountBarHeight * layout.canvasSize.y);
  // Upright, the bar is narrow: the coins give up a little room and the money is a size smaller,
  // so an amount such as "12.5" shows whole before the bell.
  const float iconStart = layout.portrait ? 0.66f : 0.7f;
  if (layout.portrait)
    bar.findChild("Coins")->getComponent<engine::RectTransform>()->anchorMax.x = iconStart - 0.005f;
  const float iconEnd = iconStart + side * 0.8f;
  image(area(world, bar, "MoneyIcon", {iconStart, 0.22f, iconEnd, 0.78f}), "money").preserveAspect =
      true;
  auto& moneyLabel = *bar.findChild("Money");
  auto* rect = moneyLabel.getComponent<engine::RectTransform>();
  rect->anchorMin.x = iconEnd + 0.01f;
  rect->anchorMax.x = 0.84f;
  if (layout.portrait)
    moneyLabel.getComponent<engine::Text>()->fontSize = layout.titleFontSize - 4;
  wallet.money = &parts.canvas->addComponent<MoneyHandler>();
  wallet.money->moneyText = moneyLabel.getComponent<engine::Text>();
}

// Under the account bar, at the end of the classic games' title where a narrow screen still has
// room: the prizes (the prize panel), the scratch cards with their count, and the daily gift when
// it is due. They stay out of the bar, where the lobby's notices float.
void buildWalletButtons(engine::World& world, MainSceneParts& parts, WalletParts& wallet) {
  auto& canvas = *parts.canvas;
  wallet.prizes = &canvas.addComponent<PrizeClaimManager>();
  const float y = parts.layout.accountBarHeight + 0.04f;
  auto& lobby = *parts.lobbyWindow;
  auto& prizes = box(world, lobby, "PrizeButton", {0.745f, y}, {56, 56});
  image(prizes, "money").preserveAspect = true;
  prizes.addComponent<engine::Button>().bind(*wallet.prizes, "openPrizePanel");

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

// The menu's "claim prize" row opens the prize panel, with its list and its checks.
void buildMenuEntry(MainSceneParts& parts, WalletParts& wallet) {
  parts.menuEntries.push_back({"ClaimPrize", parts.panels, "closeMenu"});
  parts.menuEntries.push_back({"ClaimPrize", wallet.prizes, "openPrizePanel"});
}

// CONTACT US opens the feedback form through the prize panel's gate: one message a day.
void gateContactUs(MainSceneParts& parts, WalletParts& wallet) {
  auto& feedback = *parts.canvas->getComponent<UserFeedback>();
  auto& prizes = *wallet.prizes;
  prizes.ContactUsPanel = feedback.feedbackPanel.get();
  prizes.feedbackFields = {feedback.email_.get(), feedback.subject_.get(),
                           feedback.description_.get()};
  for (auto& entry : parts.menuEntries)
    if (entry.row == "ContactUs" && entry.target == &feedback) {
      entry.target = &prizes;
      entry.method = "openContactUsPanel";
    }
}

// Sparks over a label of the account bar (which spans the top `barHeight` of the lobby).
engine::Particles& sparksAt(engine::World& world, engine::GameObject& layer,
                            const std::string& name, const engine::GameObject& label,
                            engine::Color colour, float barHeight) {
  const auto* rect = label.getComponent<engine::RectTransform>();
  auto& place = area(world, layer, name,
                     {rect->anchorMin.x, rect->anchorMin.y * barHeight, rect->anchorMax.x,
                      rect->anchorMax.y * barHeight});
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
  auto& bar = *parts.lobbyWindow->findChild("AccountBar");
  flights.coinLanding =
      &sparksAt(world, layer, "CoinLanding", *bar.findChild("Coins"), kWalletGold, h);
  flights.moneyLanding =
      &sparksAt(world, layer, "MoneyLanding", *bar.findChild("Money"), kWalletGreen, h);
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
  prizes.balanceRefresherCs = parts.lobby;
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
  buildMoneyInBar(world, parts, wallet);
  buildWalletButtons(world, parts, wallet);
  buildMenuEntry(parts, wallet);
  gateContactUs(parts, wallet);
  buildPrizePanels(world, parts, wallet);
  buildGiftPanels(world, parts, wallet);
  buildEffects(world, parts, wallet);
  buildBackground(world, parts);
  wireWallet(parts, wallet);
}

}  // namespace lottamo::scene

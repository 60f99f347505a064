// The ticket page and what goes with it: the purchase controller on "TicketController", the
// page's cards, labels, buttons and notices inside "MainCanvas/TicketPage", the sign-in windows
// for guests on real-prize games, and the bought-ticket counts between the schedule and the
// lobby's tiles.
//
// Objects a player (or an autoplayer) taps, by path under "MainCanvas/TicketPage":
//   "Cards/TicketCard0" .. "Cards/TicketCard3"   the four cards; a tap selects or deselects one
//       (each has "Cell0".."Cell24" with a "Text" child, centre "Cell12" shows the free star,
//       "Selected" the selected mark, "Bought" the bought seal, "Cost" the price)
//   "BuyButton"      buys the selection        "CloseButton"   closes the page
//   "Countdown", "Players", "Coins/Text"       countdown, player count, previewed coin balance
//   "Sponsor" (real-prize games) or "MakerBanner" (classic games)
//   notices "NoTicketToaster", "NoCoinsAlert", "LimitToaster", "ErrorToaster"
// and under "MainCanvas": "MustSignIn" (with "SkipButton") and "MustSignInUnskippable".
#include "client/account/FaceBookManager.h"
#include "client/account/GoogleLogin.h"
#include "client/game/GamePageTicketUiManager.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/GameSchedule.h"
#include "client/panels/GamePanelManagement.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "client/tickets/NumberOfTicketsPurchasedUIManager.h"
#include "client/tickets/Ticket.h"
#include "client/tickets/TicketPageUiManager.h"
#include "client/tickets/TicketPurchaseController.h"
#include "client/tickets/TicketToaster.h"
#include "engine/ui/Notice.h"

#include <algorithm>

namespace lottamo::scene {

namespace {

const engine::Color kShade{0, 0, 0, 160};
const engine::Color kCardPaper{250, 248, 240, 255};
const engine::Color kSelectedGlow{255, 214, 0, 90};
const engine::Color kInk{60, 20, 90, 255};  // words on paper

// A short notice over the page's title, clear of the cards and of every button.
TicketToaster& notice(engine::World& world, engine::GameObject& parent, const std::string& name,
                      const std::string& words) {
  auto& toast = area(world, parent, name, {0.2f, 0.01f, 0.8f, 0.19f}, false);
  tint(toast, kNoticePaper).raycastTarget = false;
  toast.addComponent<engine::Notice>();
  text(area(world, toast, "Text", {0.05f, 0.1f, 0.95f, 0.9f}), words, 24).color = kInk;
  return toast.addComponent<TicketToaster>();
}

// Where card `index` sits: side by side on a wide screen, two by two upright.
Anchors cardSlot(int index, bool portrait) {
  if (portrait) {
    const float x0 = 0.01f + 0.5f * (index % 2), y0 = 0.01f + 0.5f * (index / 2);
    return {x0, y0, x0 + 0.48f, y0 + 0.48f};
  }
  const float x0 = 0.01f + 0.25f * index;
  return {x0, 0, x0 + 0.23f, 1};
}

// One card: 25 cells row by row in the order of the ticket's numbers, the free centre in the
// middle, and a strip under them with the price, the bought seal and the selected star, so
// nothing covers a number. The card's paper is a picture of its own: a bought card's button is
// no longer tappable, but the card does not fade.
Ticket& buildCard(engine::World& world, engine::GameObject& cards, int index, Anchors slot,
                  float cellWidth, TicketPurchaseController& controller, engine::Text& pageCoins) {
  auto& object = area(world, cards, "TicketCard" + std::to_string(index), slot, false);
  tint(area(world, object, "Paper", {0, 0, 1, 1}), kCardPaper).raycastTarget = false;
  auto& card = object.addComponent<Ticket>();
  card.cardButton = &object.addComponent<engine::Button>();
  card.cardButton->bind(card, "onClickInTicket");
  auto& grid = area(world, object, "Grid", {0.04f, 0.04f, 0.96f, 0.84f});
  const int numberSize = static_cast<int>(std::clamp(cellWidth * 0.5f, 12.0f, 30.0f));
  for (int i = 0; i < Ticket::kCells; ++i) {
    const float col = static_cast<float>(i % 5) / 5;
    const float row = static_cast<float>(i / 5) / 5;
    auto& cell = area(world, grid, "Cell" + std::to_string(i),
                      {col + 0.005f, row + 0.005f, col + 0.195f, row + 0.195f});
    if (i == Ticket::kFreeCentre) {
      auto& free = image(cell, "cell_free");
      free.raycastTarget = false;
      free.preserveAspect = true;
      continue;
    }
    auto& background = tint(cell, Ticket::kPlainCell);
    background.raycastTarget = false;
    card.CellBackgrounds[i] = &background;
    auto& number = text(area(world, cell, "Text", {0, 0, 1, 1}), "", numberSize);
    number.bold = true;
    number.color = Ticket::kPlainNumber;
    card.Cells[i] = &number;
  }
  auto& selected = area(world, object, "Selected", {0, 0, 1, 1}, false);
  tint(selected, kSelectedGlow).raycastTarget = false;
  auto& star = image(area(world, selected, "Star", {0.84f, 0.86f, 0.96f, 0.98f}), "star");
  star.raycastTarget = false;
  star.preserveAspect = true;
  auto& bought = area(world, object, "Bought", {0.03f, 0.86f, 0.5f, 0.98f}, false);
  auto& seal = image(area(world, bought, "Seal", {0, 0, 0.22f, 1}), "coin");
  seal.preserveAspect = true;
  seal.raycastTarget = false;
  auto& boughtText = text(area(world, bought, "Text", {0.24f, 0, 1, 1}), "BOUGHT",
                          std::min(18, numberSize * 3 / 4), engine::TextAlign::Left);
  boughtText.color = {180, 20, 40, 255};
  boughtText.bold = true;
  auto& cost = area(world, object, "Cost", {0.5f, 0.86f, 0.82f, 0.98f});
  card.ticketCostLabel = &text(cost, "", 22);
  card.ticketCostLabel->color = kInk;
  card.selectImage = &selected;
  card.purchasedImage = &bought;
  card.ticketPageCoinCount = &pageCoins;
  card.TicketPurchaseControllerCs = &controller;
  return card;
}

void buildSignInWindows(engine::World& world, MainSceneParts& parts,
                        TicketPurchaseController& controller) {
  auto build = [&](const std::string& name, bool skippable) -> engine::GameObject& {
    auto& window = area(world, *parts.canvas, name, {0, 0, 1, 1}, false);
    tint(window, kShade);
    auto& card = area(
        world, window, "Card",
        oriented(parts.layout.portrait, {0.25f, 0.25f, 0.75f, 0.75f}, {0.06f, 0.3f, 0.94f, 0.7f}));
    image(card, "panel");
    text(area(world, card, "Text", {0.08f, 0.08f, 0.92f, 0.45f}),
         "Sign in with Facebook or Google to play real-prize games", 26)
        .color = kInk;
    button(world, card, "FacebookButton", {0.08f, 0.55f, 0.46f, 0.75f}, "button_blue", "FACEBOOK",
           *parts.facebook, "facebookLogin");
    button(world, card, "GoogleButton", {0.54f, 0.55f, 0.92f, 0.75f}, "button_orange", "GOOGLE",
           *parts.google, "OnSignIn");
    if (skippable)
      button(world, card, "SkipButton", {0.3f, 0.8f, 0.7f, 0.95f}, "button", "LATER", controller,
             "closeSignInWindow");
    return window;
  };
  controller.mustSignInWindow = &build("MustSignIn", true);
  controller.mustSignInWindowUnskippable = &build("MustSignInUnskippable", false);
}

void buildPageContent(engine::World& world, MainSceneParts& parts,
                      TicketPurchaseController& controller, TicketPageUiManager& page) {
  auto& panel = *parts.panels->TicketPanel;
  text(area(world, panel, "Title", {0.3f, 0.02f, 0.7f, 0.1f}), "BUY TICKETS", 34).bold = true;

  text(area(world, panel, "CountdownLabel", {0.03f, 0.02f, 0.25f, 0.07f}), "Starts in", 20);
  page.label_1 = &text(area(world, panel, "Countdown", {0.03f, 0.07f, 0.25f, 0.14f}), "", 30);
  page.label_1->bold = true;
  text(area(world, panel, "PlayersLabel", {0.75f, 0.02f, 0.97f, 0.07f}), "Players", 20);
  page.playerCount_ = &text(area(world, panel, "Players", {0.75f, 0.07f, 0.97f, 0.14f}), "0", 30);

  auto& coins = area(world, panel, "Coins", {0.4f, 0.11f, 0.6f, 0.18f});
  image(box(world, coins, "Icon", {0.12f, 0.5f}, {40, 40}), "coin");
  controller.ticketPageCoinText = &text(area(world, coins, "Text", {0.25f, 0, 1, 1}), "0", 28);

  const bool portrait = parts.layout.portrait;
  const Anchors cardsArea{0.03f, 0.2f, 0.97f, 0.78f};
  auto& cards = area(world, panel, "Cards", cardsArea);
  for (int i = 0; i < 4; ++i) {
    const Anchors slot = cardSlot(i, portrait);
    const float cellWidth =
        (cardsArea.x1 - cardsArea.x0) * (slot.x1 - slot.x0) * 0.92f / 5 * parts.layout.canvasSize.x;
    page.bingo_game_tickets.push_back(
        &buildCard(world, cards, i, slot, cellWidth, controller, *controller.ticketPageCoinText));
  }

  auto& sponsor = area(world, panel, "Sponsor", {0.03f, 0.81f, 0.3f, 0.97f}, false);
  page.sponsorImage = &image(sponsor, "");
  page.sponsorImage->preserveAspect = true;
  page.sponsorImageObject = &sponsor;
  auto& banner = area(world, panel, "MakerBanner", {0.03f, 0.81f, 0.3f, 0.97f}, false);
  image(banner, "logo").preserveAspect = true;
  page.znqAdsObject = &banner;

  const bool tall = parts.layout.portrait;
  page.TicketBuyButton =
      &button(world, panel, "BuyButton",
              oriented(tall, {0.4f, 0.82f, 0.6f, 0.95f}, {0.36f, 0.84f, 0.64f, 0.91f}), "button",
              "BUY", controller, "buyButtonOnClick")
           .gameObject();
  controller.buyButton = page.TicketBuyButton;
  controller.closeButton =
      &button(world, panel, "CloseButton",
              oriented(tall, {0.72f, 0.82f, 0.92f, 0.95f}, {0.68f, 0.84f, 0.96f, 0.91f}),
              "button_orange", "CLOSE", controller, "closeTicketPage")
           .gameObject();

  controller.noTicketToaster = &notice(world, panel, "NoTicketToaster", "Select a ticket first");
  controller.noCoinsAlert = &notice(world, panel, "NoCoinsAlert", "Not enough coins");
  controller.ticketTimeLimitToaster =
      &notice(world, panel, "LimitToaster", "You already hold four tickets for this game");
  controller.onInternalErrorToaster =
      &notice(world, panel, "ErrorToaster", "Something went wrong, please try again");
}

}  // namespace

void buildTicketPage(engine::World& world, engine::GameObject& root, MainSceneParts& parts) {
  auto& controller =
      world.createObject("TicketController", &root).addComponent<TicketPurchaseController>();
  auto& page = parts.canvas->addComponent<TicketPageUiManager>();
  auto& counts = parts.canvas->addComponent<NumberOfTicketsPurchasedUIManager>();
  parts.tickets = &controller;
  buildPageContent(world, parts, controller, page);
  buildSignInWindows(world, parts, controller);

  page.TicketPanel = parts.panels->TicketPanel;
  page.gamePanel = parts.panels->gamePanel;
  page.TicketPurchaseControllerCs = &controller;
  page.GamePanelManagementCs = parts.panels;
  page.GlobalImageHandlerCS = parts.images;
  page.NumberOfTicketsPurchasedUIManagerCs = &counts;

  controller.TicketPurchasePanel = parts.panels->TicketPanel;
  controller.currentUserCoins = parts.lobby->currentUserCoins;
  controller.currentCoinCount = parts.lobby->currentUserCoins;
  controller.TicketPageUiManagerCs = &page;
  controller.GamePanelManagementCs = parts.panels;
  controller.webServiceCS = parts.webService;
  controller.NumberOfTicketsPurchasedUIManagerCs = &counts;
  controller.GamePageTicketUiManagerCs = parts.gamePage;
  parts.gamePage->ticketSaver = &controller;

  counts.normalGames = parts.lobby->normalGame_cards;
  counts.realGames = parts.lobby->realGame_cards;
  // Every row the schedule binds passes the counts on its way to the lobby screen.
  counts.lobby = parts.schedule->lobby;
  parts.schedule->lobby = &counts;
  parts.schedule->TicketPurchaseControllerCs = &controller;
  parts.lobby->purchaseReconcilerCs = &controller;
  controller.balanceRefresherCs = parts.lobby;
}

}  // namespace lottamo::scene

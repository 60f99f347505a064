// The game page and the result panels. Objects a player (or an autoplayer) acts on; a name
// alone finds the object, a path runs from the root ("MainCanvas/GamePage/..."):
//   "GamePage"                         the page; shown while a game is played
//   "Ticket0".."Ticket3"               the cards ("MainCanvas/GamePage/Tickets/Cards/Ticket0")
//   ".../Ticket0/Grid/Cell0" .. "Cell24"  number cells by ticket position (no Cell12: "Free"),
//                                      each with its "Number" text; tap to daub
//   "BingoButton0".."BingoButton3"     a card's BINGO button, shown when the card wins
//   "GameBackButton"                   back to the lobby (as the back key)
//   "MainCanvas/GamePage/Board/N1".."N75"  the called-numbers board
//   "CallCounter"                      how many numbers are called
//   "BallEnter" (+ "Number", "Letter") the newest call; "SmallBallA_Enter".. the three before
//   "WinPanel", "LossPanel"            classic results; "RealWinPanel", "RealLossPanel" real-prize
//   ".../WinPanel/CollectButton"       credits the winnings and goes back to the lobby
//   ".../LossPanel/WinnerName"         the winner's first name; ".../LobbyButton" to the lobby
//   "GameOverPanel"                    no result: after the 75th call or a refused claim
//   "ClaimToaster"                     "Request failed" after a claim that was turned down
// Queries for an autoplayer: GameTicketProps::daubableNumbers()/showsBingo()/cellAt(),
// GameResultPanels::resultShown(), GamePageTicketUiManager::currentGame().
#include "client/game/BingoBallUiManager.h"
#include "client/game/CellOnClick.h"
#include "client/game/ClassicPatterns.h"
#include "client/game/GameLiveEvents.h"
#include "client/game/GamePageTicketUiManager.h"
#include "client/game/GameResultPanels.h"
#include "client/game/GameTicketProps.h"
#include "client/game/HideGameOverPanel.h"
#include "client/game/MultiTouchHandler.h"
#include "client/game/NumberOfBingos.h"
#include "client/game/ParticleEffectHandler.h"
#include "client/game/RecentBingoCallTable.h"
#include "client/game/ResetGamePageAnimations.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/LobbyScreenBackbuttonController.h"
#include "client/media/SoundManager.h"
#include "client/net/SocketHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo::scene {

namespace {

const engine::Color kShade{0, 0, 0, 170};
const engine::Color kBlack{0, 0, 0, 255};
const engine::Color kPatternOn{250, 200, 40, 255};
const engine::Color kInk{60, 20, 90, 255};  // words on the result panels' paper
constexpr float kTop = 0.1f;                // the page's top bar

// A name or text followed by a number (GCC 12 misreads a literal + to_string in release builds).
std::string numbered(std::string prefix, int n) {
  prefix += std::to_string(n);
  return prefix;
}

// What the builders below share.
struct GamePageParts {
  engine::GameObject* page = nullptr;
  GamePageTicketUiManager* tickets = nullptr;
  BingoBallUiManager* balls = nullptr;
  ResetGamePageAnimations* reset = nullptr;
  RecentBingoCallTable* board = nullptr;
  GameLiveEvents* live = nullptr;
  ParticleEffectHandler* flights = nullptr;
  NumberOfBingos* bingos = nullptr;
  GameResultPanels* results = nullptr;
  engine::GameObject* gameOver = nullptr;
  engine::GameObject* claimToaster = nullptr;
  engine::Text* claimToastText = nullptr;
  engine::Button* collect = nullptr;
};

// A 5x5 grid of cells under `parent`, one per ticket position, shown by the pattern display.
std::vector<engine::GameObject*> patternGrid(engine::World& world, engine::GameObject& parent,
                                             const std::string& name, Anchors where) {
  auto& grid = area(world, parent, name, where);
  std::vector<engine::GameObject*> cells;
  for (int p = 0; p < 25; ++p) {
    const float x = (p % 5) / 5.0f;
    const float y = (p / 5) / 5.0f;
    auto& cell =
        area(world, grid, numbered("P", p), {x + 0.01f, y + 0.01f, x + 0.19f, y + 0.19f}, false);
    tint(cell, kPatternOn).raycastTarget = false;
    cells.push_back(&cell);
  }
  return cells;
}

void buildPattern(engine::World& world, MainSceneParts& parts, GamePageParts& g) {
  auto& frame = area(world, *g.page, "PatternFrame", {0.02f, kTop + 0.02f, 0.28f, 0.44f});
  image(frame, "panel").raycastTarget = false;
  auto& zoom = frame.addComponent<engine::Animator>(engine::AnimatorController{
      "def",
      {"def", "Zoom"},
      {{"", "Zoom", "ZooM", {}, 0}, {"", "def", "def", {}, 0}, {"Zoom", "def", "", {}, 2.0}}});
  g.tickets->patternZoom = &zoom;
  g.reset->patternZoom = &zoom;
  g.tickets->gamePagePattern = patternGrid(world, frame, "Pattern", {0.08f, 0.08f, 0.92f, 0.92f});
  g.tickets->gamePagePatternClassicGames =
      patternGrid(world, frame, "ClassicPattern", {0.08f, 0.08f, 0.92f, 0.92f});
  g.tickets->classicPatterns.assign(kClassicBingoPatterns.begin(), kClassicBingoPatterns.end());
  g.reset->patternCells = g.tickets->gamePagePattern;
  g.reset->patternCells.insert(g.reset->patternCells.end(),
                               g.tickets->gamePagePatternClassicGames.begin(),
                               g.tickets->gamePagePatternClassicGames.end());
  auto& backdrop = area(world, *g.page, "PatternBackdrop", {0, 0, 1, 1}, false);
  tint(backdrop, {0, 0, 0, 90}).raycastTarget = false;
  g.tickets->patternTransparentBG = &backdrop;
  (void)parts;
}

engine::GameObject& ball(engine::World& world, engine::GameObject& parent, const std::string& name,
                         engine::Vec2 centre, float size, bool entering) {
  auto& object = box(world, parent, name, centre, {size, size}, false);
  image(object, "ball_B").preserveAspect = true;
  text(area(world, object, "Number", {0.2f, 0.3f, 0.8f, 0.8f}), "", static_cast<int>(size / 3),
       engine::TextAlign::Center)
      .color = kBlack;
  text(area(world, object, "Letter", {0.3f, 0.04f, 0.7f, 0.3f}), "", static_cast<int>(size / 5))
      .bold = true;
  object.addComponent<engine::Animator>(
      engine::AnimatorController{entering ? "Enter" : "Leave", {"Enter", "Leave"}, {}});
  return object;
}

void buildBalls(engine::World& world, GamePageParts& g) {
  auto& tray = area(world, *g.page, "Balls", {0.02f, 0.46f, 0.28f, 0.62f});
  auto& b = *g.balls;
  b.ballEnter = &ball(world, tray, "BallEnter", {0.2f, 0.5f}, 100, true);
  b.ballExit = &ball(world, tray, "BallExit", {0.2f, 0.5f}, 100, false);
  b.smallBallA_Enter = &ball(world, tray, "SmallBallA_Enter", {0.5f, 0.5f}, 64, true);
  b.smallBallA_Exit = &ball(world, tray, "SmallBallA_Exit", {0.5f, 0.5f}, 64, false);
  b.smallBallB_Enter = &ball(world, tray, "SmallBallB_Enter", {0.7f, 0.5f}, 64, true);
  b.smallBallB_Exit = &ball(world, tray, "SmallBallB_Exit", {0.7f, 0.5f}, 64, false);
  b.smallBallC_Enter = &ball(world, tray, "SmallBallC_Enter", {0.9f, 0.5f}, 64, true);
  b.smallBallC_Exit = &ball(world, tray, "SmallBallC_Exit", {0.9f, 0.5f}, 64, false);
  g.reset->bingoBalls = {b.ballEnter,        b.ballExit,         b.smallBallA_Enter,
                         b.smallBallA_Exit,  b.smallBallB_Enter, b.smallBallB_Exit,
                         b.smallBallC_Enter, b.smallBallC_Exit};
}

// Five rows, one per column letter, of fifteen numbers each.
void buildBoard(engine::World& world, GamePageParts& g) {
  auto& board = area(world, *g.page, "Board", {0.02f, 0.64f, 0.28f, 0.98f});
  tint(board, {20, 10, 60, 200}).raycastTarget = false;
  g.board->cells.assign(76, nullptr);
  for (int n = 1; n <= 75; ++n) {
    const float x = ((n - 1) % 15) / 15.0f;
    const float y = ((n - 1) / 15) / 5.0f;
    auto& cell = area(world, board, numbered("N", n), {x, y, x + 1 / 15.0f, y + 0.2f});
    auto& label = text(cell, std::to_string(n), 14);
    label.color.a = RecentBingoCallTable::kUncalledAlpha;
    g.board->cells[n] = &label;
  }
}

GameTicketProps& buildCard(engine::World& world, engine::GameObject& cards, int index,
                           MainSceneParts& parts, GamePageParts& g) {
  const float x0 = 0.01f + index * 0.25f;
  auto& object =
      area(world, cards, numbered("Ticket", index), {x0, 0.02f, x0 + 0.23f, 0.98f}, false);
  auto& card = object.addComponent<GameTicketProps>();
  auto& grid = area(world, object, "Grid", {0.04f, 0.04f, 0.96f, 0.8f});
  image(grid, "card").raycastTarget = false;
  for (int p = 0; p < 25; ++p) {
    const float x = (p % 5) / 5.0f;
    const float y = 0.17f + (p / 5) * 0.166f;
    Anchors where{x + 0.01f, y, x + 0.19f, y + 0.16f};
    if (p == 12) {
      image(area(world, grid, "Free", where), "cell_free").raycastTarget = false;
      continue;
    }
    auto& cell = area(world, grid, numbered("Cell", p), where);
    image(cell, "cell");
    auto& tap = cell.addComponent<engine::Button>();
    auto& click = cell.addComponent<CellOnClick>();
    tap.bind(click, "getCurrentCell");
    click.animation = &cell.addComponent<engine::Animator>(CellOnClick::controller());
    click.numberText = &text(area(world, cell, "Number", {0, 0, 1, 1}), "", 26);
    click.numberText->color = kBlack;
    click.parentTicketID = index;
    click.GameTicketPropscs = &card;
    card.cellsInGamePage.push_back(click.numberText);
    card.cellClicks.push_back(&click);
    g.reset->cells_.push_back(&click);
  }
  card.bingoButton = &button(world, object, numbered("BingoButton", index),
                             {0.1f, 0.83f, 0.9f, 0.98f}, "button_bingo", "", card, "bingoCall")
                          .gameObject();
  card.bingoButton->SetActive(false);
  card.GamePageTicketUiManagerCs = g.tickets;
  card.GamePanelManagementCs = parts.panels;
  card.RecentBingoCallTableCs = g.board;
  card.webServiceCS = parts.webService;
  card.coinUiText = parts.lobby->currentUserCoins;
  g.reset->GameCards.push_back(&object);
  return card;
}

void buildCards(engine::World& world, MainSceneParts& parts, GamePageParts& g) {
  auto& view = area(world, *g.page, "Tickets", {0.3f, kTop + 0.02f, 0.99f, 0.98f});
  auto& cards = area(world, view, "Cards", {0, 0, 1, 1});
  auto& scroll = view.addComponent<engine::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.content = &cards;
  g.tickets->Ticket_scrollView = &scroll;
  g.tickets->GameTicketContainer_gamePage = &cards;
  for (int i = 0; i < 4; ++i) {
    auto& card = buildCard(world, cards, i, parts, g);
    g.tickets->gameTickets.push_back(&card);
    g.tickets->gameTicketArray.push_back(&card);
    g.balls->gameCards.push_back(&card);
  }
  auto& none = area(world, view, "NoTicket", {0.2f, 0.35f, 0.8f, 0.55f}, false);
  tint(none, kShade);
  text(none, "You have no tickets for this game", 30);
  g.tickets->noTicketPurchasedObject = &none;
  auto& loading = box(world, view, "TicketLoading", {0.9f, 0.05f}, {64, 64}, false);
  image(loading, "loader");
  loading.addComponent<engine::Animator>(engine::AnimatorController{"Blink", {"Blink"}, {}});
  g.tickets->ticketLoading = &loading;
}

void buildTopBar(engine::World& world, MainSceneParts& parts, GamePageParts& g) {
  auto& bar = area(world, *g.page, "TopBar", {0, 0, 1, kTop});
  tint(bar, {30, 10, 70, 230});
  button(world, bar, "GameBackButton", {0.01f, 0.15f, 0.08f, 0.85f}, "button_orange", "<",
         *parts.back, "showExitPanel");
  text(area(world, bar, "CallsLabel", {0.1f, 0.1f, 0.2f, 0.9f}), "Calls", 22);
  g.balls->callCounterText =
      &text(area(world, bar, "CallCounter", {0.2f, 0.1f, 0.26f, 0.9f}), "0", 28);
  text(area(world, bar, "PlayersLabel", {0.3f, 0.1f, 0.4f, 0.9f}), "Players", 22);
  g.tickets->numberOfPlayers =
      &text(area(world, bar, "Players", {0.4f, 0.1f, 0.46f, 0.9f}), "0", 28);
  auto& bingos = area(world, bar, "Bingos", {0.5f, 0.1f, 0.64f, 0.9f});
  g.bingos->numberOfBingoUIelement = &bingos;
  g.bingos->numberofBingo_TEXT = &text(bingos, "0 Bingos", 22);
  auto& ad = area(world, bar, "ZnqAd", {0.66f, 0.1f, 0.86f, 0.9f});
  image(ad, "logo").preserveAspect = true;
  g.tickets->znqAdObject = &ad;
  auto& sponsor = area(world, bar, "Sponsor", {0.66f, 0.1f, 0.86f, 0.9f}, false);
  g.tickets->sponsorImageObject = &sponsor;
  g.tickets->sponsorImage = &image(sponsor, "");
  g.tickets->sponsorImage->preserveAspect = true;
  auto& sound = button(world, bar, "GameSoundButton", {0.9f, 0.15f, 0.98f, 0.85f}, "sound_on", "",
                       *parts.sounds, "muteAndunmute");
  parts.sounds->soundButton = &sound;
  if (auto* picture = sound.gameObject().getComponent<engine::Image>())
    picture->preserveAspect = true;

  auto& countDown = box(world, *g.page, "CountDown", {0.65f, 0.5f}, {260, 200}, false);
  tint(countDown, kShade);
  g.tickets->countDown = &countDown;
  g.tickets->countDownText = &text(area(world, countDown, "Text", {0, 0, 1, 1}), "", 96);
}

// Words on a result panel's paper card.
engine::Text& paperText(engine::World& world, engine::GameObject& panel, const std::string& name,
                        Anchors where, const std::string& words, int fontSize) {
  auto& label = text(area(world, panel, name, where), words, fontSize);
  label.color = kInk;
  return label;
}

engine::GameObject& resultPanel(engine::World& world, GamePageParts& g, const std::string& name,
                                const std::string& title) {
  auto& panel = area(world, *g.page, name, {0, 0, 1, 1}, false);
  tint(panel, kShade);
  auto& card = area(world, panel, "Card", {0.3f, 0.15f, 0.7f, 0.85f});
  image(card, "panel").raycastTarget = false;
  panel.addComponent<engine::Animator>(engine::AnimatorController{"Zoom", {"Zoom"}, {}});
  paperText(world, panel, "Title", {0.31f, 0.18f, 0.69f, 0.3f}, title, 32).bold = true;
  return panel;
}

engine::Image& avatar(engine::World& world, engine::GameObject& panel) {
  auto& picture = image(box(world, panel, "Avatar", {0.5f, 0.4f}, {140, 140}), "avatar_female");
  picture.preserveAspect = true;
  return picture;
}

// Leaving a finished game through its result panel resets the lobby's listing.
void lobbyButton(engine::World& world, engine::GameObject& panel, MainSceneParts& parts,
                 GamePageParts& g) {
  button(world, panel, "LobbyButton", {0.4f, 0.72f, 0.6f, 0.82f}, "button", "LOBBY", *g.reset,
         "allowLobbyReset")
      .bind(*parts.back, "showExitPanel");
}

void buildResults(engine::World& world, MainSceneParts& parts, GamePageParts& g) {
  auto& panels = *g.results;
  auto& win = resultPanel(world, g, "WinPanel", "BINGO! You won");
  panels.normalGameWinningPanel = &win;
  panels.WinnerAvatarNormalLocal = &avatar(world, win);
  panels.coinEarnText = &paperText(world, win, "CoinEarn", {0.32f, 0.52f, 0.68f, 0.62f}, "", 30);
  auto& withCash = area(world, win, "WithCash", {0.32f, 0.52f, 0.68f, 0.7f}, false);
  panels.withCashObject = &withCash;
  panels.coinT = &paperText(world, withCash, "Coins", {0, 0, 1, 0.5f}, "", 30);
  panels.cashT = &paperText(world, withCash, "Cash", {0, 0.5f, 1, 1}, "", 30);
  g.collect = &button(world, win, "CollectButton", {0.4f, 0.72f, 0.6f, 0.82f}, "button", "COLLECT",
                      *g.flights, "collectWin");
  g.collect->bind(*g.reset, "allowLobbyReset");
  g.collect->bind(*parts.back, "leaveGame");

  auto& loss = resultPanel(world, g, "LossPanel", "Better luck next time");
  panels.normalGameLossPanel = &loss;
  panels.WinnerAvatarNormal = &avatar(world, loss);
  panels.winnerName_normal =
      &paperText(world, loss, "WinnerName", {0.32f, 0.52f, 0.68f, 0.62f}, "", 30);
  paperText(world, loss, "Caption", {0.32f, 0.62f, 0.68f, 0.7f}, "won this game", 24);
  lobbyButton(world, loss, parts, g);

  auto& realWin = resultPanel(world, g, "RealWinPanel", "You won the prize!");
  panels.realGameWinPanel = &realWin;
  panels.WinnerAvatarRealLocal = &avatar(world, realWin);
  lobbyButton(world, realWin, parts, g);

  auto& realLoss = resultPanel(world, g, "RealLossPanel", "Better luck next time");
  panels.realGameLossPanel = &realLoss;
  panels.WinnerAvatar_real = &avatar(world, realLoss);
  panels.winnerName_real =
      &paperText(world, realLoss, "WinnerName", {0.32f, 0.52f, 0.68f, 0.62f}, "", 30);
  paperText(world, realLoss, "Caption", {0.32f, 0.62f, 0.68f, 0.7f}, "won the prize", 24);
  lobbyButton(world, realLoss, parts, g);

  auto& over = resultPanel(world, g, "GameOverPanel", "Game over");
  paperText(world, over, "Caption", {0.32f, 0.45f, 0.68f, 0.6f}, "No more numbers for you", 28);
  lobbyButton(world, over, parts, g);
  g.gameOver = &over;

  panels.avatars = {engine::Sprite::ofAsset("avatar_female"),
                    engine::Sprite::ofAsset("avatar_male")};
  panels.defaultAvatar = engine::Sprite::ofAsset("star");
  panels.defaultEmptyProfile = engine::Sprite::ofAsset("avatar_female");
  for (auto* panel : {&win, &loss, &realWin, &realLoss}) {
    auto& companion = panel->addComponent<HideGameOverPanel>();
    companion.hideGameOverPanelobj = &over;
    companion.bingoCallAud = parts.sounds->audio;
  }

  auto& toaster = area(world, *g.page, "ClaimToaster", {0.45f, 0.85f, 0.85f, 0.95f}, false);
  tint(toaster, {200, 40, 40, 230});
  g.claimToastText = &text(area(world, toaster, "Text", {0.05f, 0.1f, 0.8f, 0.9f}), "", 24);
  auto& close = area(world, toaster, "Close", {0.82f, 0.1f, 0.98f, 0.9f});
  text(close, "x", 24);
  close.addComponent<engine::Button>().onClick([&toaster] { toaster.SetActive(false); });
  g.claimToaster = &toaster;

  auto& warning = area(world, *g.page, "TouchWarning", {0.35f, 0.4f, 0.95f, 0.55f}, false);
  tint(warning, kShade);
  text(area(world, warning, "Text", {0.05f, 0.1f, 0.85f, 0.9f}), "Please use fewer fingers", 28);
  auto& dismiss = area(world, warning, "Close", {0.87f, 0.1f, 0.98f, 0.9f});
  text(dismiss, "x", 28);
  dismiss.addComponent<engine::Button>().onClick([&warning] { warning.SetActive(false); });
  auto& touches = g.page->addComponent<MultiTouchHandler>();
  touches.gamePage = g.page;
  touches.touchWarningToaster = &warning;
}

void wireGamePage(MainSceneParts& parts, GamePageParts& g) {
  auto& panels = *parts.panels;
  auto& results = *g.results;
  auto& t = *g.tickets;
  t.GamePanelManagementCs = &panels;
  t.BingoBallUiManagerCs = g.balls;
  t.RecentBingoCallTableCs = g.board;
  t.ResetGamePageAnimationsCs = g.reset;
  t.liveEvents = g.live;
  t.webServiceCS = parts.webService;
  t.GlobalImageHandlerCS = parts.images;

  auto& b = *g.balls;
  b.audio = parts.sounds;
  b.gamePanel = g.page;
  b.gameWindow = g.page;
  b.GameLobby = parts.lobbyWindow;
  b.gameOverPanel = g.gameOver;
  b.gameOverPanel_a = results.normalGameWinningPanel;
  b.gameOverPanel_b = results.normalGameLossPanel;
  b.gameOverPanel_c = results.realGameWinPanel;
  b.gameOverPanel_d = results.realGameLossPanel;
  b.GamePageTicketUiManagerCs = &t;
  b.RecentBingoCallTableCs = g.board;
  b.GamePanelManagementCs = &panels;
  b.liveEvents = g.live;

  g.reset->GamePanelManagementCs = &panels;
  g.reset->Loader = panels.loadingPanel;
  g.reset->GameLobbyUiManagerCs = parts.lobby;

  for (auto* card : t.gameTickets) {
    card->toasterPanel = g.claimToaster;
    card->toastText = g.claimToastText;
    card->gameOverPanel = g.gameOver;
  }

  g.live->socketHandler = parts.socket;
  g.live->BingoBallUiManagerCs = g.balls;
  g.live->GameResultPanelsCs = &results;
  g.live->GameScenePage = g.page;
  g.live->lobbyCallPreview = parts.lobby;

  results.GamePanelManagementCs = &panels;
  results.soundManagerCs = parts.sounds;
  results.GlobalImageHandlerCS = parts.images;
  results.NumberOfBingosCs = g.bingos;
  results.BingoBallUiManagerCs = g.balls;

  auto& back = *parts.back;
  back.gameOverPanels_a = g.gameOver;
  back.gameOverPanels_b = results.normalGameWinningPanel;
  back.gameOverPanels_c = results.normalGameLossPanel;
  back.gameOverPanels_d = results.realGameWinPanel;
  back.gameOverPanels_e = results.realGameLossPanel;
  back.gameWinPanelHomeBtn = g.collect;
  back.noTicketObject = t.noTicketPurchasedObject;
  back.BingoBallUiManagerCs = g.balls;
  back.ResetGamePageAnimationsCs = g.reset;

  g.flights->coinTexts = {parts.lobby->currentUserCoins};
  // Left unset when the account bar has no money label; the scene check names it.
  auto* money = parts.lobbyWindow->findChild("AccountBar/Money");
  g.flights->MoneyUIText = money ? money->getComponent<engine::Text>() : nullptr;
}

}  // namespace

void buildGamePage(engine::World& world, MainSceneParts& parts) {
  GamePageParts g;
  g.page = parts.panels->gamePanel;
  g.tickets = &g.page->addComponent<GamePageTicketUiManager>();
  parts.gamePage = g.tickets;
  g.balls = &g.page->addComponent<BingoBallUiManager>();
  g.reset = &g.page->addComponent<ResetGamePageAnimations>();
  g.board = &g.page->addComponent<RecentBingoCallTable>();
  g.live = &parts.socket->gameObject().addComponent<GameLiveEvents>();
  g.flights = &parts.canvas->addComponent<ParticleEffectHandler>();
  g.bingos = &parts.canvas->addComponent<NumberOfBingos>();
  g.results = &parts.canvas->addComponent<GameResultPanels>();
  buildTopBar(world, parts, g);
  buildPattern(world, parts, g);
  buildBalls(world, g);
  buildBoard(world, g);
  buildCards(world, parts, g);
  buildResults(world, parts, g);
  wireGamePage(parts, g);
}

}  // namespace lottamo::scene

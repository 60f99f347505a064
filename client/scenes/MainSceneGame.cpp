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
#include "client/game/KeyboardPlay.h"
#include "client/game/MultiTouchHandler.h"
#include "client/game/NumberOfBingos.h"
#include "client/game/ParticleEffectHandler.h"
#include "client/game/PlayAssist.h"
#include "client/game/RecentBingoCallTable.h"
#include "client/game/ResetGamePageAnimations.h"
#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/GameSchedule.h"
#include "client/lobby/LobbyScreenBackbuttonController.h"
#include "client/media/SoundManager.h"
#include "client/net/SocketHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "client/wallet/GiftBoxManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>

namespace lottamo::scene {

namespace {

const engine::Color kShade{0, 0, 0, 170};
const engine::Color kBlack{0, 0, 0, 255};
const engine::Color kPatternOn{250, 200, 40, 255};
const engine::Color kPatternOff{226, 222, 238, 255};
// Blue, so the focus never looks like the yellow of a called number still to daub.
const engine::Color kFocusColour{20, 110, 255, 255};
const engine::Color kBoardColour{20, 26, 68, 235};
const engine::Color kBoardCell{34, 42, 102, 255};
// The balls' column colours (assets/pictures: BALL_B .. BALL_O), for the board's called cells.
constexpr std::array<engine::Color, 5> kColumnColours{{{0x15, 0x65, 0xc0, 0xff},
                                                       {0xc6, 0x28, 0x28, 0xff},
                                                       {0x8e, 0x24, 0xaa, 0xff},
                                                       {0x2e, 0x7d, 0x32, 0xff},
                                                       {0xb3, 0x4d, 0x00, 0xff}}};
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
  // The buttons that leave a finished game: collect, and each result panel's way to the lobby.
  std::vector<engine::Button*> leaveButtons;
  PlayAssist* assist = nullptr;
};

// Where the page's parts go: beside the cards on a wide screen, above them on an upright one.
struct GameAreas {
  Anchors topBar, pattern, balls, board, tickets;
};

GameAreas gameAreas(const SceneLayout& layout) {
  if (layout.portrait)
    return {{0, 0, 1, 0.07f},
            {0.02f, 0.08f, 0.36f, 0.26f},
            {0.38f, 0.08f, 0.98f, 0.26f},
            {0.02f, 0.27f, 0.98f, 0.41f},
            {0.01f, 0.42f, 0.99f, 0.995f}};
  return {{0, 0, 1, kTop},
          {0.02f, kTop + 0.02f, 0.34f, 0.44f},
          {0.02f, 0.46f, 0.34f, 0.62f},
          {0.02f, 0.64f, 0.34f, 0.98f},
          {0.36f, kTop + 0.02f, 0.99f, 0.98f}};
}

// A square of `side` (a fraction of `within`'s smaller side) centred in the area `within` spans
// of the canvas, as anchors of that area.
Anchors centredSquare(const SceneLayout& layout, Anchors within, float side, float top) {
  const float w = (within.x1 - within.x0) * layout.canvasSize.x;
  const float h = (within.y1 - within.y0) * layout.canvasSize.y;
  const float units = side * std::min(w, h);
  const float fx = units / w / 2, fy = units / h;
  return {0.5f - fx, top, 0.5f + fx, top + fy};
}

// The pattern: a 5x5 grid of light cells, one per ticket position, with the pattern's cells
// shown gold over them by the pattern display.
std::vector<engine::GameObject*> patternGrid(engine::World& world, engine::GameObject& parent,
                                             const std::string& name, Anchors where,
                                             bool withBackground) {
  auto& grid = area(world, parent, name, where);
  std::vector<engine::GameObject*> cells;
  for (int p = 0; p < 25; ++p) {
    const float x = (p % 5) / 5.0f;
    const float y = (p / 5) / 5.0f;
    const Anchors cell{x + 0.015f, y + 0.015f, x + 0.185f, y + 0.185f};
    if (withBackground)
      tint(area(world, grid, numbered("Off", p), cell), kPatternOff).raycastTarget = false;
    auto& on = area(world, grid, numbered("P", p), cell, false);
    tint(on, kPatternOn).raycastTarget = false;
    cells.push_back(&on);
  }
  return cells;
}

void buildPattern(engine::World& world, MainSceneParts& parts, GamePageParts& g,
                  const GameAreas& areas) {
  // The page dims behind the pattern while it zooms in at the start of a game.
  auto& backdrop = area(world, *g.page, "PatternBackdrop", {0, 0, 1, 1}, false);
  tint(backdrop, {0, 0, 0, 90}).raycastTarget = false;
  g.tickets->patternTransparentBG = &backdrop;

  auto& frame = area(world, *g.page, "PatternFrame", areas.pattern);
  image(frame, "panel").raycastTarget = false;
  auto& zoom = frame.addComponent<engine::Animator>(engine::AnimatorController{
      "def",
      {"def", "Zoom"},
      {{"", "Zoom", "ZooM", {}, 0}, {"", "def", "def", {}, 0}, {"Zoom", "def", "", {}, 2.0}}});
  g.tickets->patternZoom = &zoom;
  g.reset->patternZoom = &zoom;
  text(area(world, frame, "Title", {0.05f, 0.03f, 0.95f, 0.17f}), "PATTERN", 18).color = kInk;
  const Anchors square = centredSquare(parts.layout, areas.pattern, 0.76f, 0.19f);
  g.tickets->gamePagePattern = patternGrid(world, frame, "Pattern", square, true);
  g.tickets->gamePagePatternClassicGames =
      patternGrid(world, frame, "ClassicPattern", square, false);
  g.tickets->classicPatterns.assign(kClassicBingoPatterns.begin(), kClassicBingoPatterns.end());
  g.reset->patternCells = g.tickets->gamePagePattern;
  g.reset->patternCells.insert(g.reset->patternCells.end(),
                               g.tickets->gamePagePatternClassicGames.begin(),
                               g.tickets->gamePagePatternClassicGames.end());
}

engine::GameObject& ball(engine::World& world, engine::GameObject& parent, const std::string& name,
                         engine::Vec2 centre, float size, bool entering) {
  auto& object = box(world, parent, name, centre, {size, size}, false);
  image(object, "ball_B").preserveAspect = true;
  // The art's band at the top takes the letter, its white face below the number.
  auto& number = text(area(world, object, "Number", {0.2f, 0.33f, 0.8f, 0.85f}), "",
                      static_cast<int>(size / 3), engine::TextAlign::Center);
  number.color = kInk;
  number.bold = true;
  text(area(world, object, "Letter", {0.3f, 0.03f, 0.7f, 0.27f}), "", static_cast<int>(size / 5))
      .bold = true;
  object.addComponent<engine::Animator>(
      engine::AnimatorController{entering ? "Enter" : "Leave", {"Enter", "Leave"}, {}});
  return object;
}

void buildBalls(engine::World& world, GamePageParts& g, const GameAreas& areas) {
  auto& tray = area(world, *g.page, "Balls", areas.balls);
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

// Five rows, one per column, each led by its letter on the column's colour, then its fifteen
// numbers; a called number's cell takes the column's colour.
void buildBoard(engine::World& world, GamePageParts& g, const GameAreas& areas,
                const SceneLayout& layout) {
  auto& board = area(world, *g.page, "Board", areas.board);
  tint(board, kBoardColour).raycastTarget = false;
  const float rowHeight = (areas.board.y1 - areas.board.y0) * layout.canvasSize.y / 5;
  // Two bold digits fit a sixteenth of the board's width and half a row.
  const float cellWidth = (areas.board.x1 - areas.board.x0) * layout.canvasSize.x / 16;
  const int fontSize =
      static_cast<int>(std::clamp(std::min(rowHeight * 0.45f, cellWidth * 0.62f), 11.0f, 24.0f));
  auto& table = *g.board;
  table.cells.assign(76, nullptr);
  table.cellBackgrounds.assign(76, nullptr);
  table.uncalledCell = kBoardCell;
  table.columnColours = kColumnColours;
  for (int row = 0; row < 5; ++row) {
    const float y = row / 5.0f;
    const std::string letter = std::string(1, "BINGO"[row]);
    auto& badge = area(world, board, "Row" + letter, {0.004f, y + 0.015f, 1 / 16.0f, y + 0.185f});
    tint(badge, kColumnColours[row]).raycastTarget = false;
    text(badge, letter, fontSize).bold = true;
  }
  for (int n = 1; n <= 75; ++n) {
    const float x = (1 + (n - 1) % 15) / 16.0f;
    const float y = ((n - 1) / 15) / 5.0f;
    auto& cell = area(world, board, numbered("N", n),
                      {x + 0.002f, y + 0.015f, x + 1 / 16.0f - 0.002f, y + 0.185f});
    auto& background = tint(cell, kBoardCell);
    background.raycastTarget = false;
    auto& label = text(cell, std::to_string(n), fontSize);
    label.bold = true;
    label.color.a = RecentBingoCallTable::kUncalledAlpha;
    table.cells[n] = &label;
    table.cellBackgrounds[n] = &background;
  }
}

// Where card `index` sits among the four: two by two, as a player lays out four cards.
Anchors cardSlot(int index) {
  const float x0 = 0.01f + 0.5f * (index % 2), y0 = 0.005f + 0.5f * (index / 2);
  return {x0, y0, x0 + 0.48f, y0 + 0.49f};
}

// The grid of a card in `slot`, keeping the card art's shape (500x600), centred above the
// BINGO button.
Anchors cardGrid(const SceneLayout& layout, const Anchors& tickets, const Anchors& slot) {
  const float w = (tickets.x1 - tickets.x0) * (slot.x1 - slot.x0) * layout.canvasSize.x;
  const float h = (tickets.y1 - tickets.y0) * (slot.y1 - slot.y0) * layout.canvasSize.y;
  const float gridHeight = 0.78f * h;
  const float half = std::min(0.48f, gridHeight * 500 / 600 / w / 2);
  return {0.5f - half, 0.02f, 0.5f + half, 0.8f};
}

GameTicketProps& buildCard(engine::World& world, engine::GameObject& cards, int index,
                           MainSceneParts& parts, GamePageParts& g, const GameAreas& areas) {
  const Anchors slot = cardSlot(index);
  auto& object = area(world, cards, numbered("Ticket", index), slot, false);
  auto& card = object.addComponent<GameTicketProps>();
  PlayAssist::Card assisted;
  const Anchors inGrid = cardGrid(parts.layout, areas.tickets, slot);
  auto& grid = area(world, object, "Grid", inGrid);
  image(grid, "card").raycastTarget = false;
  // Two digits fill most of a cell's width at every shape.
  const float cellWidth = (areas.tickets.x1 - areas.tickets.x0) * (slot.x1 - slot.x0) *
                          (inGrid.x1 - inGrid.x0) * parts.layout.canvasSize.x * 0.18f;
  const int numberSize = static_cast<int>(std::clamp(cellWidth * 0.55f, 12.0f, 30.0f));
  for (int p = 0; p < 25; ++p) {
    const float x = (p % 5) / 5.0f;
    const float y = 0.17f + (p / 5) * 0.166f;
    Anchors where{x + 0.01f, y, x + 0.19f, y + 0.16f};
    if (p == 12) {
      // A plain cell over the card art's centre, with a star that keeps its shape on it.
      auto& free = area(world, grid, "Free", where);
      assisted.cells[p] = &image(free, "cell");
      assisted.cells[p]->raycastTarget = false;
      auto& star = image(area(world, free, "Star", {0.1f, 0.1f, 0.9f, 0.9f}), "star");
      star.raycastTarget = false;
      star.preserveAspect = true;
      continue;
    }
    auto& cell = area(world, grid, numbered("Cell", p), where);
    assisted.cells[p] = &image(cell, "cell");
    auto& tap = cell.addComponent<engine::Button>();
    auto& click = cell.addComponent<CellOnClick>();
    tap.bind(click, "getCurrentCell");
    click.animation = &cell.addComponent<engine::Animator>(CellOnClick::controller());
    click.numberText = &text(area(world, cell, "Number", {0, 0, 1, 1}), "", numberSize);
    click.numberText->color = kBlack;
    click.parentTicketID = index;
    click.GameTicketPropscs = &card;
    card.cellsInGamePage.push_back(click.numberText);
    card.cellClicks.push_back(&click);
    g.reset->cells_.push_back(&click);
  }
  card.bingoButton =
      &button(world, object, numbered("BingoButton", index), Anchors{0.2f, 0.82f, 0.8f, 0.98f},
              "button_bingo", "", card, "bingoCall")
           .gameObject();
  if (auto* picture = card.bingoButton->getComponent<engine::Image>())
    picture->preserveAspect = true;
  card.bingoButton->SetActive(false);
  // Where BINGO shows, how many numbers the card still needs (a comfort the player can turn on).
  assisted.toGo = &text(area(world, object, "ToGo", {0.2f, 0.82f, 0.8f, 0.98f}, false), "", 22);
  assisted.toGo->bold = true;
  assisted.props = &card;
  g.assist->cards.push_back(assisted);
  card.GamePageTicketUiManagerCs = g.tickets;
  card.GamePanelManagementCs = parts.panels;
  card.RecentBingoCallTableCs = g.board;
  card.webServiceCS = parts.webService;
  card.coinUiText = parts.lobby->currentUserCoins;
  g.reset->GameCards.push_back(&object);
  return card;
}

// The keyboard's focus: a frame of one thickness on a cell or a button, which the keyboard moves
// into what has the focus; it lies just outside its edges, clear of the number.
void buildKeyboardPlay(engine::World& world, MainSceneParts& parts, GamePageParts& g) {
  constexpr float kOutside = 3, kThickness = 5;
  auto& frame = area(world, *g.page, "KeyFocus", {0, 0, 1, 1}, false);
  frame.getComponent<engine::RectTransform>()->sizeDelta = {2 * kOutside, 2 * kOutside};
  struct Edge {
    const char* name;
    Anchors where;
    engine::Vec2 pivot, size;
  };
  const Edge edges[] = {{"Top", {0, 0, 1, 0}, {0.5f, 0}, {0, kThickness}},
                        {"Bottom", {0, 1, 1, 1}, {0.5f, 1}, {0, kThickness}},
                        {"Left", {0, 0, 0, 1}, {0, 0.5f}, {kThickness, 0}},
                        {"Right", {1, 0, 1, 1}, {1, 0.5f}, {kThickness, 0}}};
  for (const auto& edge : edges) {
    auto& side = area(world, frame, edge.name, edge.where);
    auto* rect = side.getComponent<engine::RectTransform>();
    rect->pivot = edge.pivot;
    rect->sizeDelta = edge.size;
    tint(side, kFocusColour).raycastTarget = false;
  }
  auto& keys = parts.canvas->addComponent<KeyboardPlay>();
  parts.keyboard = &keys;
  keys.gamePage = g.page;
  keys.focusFrame = &frame;
  keys.cards = g.tickets->gameTickets;
  keys.panelButtons = g.leaveButtons;
  keys.covers = {parts.panels->loadingPanel, parts.panels->gamePageLoading};
}

void buildCards(engine::World& world, MainSceneParts& parts, GamePageParts& g,
                const GameAreas& areas) {
  auto& view = area(world, *g.page, "Tickets", areas.tickets);
  auto& cards = area(world, view, "Cards", {0, 0, 1, 1});
  auto& scroll = view.addComponent<engine::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.content = &cards;
  g.tickets->Ticket_scrollView = &scroll;
  g.tickets->GameTicketContainer_gamePage = &cards;
  for (int i = 0; i < 4; ++i) {
    auto& card = buildCard(world, cards, i, parts, g, areas);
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

void buildTopBar(engine::World& world, MainSceneParts& parts, GamePageParts& g,
                 const GameAreas& areas) {
  const auto& layout = parts.layout;
  auto& bar = area(world, *g.page, "TopBar", areas.topBar);
  tint(bar, {30, 10, 70, 240});
  // Square buttons at the ends; the words between them get more of the width when upright, and
  // the logo keeps a fifth of it, readable beside them.
  const float side =
      layout.across(0.7f * (areas.topBar.y1 - areas.topBar.y0) * layout.canvasSize.y);
  const float margin = 0.012f;
  const bool tall = layout.portrait;
  auto at = [tall](Anchors wide, Anchors upright) { return oriented(tall, wide, upright); };
  button(world, bar, "GameBackButton", {margin, 0.15f, margin + side, 0.85f},
         "button_square_orange", "<", *parts.back, "showExitPanel");
  text(area(world, bar, "CallsLabel", at({0.1f, 0.1f, 0.2f, 0.9f}, {0.12f, 0.1f, 0.22f, 0.9f})),
       "Calls", 22);
  g.balls->callCounterText = &text(
      area(world, bar, "CallCounter", at({0.2f, 0.1f, 0.26f, 0.9f}, {0.22f, 0.1f, 0.29f, 0.9f})),
      "0", 28);
  text(area(world, bar, "PlayersLabel", at({0.3f, 0.1f, 0.4f, 0.9f}, {0.3f, 0.1f, 0.44f, 0.9f})),
       "Players", 22);
  g.tickets->numberOfPlayers =
      &text(area(world, bar, "Players", at({0.4f, 0.1f, 0.46f, 0.9f}, {0.44f, 0.1f, 0.5f, 0.9f})),
            "0", 28);
  auto& bingos =
      area(world, bar, "Bingos", at({0.5f, 0.1f, 0.64f, 0.9f}, {0.5f, 0.1f, 0.67f, 0.9f}));
  g.bingos->numberOfBingoUIelement = &bingos;
  g.bingos->numberofBingo_TEXT = &text(bingos, "0 Bingos", 22);
  const Anchors adArea = at({0.66f, 0.1f, 0.86f, 0.9f}, {0.68f, 0.15f, 0.87f, 0.85f});
  auto& ad = area(world, bar, "ZnqAd", adArea);
  image(ad, "logo").preserveAspect = true;
  g.tickets->znqAdObject = &ad;
  auto& sponsor = area(world, bar, "Sponsor", adArea, false);
  g.tickets->sponsorImageObject = &sponsor;
  g.tickets->sponsorImage = &image(sponsor, "");
  g.tickets->sponsorImage->preserveAspect = true;
  auto& sound = button(world, bar, "GameSoundButton", {1 - margin - side, 0.15f, 1 - margin, 0.85f},
                       "sound_on", "", *parts.sounds, "muteAndunmute");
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

engine::GameObject& resultPanel(engine::World& world, const SceneLayout& layout, GamePageParts& g,
                                const std::string& name, const std::string& title) {
  auto& panel = area(world, *g.page, name, {0, 0, 1, 1}, false);
  tint(panel, kShade);
  auto& card = area(world, panel, "Card", inDialog(layout, {0.3f, 0.15f, 0.7f, 0.85f}));
  image(card, "panel").raycastTarget = false;
  panel.addComponent<engine::Animator>(engine::AnimatorController{"Zoom", {"Zoom"}, {}});
  paperText(world, panel, "Title", inDialog(layout, {0.31f, 0.18f, 0.69f, 0.3f}), title, 32).bold =
      true;
  return panel;
}

engine::Image& avatar(engine::World& world, const SceneLayout& layout, engine::GameObject& panel) {
  auto& picture =
      image(box(world, panel, "Avatar", inDialog(layout, engine::Vec2{0.5f, 0.4f}), {140, 140}),
            "avatar_female");
  picture.preserveAspect = true;
  return picture;
}

// Leaving a finished game through its result panel resets the lobby's listing; a result first
// earns its gift (`gift`, a method of "Gift").
void lobbyButton(engine::World& world, engine::GameObject& panel, MainSceneParts& parts,
                 GamePageParts& g, const char* gift = nullptr) {
  const auto place = inDialog(parts.layout, {0.4f, 0.72f, 0.6f, 0.82f});
  auto& leave =
      gift ? button(world, panel, "LobbyButton", place, "button", "LOBBY", *parts.gifts, gift)
           : button(world, panel, "LobbyButton", place, "button", "LOBBY", *g.reset,
                    "allowLobbyReset");
  if (gift)
    leave.bind(*g.reset, "allowLobbyReset");
  leave.bind(*parts.back, "showExitPanel");
  g.leaveButtons.push_back(&leave);
}

void buildResults(engine::World& world, MainSceneParts& parts, GamePageParts& g) {
  const SceneLayout& L = parts.layout;
  auto& panels = *g.results;
  auto& win = resultPanel(world, L, g, "WinPanel", "BINGO! You won");
  panels.normalGameWinningPanel = &win;
  panels.WinnerAvatarNormalLocal = &avatar(world, L, win);
  panels.coinEarnText =
      &paperText(world, win, "CoinEarn", inDialog(L, {0.32f, 0.52f, 0.68f, 0.62f}), "", 30);
  auto& withCash = area(world, win, "WithCash", inDialog(L, {0.32f, 0.52f, 0.68f, 0.7f}), false);
  panels.withCashObject = &withCash;
  panels.coinT = &paperText(world, withCash, "Coins", {0, 0, 1, 0.5f}, "", 30);
  panels.cashT = &paperText(world, withCash, "Cash", {0, 0.5f, 1, 1}, "", 30);
  g.collect = &button(world, win, "CollectButton", inDialog(L, {0.4f, 0.72f, 0.6f, 0.82f}),
                      "button", "COLLECT", *parts.gifts, "GameWinner");
  g.collect->bind(*g.reset, "allowLobbyReset");
  g.collect->bind(*parts.back, "leaveGame");
  g.leaveButtons.push_back(g.collect);

  auto& loss = resultPanel(world, L, g, "LossPanel", "Better luck next time");
  panels.normalGameLossPanel = &loss;
  panels.WinnerAvatarNormal = &avatar(world, L, loss);
  panels.winnerName_normal =
      &paperText(world, loss, "WinnerName", inDialog(L, {0.32f, 0.52f, 0.68f, 0.62f}), "", 30);
  paperText(world, loss, "Caption", inDialog(L, {0.32f, 0.62f, 0.68f, 0.7f}), "won this game", 24);
  lobbyButton(world, loss, parts, g, "LoserGiftOpen");

  auto& realWin = resultPanel(world, L, g, "RealWinPanel", "You won the prize!");
  panels.realGameWinPanel = &realWin;
  panels.WinnerAvatarRealLocal = &avatar(world, L, realWin);
  lobbyButton(world, realWin, parts, g, "GameWinner");

  auto& realLoss = resultPanel(world, L, g, "RealLossPanel", "Better luck next time");
  panels.realGameLossPanel = &realLoss;
  panels.WinnerAvatar_real = &avatar(world, L, realLoss);
  panels.winnerName_real =
      &paperText(world, realLoss, "WinnerName", inDialog(L, {0.32f, 0.52f, 0.68f, 0.62f}), "", 30);
  paperText(world, realLoss, "Caption", inDialog(L, {0.32f, 0.62f, 0.68f, 0.7f}), "won the prize",
            24);
  lobbyButton(world, realLoss, parts, g, "LoserGiftOpen");

  auto& over = resultPanel(world, L, g, "GameOverPanel", "Game over");
  paperText(world, over, "Caption", inDialog(L, {0.32f, 0.45f, 0.68f, 0.6f}),
            "No more numbers for you", 28);
  lobbyButton(world, over, parts, g);
  // A game that ended unwon or unheard may have been paid back: the lobby shows fresh balances.
  g.leaveButtons.back()->bind(*parts.lobby, "refreshBalances");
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
    card->gameLiveEventsCs = g.live;
  }

  g.live->socketHandler = parts.socket;
  g.live->BingoBallUiManagerCs = g.balls;
  g.live->GameResultPanelsCs = &results;
  g.live->GameScenePage = g.page;
  g.live->lobbyCallPreview = parts.lobby;
  parts.schedule->runningGamesWatch = g.live;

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
  g.assist = &g.page->addComponent<PlayAssist>();
  parts.assist = g.assist;
  parts.board = g.board;
  g.assist->page = g.tickets;
  g.assist->board = g.board;
  const GameAreas areas = gameAreas(parts.layout);
  buildTopBar(world, parts, g, areas);
  buildPattern(world, parts, g, areas);
  buildBalls(world, g, areas);
  buildBoard(world, g, areas, parts.layout);
  buildCards(world, parts, g, areas);
  buildResults(world, parts, g);
  buildKeyboardPlay(world, parts, g);
  wireGamePage(parts, g);
}

}  // namespace lottamo::scene

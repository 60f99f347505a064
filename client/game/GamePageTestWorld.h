/*
 * Builds a small but complete scene in one constructor and lets a test drive it through a few
 * verbs. The constructor fills the context and registers it as a service, then creates objects and
 * components, and links them to each other last, when every pointer exists. A test stores tickets,
 * enters a game, sends calls and taps cells, and moves time with advance(), which steps the manual
 * clock and the world together. The free functions build ticket texts and event payloads from the
 * same numbering and the same default game, so calls and cards fit each other without extra
 * set-up.
 */
#pragma once
// A headless client with a bare, fully wired game page for the game's unit tests: a context on a
// manual clock with an in-memory store and scripted HTTP, "socket" with the SocketHandler and the
// live game events, "WebServices", and a page of four cards of 24 cells, the board of 75
// numbers, the eight balls and the result panels. No layout: only what the components touch.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "client/game/BingoBallUiManager.h"
#include "client/game/CellOnClick.h"
#include "client/game/ClassicPatterns.h"
#include "client/game/GameLiveEvents.h"
#include "client/game/GamePageTicketUiManager.h"
#include "client/game/GameTicketProps.h"
#include "client/game/NumberOfBingos.h"
#include "client/game/RecentBingoCallTable.h"
#include "client/game/ResetGamePageAnimations.h"
#include "client/media/SoundManager.h"
#include "client/net/SocketHandler.h"
#include "client/net/WebService.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/Prefs.h"
#include "client/session/ClientContext.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/WavTestFile.h"
#include "engine/net/http/ScriptedHttp.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/TestFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace lottamo::gametest {

using namespace std::chrono;

// 2024-05-01 10:00:00 UTC; the device's zone is UTC.
inline const engine::DeviceClock::TimePoint kNow{sys_days{2024y / 5 / 1} + hours{10}};

// A name or text followed by a number (GCC 12 misreads a literal + to_string in release builds).
inline std::string numbered(std::string prefix, int n) {
  // The prefix is taken by value, so the append works on a private copy: numbered("call_", 7)
  // gives "call_7" and leaves the caller's string alone.
  prefix += std::to_string(n);
  return prefix;
}

// The 25 numbers of a ticket: column c (B to O) row r holds 15c + r + 1, the centre "00".
inline std::string ticketNumbers(int shift = 0) {
  // Positions run row by row, so position 7 is row 1, column 2, and with no shift it gets 15 * 2 +
  // 1 + 1 = 32.
  std::string text;
  for (int position = 0; position < 25; ++position) {
    const int row = position / 5;
    const int column = position % 5;
    // The shift moves the rows within their column's own fifteen numbers and wraps there: with
    // shift 14, row 1 of column 0 gives (1 + 14) % 15 + 1 = 1. The five numbers of a column
    // therefore stay distinct and in their range for any shift from 0 up.
    const int number = 15 * column + (row + shift) % 15 + 1;
    if (!text.empty())
      text += ",";
    // Numbers up to 9 get a leading zero, as in "01". At the centre the computed number, 33 with
    // no shift, is replaced by "00".
    text += position == 12 ? "00" : numbered(number <= 9 ? "0" : "", number);
  }
  return text;
}

// The number at `position` of ticketNumbers(shift).
inline int numberAt(int position, int shift = 0) {
  // This repeats the formula of ticketNumbers, so the two must change together. The centre is not
  // treated apart here: position 12 gives 33 with no shift, while the ticket text has "00".
  return 15 * (position % 5) + (position / 5 + shift) % 15 + 1;
}

// Shapes a calls event for GameLiveEvents. The numbers travel as one comma-separated text without
// padding, so {5, 20} becomes "5,20" and an empty list becomes an empty text. The default schedule
// and date equal those of GamePageTestWorld::game(), so calls sent with the defaults belong to the
// default game.
inline Json callPayload(const std::vector<int>& numbers, int scheduleId = 12,
                        const std::string& date = "2024-05-01", int campaign = 0) {
  std::string calls;
  for (int n : numbers) {
    calls += calls.empty() ? "" : ",";
    calls += std::to_string(n);
  }
  return Json{{"randomcall",
               {{"randomCalls", calls},
                {"scheduleId", scheduleId},
                {"gameDate", date},
                {"campaignId", campaign}}}};
}

// Shapes a winner event. Passing "me" as the socket id names the value the test world gives its
// own context; any other text stands for another player. Name and gender sit one level deeper than
// the game's fields, under "details".
inline Json winnerPayload(const std::string& socketId, const std::string& name, int gender = 0,
                          int scheduleId = 12, const std::string& date = "2024-05-01",
                          const std::string& picture = "") {
  return Json{{"socketid", socketId},
              {"winnerdetails",
               {{"scheduleId", scheduleId},
                {"gameDate", date},
                {"proPicUrl", picture},
                {"details", {{"name", name}, {"gender", gender}}}}}};
}

// The public pointers refer to objects created through `world`, and tests read and change them
// directly. The order of the data members matters, because some initializers use members declared
// above them.
class GamePageTestWorld {
 public:
  GamePageTestWorld() {
    // The context is filled before it is registered as a service and before any component is
    // added, so a component that looks it up while being created finds the store, clock, log and
    // HTTP in place.
    ctx->store = store;
    ctx->clock = clock;
    engine::LogOptions quiet;
    // Keeps log lines out of the test output.
    quiet.toStderr = false;
    ctx->log = std::make_shared<engine::Log>(quiet);
    ctx->device = std::make_shared<engine::DeviceInfo>("box", "Linux PC", "Linux 6.1", "1.0");
    ctx->settings.rest_base_url = "https://api.test/bingo/api/";
    // Both base addresses end in a slash, which has to stay:
    // GamePageTicketUiManager::getSponsorUrl appends a path to the image base without adding one.
    ctx->settings.image_base_url = "https://img.test/images/";
    ctx->http = http;
    ctx->socket_id = "me";
    world.services().set(ctx);
    world.services().set<engine::AudioDevice>(audio);

    auto& socketObject = world.createObject("socket");
    socketObject.addComponent<SocketHandler>();
    live = &socketObject.addComponent<GameLiveEvents>();
    sounds = &socketObject.addComponent<SoundManager>();
    sounds->audio =
        &world.createObject("CallAudio", &socketObject).addComponent<engine::AudioSource>("voice");
    sounds->otherAudio = &world.createObject("JingleAudio", &socketObject)
                              .addComponent<engine::AudioSource>("jingle");
    // Needs `sounds` to be set already, as it fills the clip lists of that component.
    loadClips();
    web = &world.createObject("WebServices").addComponent<WebService>();

    auto& canvas = world.createObject("MainCanvas");
    panels = &canvas.addComponent<GamePanelManagement>();
    bingos = &canvas.addComponent<NumberOfBingos>();
    lobby = &world.createObject("Lobby", &canvas);
    page = &world.createObject("GamePage", &canvas);
    // The page starts inactive beside an active lobby, the state before a game is opened. The
    // page's components are added below while it is still inactive.
    page->SetActive(false);
    loading = hidden("Loading", canvas);
    gameLoading = hidden("GamePageLoading", canvas);
    panels->gameLobbyPanel = lobby;
    panels->gamePanel = page;
    panels->loadingPanel = loading;
    panels->gamePageLoading = gameLoading;
    buildResultPanels(canvas);
    bingos->numberofBingo_TEXT =
        &world.createObject("Bingos", &canvas).addComponent<engine::Text>();

    tickets = &page->addComponent<GamePageTicketUiManager>();
    balls = &page->addComponent<BingoBallUiManager>();
    reset = &page->addComponent<ResetGamePageAnimations>();
    board = &page->addComponent<RecentBingoCallTable>();
    // These builders run after the page's components exist because they store what they make in
    // them: buildBoard in `board`, buildBalls in `balls` and `reset`, buildCards in `tickets` and
    // `reset`. wire() must stay last, since it copies the finished lists of cards and pattern
    // cells, and later additions to those lists would not reach the components.
    buildBoard();
    buildBalls();
    buildCards();
    buildPattern();
    wire();
  }

  // Enters the game page as a tile of a running game does.
  void enter(const BingoGame& game) {
    // The panels are switched before the tickets are bound. The closing advance(0) ticks the world
    // once without moving the clock, so timed steps, such as the 0.1 second wait at the end of
    // updateTicketsInGamePage, are still pending when this returns.
    panels->startOnGoingGame();
    tickets->initializeTicketsForGamePage(game);
    advance(0);
  }

  // Leaves it as the back key does.
  void leave() {
    reset->resetCellsAnimationGamePage();
    balls->getCurrentGameData();
    advance(0.05);
  }

  // The start time is five minutes before kNow, so the game is already running and its countdown
  // is past. Pattern 0 is the value for which the page rotates the classic lines, and daubAssist 1
  // is the value highlightProcessedCalls asks for.
  BingoGame game(int scheduleId = 12, int pattern = 0, int daubAssist = 1, int type = 0) const {
    Json json{{"scheduleid", std::to_string(scheduleId)},
              {"gamedateutc", "2024-05-01"},
              {"gametime", "09:55:00"},
              {"pattern", std::to_string(pattern)},
              {"winningcoins", 100},
              {"winningmoney", 2.5},
              {"daubAssist", daubAssist},
              {"players", 2}};
    return BingoGame(json, true, type, *clock);
  }

  // Stores tickets for a game as the ticket store writes them; `complete` marks the game done.
  void storeTickets(const BingoGame& g, const std::vector<std::pair<int, std::string>>& owned,
                    bool complete) {
    // Must have the same three parts in the same order as GamePageTicketUiManager::storeKey(), or
    // the page will not find the tickets.
    const auto key = g.schedule_id + "#" + g.date_string + "#" + g.time_string;
    // Starts from an empty object, so a second call replaces the tickets of the first. With an
    // empty `owned` no key is added at all, and the page then finds no tickets for the game.
    Json saved = Json::object();
    for (auto& [id, numbers] : owned)
      saved[key][std::to_string(id)] = numbers;
    // The mark written next is compared with TICKET_LOADING_COMPLETED when the page opens; a match
    // keeps the page from asking the service for tickets. Passing false writes no mark, but does
    // not remove an earlier one.
    Prefs::write(*store, Prefs::kSavedTickets, saved.dump());
    if (complete)
      Prefs::write(*store, Prefs::kLoadingCompletedGames, Json{{key, 1}}.dump());
  }

  void calls(const std::vector<int>& numbers, int scheduleId = 12) {
    // Hands the payload straight to the event handler, then ticks once with no time passing so
    // that work queued for the next tick can run.
    live->BingoCalls(callPayload(numbers, scheduleId));
    advance(0);
  }

  void advance(double seconds) {
    // Splits the time into steps near 0.05 seconds, rounding the count to the nearest whole: 1
    // second gives 20 steps, and 0.12 seconds gives 2 steps of 0.06. Zero or less gives a single
    // tick of length zero.
    const int steps = seconds <= 0 ? 1 : static_cast<int>(seconds / 0.05 + 0.5);
    const double step = seconds <= 0 ? 0 : seconds / steps;
    for (int i = 0; i < steps; ++i) {
      // The clock moves before the tick, so code that reads it during the tick sees the time at
      // the end of the step.
      clock->advance(duration_cast<system_clock::duration>(duration<double>(step)));
      world.tick(step);
    }
  }

  // Calls the cell's handler directly, without going through its Button.
  void tap(int card, int position) { cards[card]->cellAt(position)->getCurrentCell(); }

  // Reads the animator's integer parameter, so a test can check a cell's state without looking at
  // colours or images.
  int keyFound(int card, int position) const {
    return cards[card]->cellAt(position)->animation->GetInteger(CellOnClick::kKeyFound);
  }

  // Counts the board labels at full opacity, alpha 255. Counting starts at 1 because slot 0 of the
  // board holds null.
  int litBoardCells() const {
    int lit = 0;
    for (int n = 1; n <= 75; ++n)
      lit += board->cells[n]->color.a == 255;
    return lit;
  }

  // Asks for activity in the hierarchy, so an object that is switched on inside a hidden page
  // still counts as not shown. A null pointer gives false.
  static bool shown(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
  }

  // Must be declared before `http`, whose initializer takes world.mainThread(); members are
  // constructed in the order of their declaration.
  engine::World world;
  std::shared_ptr<ClientContext> ctx = std::make_shared<ClientContext>();
  std::shared_ptr<engine::MemorySettingsStore> store =
      std::make_shared<engine::MemorySettingsStore>();
  std::shared_ptr<engine::ManualDeviceClock> clock =
      std::make_shared<engine::ManualDeviceClock>(kNow);
  std::shared_ptr<engine::ScriptedHttp> http =
      std::make_shared<engine::ScriptedHttp>(world.mainThread());
  std::shared_ptr<engine::NullAudioDevice> audio = std::make_shared<engine::NullAudioDevice>();
  // Holds the clip files that loadClips writes. As a member it exists before the constructor's
  // body runs.
  engine::TestFolder folder;

  GameLiveEvents* live = nullptr;
  SoundManager* sounds = nullptr;
  WebService* web = nullptr;
  GamePanelManagement* panels = nullptr;
  NumberOfBingos* bingos = nullptr;
  GamePageTicketUiManager* tickets = nullptr;
  BingoBallUiManager* balls = nullptr;
  ResetGamePageAnimations* reset = nullptr;
  RecentBingoCallTable* board = nullptr;
  // The index of a card here equals the parentTicketID of its cells, and its place in the page's
  // own card lists.
  std::vector<GameTicketProps*> cards;
  engine::GameObject* lobby = nullptr;
  engine::GameObject* page = nullptr;
  engine::GameObject* loading = nullptr;
  engine::GameObject* gameLoading = nullptr;
  engine::GameObject* gameOver = nullptr;
  engine::GameObject* toaster = nullptr;
  engine::GameObject* noTicket = nullptr;
  engine::GameObject* ticketLoader = nullptr;
  engine::GameObject* countDown = nullptr;
  engine::Text* countDownText = nullptr;
  engine::Text* coins = nullptr;
  // Both lists have 25 entries, centre included, indexed by position just as showMask numbers the
  // bits of a mask.
  std::vector<engine::GameObject*> patternCells;
  std::vector<engine::GameObject*> classicCells;
  engine::GameObject* ballEnter = nullptr;

 private:
  engine::GameObject* hidden(const std::string& name, engine::GameObject& parent) {
    auto& object = world.createObject(name, &parent);
    object.SetActive(false);
    return &object;
  }
  engine::Text* label(const std::string& name, engine::GameObject& parent) {
    return &world.createObject(name, &parent).addComponent<engine::Text>();
  }

  void loadClips() {
    const auto wav = engine::testing::wavBytes(0.02);
    // The list is indexed by the called number, so 75 numbers need 76 slots and slot 0 keeps its
    // default. The audio device loads clips from files, which is why the same bytes are first
    // written out under a different name for each clip.
    sounds->bingoCallAudios.resize(76);
    for (int n = 1; n <= 75; ++n) {
      auto file = folder.path() / (numbered("call_", n) + ".wav");
      engine::testing::writeFile(file, wav);
      sounds->bingoCallAudios[n] = audio->loadClip(file);
    }
    for (int n = 0; n < 3; ++n) {
      auto file = folder.path() / (numbered("jingle_", n) + ".wav");
      engine::testing::writeFile(file, wav);
      sounds->otherAudios.push_back(audio->loadClip(file));
    }
  }

  void buildResultPanels(engine::GameObject& canvas) {
    panels->normalGameWinningPanel = hidden("WinPanel", canvas);
    panels->normalGameLossPanel = hidden("LossPanel", canvas);
    panels->realGameWinPanel = hidden("RealWinPanel", canvas);
    panels->realGameLossPanel = hidden("RealLossPanel", canvas);
    // Nested inside the win panel, so the coin and cash labels below are visible only when both
    // the panel and this object are active.
    panels->withCashObject = hidden("WithCash", *panels->normalGameWinningPanel);
    panels->coinEarnText = label("CoinEarn", *panels->normalGameWinningPanel);
    panels->coinT = label("Coins", *panels->withCashObject);
    panels->cashT = label("Cash", *panels->withCashObject);
    panels->winnerName_normal = label("WinnerName", *panels->normalGameLossPanel);
    panels->winnerName_real = label("WinnerName", *panels->realGameLossPanel);
    auto picture = [&](const char* name, engine::GameObject& parent) {
      return &world.createObject(name, &parent).addComponent<engine::Image>();
    };
    panels->WinnerAvatarNormalLocal = picture("Avatar", *panels->normalGameWinningPanel);
    panels->WinnerAvatarRealLocal = picture("Avatar", *panels->realGameWinPanel);
    panels->WinnerAvatarNormal = picture("Avatar", *panels->normalGameLossPanel);
    panels->WinnerAvatar_real = picture("Avatar", *panels->realGameLossPanel);
    // The order counts, as the list is indexed: entry 0 is the female picture and entry 1 the male
    // one.
    panels->avatars = {engine::Sprite::ofAsset("avatar_female"),
                       engine::Sprite::ofAsset("avatar_male")};
    panels->defaultAvatar = engine::Sprite::ofAsset("star");
    gameOver = hidden("GameOverPanel", canvas);
    toaster = hidden("Toaster", canvas);
    coins = label("Coins", canvas);
    coins->text = "500";
  }

  void buildBoard() {
    auto& object = world.createObject("Board", page);
    // One slot more than there are numbers, so that a number is its own index; slot 0 stays null
    // and loops over the board must skip it.
    board->cells.assign(76, nullptr);
    for (int n = 1; n <= 75; ++n)
      board->cells[n] = label(numbered("N", n), object);
  }

  void buildBalls() {
    auto ball = [&](const char* name) {
      auto& object = world.createObject(name, page);
      object.addComponent<engine::Image>();
      label("Number", object);
      label("Letter", object);
      object.SetActive(false);
      return &object;
    };
    // The fixture keeps the same pointer as the ball manager, so a test can look at the entering
    // ball directly.
    balls->ballEnter = ballEnter = ball("BallEnter");
    balls->ballExit = ball("BallExit");
    balls->smallBallA_Enter = ball("SmallBallA_Enter");
    balls->smallBallA_Exit = ball("SmallBallA_Exit");
    balls->smallBallB_Enter = ball("SmallBallB_Enter");
    balls->smallBallB_Exit = ball("SmallBallB_Exit");
    balls->smallBallC_Enter = ball("SmallBallC_Enter");
    balls->smallBallC_Exit = ball("SmallBallC_Exit");
    // The reset component gets the very objects the ball manager uses, so both act on the same
    // eight balls.
    reset->bingoBalls = {balls->ballEnter,        balls->ballExit,         balls->smallBallA_Enter,
                         balls->smallBallA_Exit,  balls->smallBallB_Enter, balls->smallBallB_Exit,
                         balls->smallBallC_Enter, balls->smallBallC_Exit};
  }

  void buildCards() {
    auto& container = world.createObject("Cards", page);
    tickets->GameTicketContainer_gamePage = &container;
    for (int c = 0; c < 4; ++c) {
      auto& object = world.createObject(numbered("Ticket", c), &container);
      // Cards start inactive; updateTicketsInGamePage switches on those that receive a ticket, and
      // calls are handed only to active ones.
      object.SetActive(false);
      auto* card = &object.addComponent<GameTicketProps>();
      card->bingoButton = hidden(numbered("BingoButton", c), object);
      for (int position = 0; position < 25; ++position) {
        // The centre has no cell, so the lists below hold 24 entries and shift by one after it:
        // position 13 is at index 12.
        if (position == 12)
          continue;
        auto& cell = world.createObject(numbered("Cell", position), &object);
        cell.addComponent<engine::Button>();
        auto* click = &cell.addComponent<CellOnClick>();
        click->animation = &cell.addComponent<engine::Animator>(CellOnClick::controller());
        click->numberText = label("Number", cell);
        click->parentTicketID = c;
        click->GameTicketPropscs = card;
        card->cellsInGamePage.push_back(click->numberText);
        card->cellClicks.push_back(click);
        // One flat list across the cards, 4 * 24 = 96 cells, ordered by card and then by position.
        reset->cells_.push_back(click);
      }
      cards.push_back(card);
      reset->GameCards.push_back(&object);
    }
  }

  // Builds two separate grids, one for a fixed pattern and one for the rotating classic lines,
  // because the page blanks one while it draws the other. Unlike the cards, they have a centre
  // cell, as bit 12 of a mask needs one.
  void buildPattern() {
    auto& fixed = world.createObject("Pattern", page);
    auto& classic = world.createObject("ClassicPattern", page);
    for (int i = 0; i < 25; ++i) {
      patternCells.push_back(hidden(numbered("P", i), fixed));
      classicCells.push_back(hidden(numbered("P", i), classic));
    }
    noTicket = hidden("NoTicket", *page);
    ticketLoader = hidden("TicketLoading", *page);
    countDown = hidden("CountDown", *page);
    countDownText = label("Text", *countDown);
  }

  // Sets the references between components once they all exist. A new component that others depend
  // on needs its links added here.
  void wire() {
    live->BingoBallUiManagerCs = balls;
    live->GamePanelManagementCs = panels;
    live->GameScenePage = page;
    panels->soundManagerCs = sounds;
    panels->NumberOfBingosCs = bingos;
    panels->BingoBallUiManagerCs = balls;
    sounds->gamePanel = page;

    // Both lists must keep the same order: ticket data is filled through gameTickets, while the
    // bingo button is enabled through gameTicketArray by the same index.
    tickets->gameTickets = cards;
    tickets->gameTicketArray = cards;
    tickets->gamePagePattern = patternCells;
    tickets->gamePagePatternClassicGames = classicCells;
    // Serves two purposes in the ticket manager: the rotation on the page and the test for a
    // covered line.
    tickets->classicPatterns.assign(kClassicBingoPatterns.begin(), kClassicBingoPatterns.end());
    tickets->noTicketPurchasedObject = noTicket;
    tickets->ticketLoading = ticketLoader;
    tickets->countDown = countDown;
    tickets->countDownText = countDownText;
    tickets->GamePanelManagementCs = panels;
    tickets->BingoBallUiManagerCs = balls;
    tickets->RecentBingoCallTableCs = board;
    tickets->ResetGamePageAnimationsCs = reset;
    tickets->liveEvents = live;
    tickets->webServiceCS = web;

    balls->audio = sounds;
    balls->gamePanel = page;
    balls->gameWindow = page;
    balls->GameLobby = lobby;
    balls->gameOverPanel = gameOver;
    // These are the panels that GamePanelManagement holds, so both components see the same result
    // on screen.
    balls->gameOverPanel_a = panels->normalGameWinningPanel;
    balls->gameOverPanel_b = panels->normalGameLossPanel;
    balls->gameOverPanel_c = panels->realGameWinPanel;
    balls->gameOverPanel_d = panels->realGameLossPanel;
    balls->gameCards = cards;
    balls->GamePageTicketUiManagerCs = tickets;
    balls->RecentBingoCallTableCs = board;
    balls->GamePanelManagementCs = panels;
    balls->liveEvents = live;

    reset->GamePanelManagementCs = panels;
    // Only the fixed pattern's cells are passed on; the classic grid is left out.
    reset->patternCells = patternCells;

    for (auto* card : cards) {
      card->GamePageTicketUiManagerCs = tickets;
      card->GamePanelManagementCs = panels;
      card->RecentBingoCallTableCs = board;
      card->webServiceCS = web;
      card->toasterPanel = toaster;
      // Creates a label for each card, so the shared toaster ends up with four of them, while the
      // game-over panel and the coin text are one object for all cards.
      card->toastText = label("ToastText", *toaster);
      card->gameOverPanel = gameOver;
      card->coinUiText = coins;
    }
  }
};

}  // namespace lottamo::gametest

/*
 * Each frame, Update() names the current screen from the objects that are active, lets watch()
 * report what changed, and then, with autoplay on and nextActionAt_ reached, lets act() call that
 * screen's handler. The handlers pace themselves by moving nextActionAt_ forward. last_ lets
 * watch() notice a screen being entered, and the sets and counts of a game are reset once when its
 * page is first seen. Reporting runs whether or not autoplay is on, so it takes no part in pacing.
 */
#include "client/autoplay/Autoplayer.h"

#include <algorithm>

#include "client/ads/AdManagement.h"
#include "client/game/CellOnClick.h"
#include "client/game/GameLiveEvents.h"
#include "client/game/GameTicketProps.h"
#include "client/lobby/GameTileItem.h"
#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RemainingTime.h"
#include "client/records/Prefs.h"
#include "client/records/TextParse.h"
#include "client/session/ClientContext.h"
#include "client/tickets/TicketPurchaseController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tap.h"
#include "engine/ui/Text.h"

namespace lottamo {

namespace {

const char* kResultPanels[] = {"WinPanel", "RealWinPanel", "LossPanel", "RealLossPanel"};
// Windows of the Facebook and Google sign-ins, each over whatever screen was there.
const char* kSignInWindows[] = {"FacebookLoading", "GoogleLoading",        "FacebookLinking",
                                "GoogleLinking",   "GenderQuestion",       "SignInSuccess",
                                "MustSignIn",      "MustSignInUnskippable"};

std::string classicTile(int i) {
  return "MainCanvas/GameLobby/ClassicRow/Content/ClassicTile" + std::to_string(i);
}
// The real-prize tile's card, which holds the tile's game and takes the tap.
std::string realTile(int i) {
  return "MainCanvas/GameLobby/RealRow/Content/RealTile" + std::to_string(i) + "/Card";
}

// The lobby's free-coins mark; the coins below which the player follows it, too few for a few
// more tickets; and how long after a video it follows it again (a video may not be there).
const char* kFreeCoins = "MainCanvas/GameLobby/FreeCoins";
constexpr std::int64_t kRunningLow = 100;
constexpr double kVideoAgainAfter = 120;

// A guest who wants a real-prize game is asked to sign in again this long after the last ask.
constexpr double kSignInAskAgain = 15;

// Enough time to buy and be taken into the game, not so far that the player waits for ages.
constexpr double kSoonestStart = 20;
constexpr double kLatestStart = 900;

}  // namespace

// Without a value in `games`, play has no last game. The random engine is seeded anew on
// construction, so delays differ between runs.
Autoplayer::Autoplayer(bool play, PlayEvents events, std::optional<int> games, std::string signIn,
                       bool visitSupport)
    : play_(play),
      events_(std::move(events)),
      games_(games),
      random_(std::random_device{}()),
      signIn_(std::move(signIn)),
      visitSupport_(visitSupport) {}

namespace {

// An active object by name, by path from the scene root, or by a path from an object's name
// ("WinPanel/CoinEarn").
engine::GameObject* locate(engine::World& world, const std::string& nameOrPath) {
  if (auto* object = world.find(nameOrPath))
    return object;
  // Split at the first slash only: "WinPanel/CoinEarn" finds WinPanel by name wherever it stands,
  // then CoinEarn below it.
  auto slash = nameOrPath.find('/');
  if (slash == std::string::npos)
    return nullptr;
  auto* head = world.find(nameOrPath.substr(0, slash));
  auto* object = head ? head->findChild(nameOrPath.substr(slash + 1)) : nullptr;
  // The child needs its own check, so that one which exists but is hidden counts as absent.
  return object && object->activeInHierarchy() ? object : nullptr;
}

}  // namespace

bool Autoplayer::shown(const std::string& nameOrPath) const {
  return locate(world(), nameOrPath) != nullptr;
}

// An empty result can mean an absent or hidden object, one without text, or a blank label.
// watchResult() relies on this to move on to its fallback labels.
std::string Autoplayer::textOf(const std::string& nameOrPath) const {
  auto* object = locate(world(), nameOrPath);
  auto* text = object ? object->getComponent<engine::Text>() : nullptr;
  return text ? text->plain() : std::string();
}

// watchResult() needs the name while the lobby may be hidden, so this uses findAny instead of
// locate(), which accepts only active objects.
std::string Autoplayer::playerName() const {
  auto* object = world().findAny("MainCanvas/GameLobby/AccountBar/UserName");
  auto* text = object ? object->getComponent<engine::Text>() : nullptr;
  return text ? text->plain() : std::string();
}

// Only a hit is kept. Until the controller exists, and again after its scene goes, each call
// searches anew.
TicketPurchaseController* Autoplayer::ticketController() {
  if (auto* kept = tickets_.get())
    return kept;
  auto* object = world().findAny("TicketController");
  tickets_.keep(object ? object->getComponent<TicketPurchaseController>() : nullptr);
  return tickets_.get();
}

// Runs once per game. A component not found here stays null for that game, so the code that uses
// live_ and cards_ tests for null.
void Autoplayer::findGamePage() {
  auto* socket = world().findAny("socket");
  live_.keep(socket ? socket->getComponent<GameLiveEvents>() : nullptr);
  for (int k = 0; k < 4; ++k) {
    auto* object = world().findAny("MainCanvas/GamePage/Tickets/Cards/Ticket" + std::to_string(k));
    cards_[k].keep(object ? object->getComponent<GameTicketProps>() : nullptr);
  }
}

// A card the player can see, or null.
GameTicketProps* Autoplayer::card(int index) const {
  auto* props = cards_[index].get();
  return props && props->gameObject().activeInHierarchy() ? props : nullptr;
}

double Autoplayer::humanDelay(double from, double to) {
  return std::uniform_real_distribution<double>(from, to)(random_);
}

bool Autoplayer::tap(const std::string& nameOrPath) {
  return engine::tapByName(world(), nameOrPath);
}

// Several of these objects can be active at once, so the order of the tests decides. WinPanel lies
// under GamePage, for example: testing GamePage first would hide the result.
Autoplayer::Screen Autoplayer::currentScreen() const {
  // Adverts cover every other screen.
  if (shown("RewardedVideo") || shown("Interstitial"))
    return Screen::Advert;
  if (shown("VideoAdPanel"))
    return Screen::VideoPanel;
  for (auto* panel : kResultPanels)
    if (shown(panel))
      return Screen::Result;
  // This panel ends the game too, but names no winner, so watchResult() emits no "result" event
  // for it alone.
  if (shown("GameOverPanel"))
    return Screen::Result;
  for (auto* window : kSignInWindows)
    if (shown(window))
      return Screen::SignInWindow;
  if (shown("GamePage"))
    return Screen::GamePage;
  if (shown("TicketPage"))
    return Screen::TicketPage;
  // The wallet panels are children of GameLobby and must be tested before it.
  if (walletShown())
    return Screen::Wallet;
  if (shown("GameLobby"))
    return Screen::Lobby;
  if (shown("GuestButton"))
    return Screen::SignIn;
  return Screen::Starting;
}

void Autoplayer::Update() {
  auto screen = currentScreen();
  // Must come before last_ is updated, since watch() compares the two to detect an entry.
  watch(screen);
  // The later time wins: on a new screen at 10.0 with a delay of 1.2, a planned 12.0 stays, while
  // a planned 9.0 becomes 11.2.
  if (screen != last_)  // a person takes a moment to look at a new screen
    nextActionAt_ = std::max(nextActionAt_, world().unscaledTime() + humanDelay(0.8, 1.5));
  last_ = screen;
  // During the support visit the coroutine does its own tapping, and act() would interfere with
  // it.
  if (play_ && !visiting_ && world().unscaledTime() >= nextActionAt_)
    act(screen);
}

void Autoplayer::watch(Screen screen) {
  auto& ctx = context(*this);
  watchWallet();
  // creditsUnshown() comes last because it starts a timer when credits are pending; this way the
  // wait is counted from the lobby, not from an earlier screen.
  if (quitInLobby_ && screen == Screen::Lobby && !visiting_ && !creditsUnshown()) {
    if (visitSupport_) {
      // Set before the coroutine starts, so the next frame cannot start a second visit.
      visiting_ = true;
      StartCoroutine(visitSupport());
    } else {
      world().requestQuit();
    }
  }
  if (screen == Screen::Lobby && last_ != Screen::Lobby) {
    const std::string name = textOf("MainCanvas/GameLobby/AccountBar/UserName");
    const std::string type = Prefs::typeUserOrGuest(*ctx.store);
    // Type and name form one key, so returning to the lobby with the same account reports nothing,
    // while a guest who has since signed in with a provider is reported again.
    if (!name.empty() && type + "/" + name != signedInAs_) {
      signedIn_ = true;
      signedInAs_ = type + "/" + name;
      events_.emit("signed_in", {{"name", name},
                                 {"coins", textOf("MainCanvas/GameLobby/AccountBar/Coins")},
                                 {"type", type}});
    }
    if (signedIn_)
      events_.emit("lobby");
  }
  // Clearing buyPressed_ on entry keeps a result left over from an earlier purchase from passing
  // as the answer to this one.
  if (screen == Screen::TicketPage && last_ != Screen::TicketPage) {
    cardsSelected_ = 0;
    buyPressed_ = false;
    purchaseReported_ = false;
  }
  if (auto* tickets = ticketController()) {
    // An answer ends a purchase in flight; a purchase answered in the frame it was sent shows
    // only as a new answer.
    bool inFlight = tickets->purchaseInFlight();
    bool answered =
        (purchaseWasInFlight_ && !inFlight) ||
        (buyPressed_ && !purchaseReported_ && !inFlight && !tickets->lastPurchaseResult().empty());
    if (answered && !purchaseReported_) {
      purchaseReported_ = true;
      const auto& game = tickets->selectedBingoGame;
      events_.emit("tickets_bought", {{"game", game.schedule_id + game.date_string},
                                      {"tickets", cardsSelected_},
                                      {"result", tickets->lastPurchaseResult()}});
    }
    purchaseWasInFlight_ = inFlight;
  }
  // inGame_ marks the entry instead of last_, so coming back from an advert does not wipe the
  // daubs, claims and call count of a running game.
  if (screen == Screen::GamePage && !inGame_) {
    inGame_ = true;
    findGamePage();
    gameId_ = ctx.vars.currentGameID;
    callsSeen_ = 0;
    daubsDue_.clear();
    bingoShown_.clear();
    claimed_.clear();
    claimAnswered_ = false;
    resultReported_ = false;
    share_ = Share::NotYet;
    events_.emit("game_entered", {{"game", gameId_}});
  }
  if (!inGame_)
    return;
  watchCalls();
  watchCards();
  // Only a refusal is recognised here. A claim with no toast by the end of the game is settled in
  // watchResult().
  if (!claimed_.empty() && !claimAnswered_ && shown("ClaimToaster")) {
    claimAnswered_ = true;
    events_.emit("claim_answer", {{"answer", "refused"}, {"text", textOf("ClaimToaster")}});
  }
  if (screen == Screen::Result)
    watchResult();
  // A game that reached its result has already cleared inGame_ and returned above, so it is not
  // counted twice.
  if (screen == Screen::Lobby && last_ != Screen::Lobby)
    endGame();  // left without a result
}

void Autoplayer::watchCalls() {
  auto* live = live_.get();
  if (!live)
    return;
  auto it = live->gamesBingoCalls.find(gameId_);
  if (it == live->gamesBingoCalls.end())
    return;
  const auto& calls = it->second.getRandomCalls();
  if (calls.size() <= callsSeen_)
    return;
  // Several calls arriving between two frames make one event: going from 5 to 8 reports only count
  // 8.
  callsSeen_ = calls.size();
  const auto& labels = it->second.getLastCalls();
  events_.emit("call",
               {{"count", callsSeen_}, {"ball", labels.empty() ? std::string() : labels.front()}});
}

void Autoplayer::watchCards() {
  for (int k = 0; k < 4; ++k) {
    auto* props = card(k);
    // insert() succeeds only the first time, which limits the event to one per card and game.
    if (props && props->showsBingo() && bingoShown_.insert(k).second)
      events_.emit("bingo_button", {{"card", k}});
  }
}

void Autoplayer::watchResult() {
  if (resultReported_)
    return;
  resultReported_ = true;
  // No toast answered the claim, so the panel does: a win panel means accepted, anything else
  // means another result came first.
  if (!claimed_.empty() && !claimAnswered_) {
    claimAnswered_ = true;
    bool won = shown("WinPanel") || shown("RealWinPanel");
    events_.emit("claim_answer", {{"answer", won ? "accepted" : "too late"}});
  }
  if (shown("WinPanel") || shown("RealWinPanel")) {
    auto winnings = textOf("WinPanel/CoinEarn");
    // A hidden or missing CoinEarn reads as empty, and the separate coins and cash labels are
    // joined instead.
    if (winnings.empty())
      winnings = textOf("WinPanel/WithCash/Coins") + " " + textOf("WinPanel/WithCash/Cash");
    events_.emit("result", {{"result", "win"}, {"winner", playerName()}, {"winnings", winnings}});
  } else if (shown("LossPanel") || shown("RealLossPanel")) {
    auto name = textOf("LossPanel/WinnerName");
    if (name.empty())
      name = textOf("RealLossPanel/WinnerName");
    events_.emit("result", {{"result", "loss"}, {"winner", name}, {"winnings", ""}});
  }
  endGame();
}

// The inGame_ guard lets both the result and the return to the lobby call this, with the game
// counted once.
void Autoplayer::endGame() {
  if (!inGame_)
    return;
  inGame_ = false;
  ++gamesPlayed_;
  events_.emit("game_over", {{"game", gameId_}, {"games", gamesPlayed_}});
  // With games_ at 3, the first two games return here and the third goes on to the leaving step.
  if (!games_ || gamesPlayed_ < *games_)
    return;
  // A player collects the last win too before leaving; a person watched is left to play on.
  if (play_)
    quitInLobby_ = true;
  else
    world().requestQuit();
}

void Autoplayer::act(Screen screen) {
  double now = world().unscaledTime();
  switch (screen) {
    case Screen::SignIn:
      if (signIn_.empty())
        tap("GuestButton");
      else
        tap(signIn_ == "facebook" ? "FacebookButton" : "GoogleButton");
      // Gives the sign-in time to change the screen before the button is pressed again.
      nextActionAt_ = now + 2;
      break;
    case Screen::SignInWindow:
      answerSignInWindow();
      break;
    case Screen::Lobby:
      pickGame();
      break;
    case Screen::Wallet:
      openGifts();
      break;
    case Screen::TicketPage:
      buyTickets();
      break;
    case Screen::GamePage:
      daubAndClaim();
      break;
    case Screen::Result:
      leaveResult();
      break;
    case Screen::Advert:
      watchAdvert();
      break;
    case Screen::VideoPanel:
      useVideoPanel();
      break;
    case Screen::Starting:
      break;
  }
}

bool Autoplayer::signedInSocially() const {
  return Prefs::typeUserOrGuest(*context(*this).store) != "GUEST";
}

// Text that does not parse as a number gives false. At 99 coins a video is wanted, at 100 it is
// not. videoTriedAt_ starts far in the past, so the first video needs no wait.
bool Autoplayer::wantsVideo() const {
  const auto coins = textparse::toInt64(textOf("MainCanvas/GameLobby/AccountBar/Coins"));
  return coins && *coins < kRunningLow && shown(kFreeCoins) &&
         world().unscaledTime() - videoTriedAt_ >= kVideoAgainAfter;
}

// Takes one step per call, in order of priority: daily gift, sign-in, video, game. The one-second
// retry is set first so that every early return has it.
void Autoplayer::pickGame() {
  double now = world().unscaledTime();
  nextActionAt_ = now + 1;
  if (shown("MainCanvas/GameLobby/DailyGift")) {
    takeDailyGift();
    return;
  }
  // While a requested sign-in is outstanding, no game is chosen for play; the real-prize tile is
  // tapped only to bring up the request.
  if (!signIn_.empty() && !signedInSocially()) {
    askToSignIn();
    return;
  }
  // Signed in with Facebook or Google, the real-prize games come first.
  const bool realPrize = !signIn_.empty() && nextGame(true) >= 0;
  // Too few coins to play on: a video brings more.
  if (wantsVideo()) {
    // Stamped before the outcome is known, so a video that turns out not to be there also starts
    // the wait.
    videoTriedAt_ = now;
    tap(kFreeCoins);
    return;
  }
  const int choice = nextGame(realPrize);
  if (choice < 0)
    return;
  const auto path = realPrize ? realTile(choice) : classicTile(choice);
  // nextGame() returns an index only after finding its tile and game, so the chain is not tested
  // again.
  const auto& game = *world().findAny(path)->getComponent<GameTileItem>()->currentBingoGame;
  // Recorded before buying, so a refused game is not picked again. The date is part of the key
  // because a schedule id alone does not tell its dates apart.
  tried_.insert(game.schedule_id + game.date_string);
  tap(path);
  nextActionAt_ = now + humanDelay(1.0, 1.5);
}

int Autoplayer::nextGame(bool realPrize) {
  auto& ctx = context(*this);
  // The next game that others play, else the next game at all: buying makes this player one.
  int choice = -1;
  bool choiceHasPlayers = false;
  for (int i = 0; i < 10; ++i) {
    const auto path = realPrize ? realTile(i) : classicTile(i);
    auto* tile = world().findAny(path);
    auto* item = tile ? tile->getComponent<GameTileItem>() : nullptr;
    if (!item || !item->currentBingoGame)
      continue;
    const auto& game = *item->currentBingoGame;
    double left = remainingSeconds(game, ctx.vars.timeDifference, *ctx.clock);
    // Both limits are inclusive: a game starting in 20 or 900 seconds still qualifies, one in 19
    // or 901 does not.
    if (game.getStatus() || tried_.count(game.schedule_id + game.date_string) ||
        left < kSoonestStart || left > kLatestStart)
      continue;
    // The players a person sees on the tile, which live counts keep current.
    bool hasPlayers =
        jsonread::intOf(Json(textOf(path + (realPrize ? "/Card" : "") + "/Players"))) > 0;
    // If tile 2 fits but has no players and tile 4 has some, 2 is taken first, then replaced by 4,
    // and the search stops. With no players anywhere, 2 stays.
    if (choice < 0 || (hasPlayers && !choiceHasPlayers)) {
      choice = i;
      choiceHasPlayers = hasPlayers;
    }
    if (hasPlayers)
      break;
  }
  return choice;
}

// A guest who wants to sign in opens a real-prize game, which asks it to.
void Autoplayer::askToSignIn() {
  for (int i = 0; i < 10; ++i) {
    auto* tile = world().findAny(realTile(i));
    auto* item = tile ? tile->getComponent<GameTileItem>() : nullptr;
    // Only a tap that lands earns the long wait; otherwise pickGame()'s one-second retry stands.
    if (item && item->currentBingoGame && tap(realTile(i))) {
      nextActionAt_ = world().unscaledTime() + kSignInAskAgain;
      return;
    }
  }
}

void Autoplayer::answerSignInWindow() {
  double now = world().unscaledTime();
  nextActionAt_ = now + 1;
  std::string window;
  for (auto* name : kSignInWindows)
    if (shown(name)) {
      window = name;
      break;
    }
  // This runs about once a second while a window is open, so the remembered name keeps it to one
  // report.
  if (window != windowSeen_) {
    windowSeen_ = window;
    if (window != "FacebookLoading" && window != "GoogleLoading")
      events_.emit("sign_in_window",
                   {{"window", window}, {"text", textOf(window + "/Card/Question")}});
  }
  if (window == "FacebookLoading" || window == "GoogleLoading")
    return;  // the browser is signing in
  const std::string card = "MainCanvas/" + window + "/Card/";
  if (window == "FacebookLinking" || window == "GoogleLinking") {
    tap(card + "YesButton");
  } else if (window == "GenderQuestion") {
    // A draw between 0 and 1 serves as a coin toss.
    tap(card + (humanDelay(0, 1) < 0.5 ? "FemaleButton" : "MaleButton"));
  } else if (window == "SignInSuccess") {
    tap(card + "OkButton");
  } else if (!signIn_.empty()) {
    tap(card + (signIn_ == "facebook" ? "FacebookButton" : "GoogleButton"));
    nextActionAt_ = now + 2;
  } else {
    tap(card + "SkipButton");
  }
}

void Autoplayer::buyTickets() {
  double now = world().unscaledTime();
  auto* tickets = ticketController();
  if (!tickets)
    return;
  if (!buyPressed_) {
    // The count doubles as the index of the next card, TicketCard0 then TicketCard1. It grows only
    // when the tap lands, so a missed card is tried again.
    if (cardsSelected_ < 2) {
      if (tap("MainCanvas/TicketPage/Cards/TicketCard" + std::to_string(cardsSelected_)))
        ++cardsSelected_;
      nextActionAt_ = now + humanDelay(0.4, 0.9);
      return;
    }
    tap("MainCanvas/TicketPage/BuyButton");
    buyPressed_ = true;
    nextActionAt_ = now + 1;
    return;
  }
  if (tickets->purchaseInFlight())
    return;
  // An empty result means no answer yet. After "success" nothing is tapped, and the player waits
  // for the screen to change.
  if (!tickets->lastPurchaseResult().empty() && tickets->lastPurchaseResult() != "success") {
    tap("MainCanvas/TicketPage/CloseButton");  // try another game
    nextActionAt_ = now + 1;
  }
}

// Sets no nextActionAt_, so it runs every frame on the page, and each daub keeps its own due time.
void Autoplayer::daubAndClaim() {
  double now = world().unscaledTime();
  for (int k = 0; k < 4; ++k) {
    auto* props = card(k);
    if (!props)
      continue;
    const auto& numbers = props->bingoTicket.cell_numbers;
    for (const auto& key : props->daubableNumbers()) {
      auto at = std::find(numbers.begin(), numbers.end(), key);
      if (at == numbers.end())
        continue;
      int position = static_cast<int>(at - numbers.begin());
      // try_emplace keeps the first due time. A number seen at 50.0 with a delay of 0.8 stays due
      // at 50.8; drawing a new time each frame would keep pushing it back.
      daubsDue_.try_emplace({k, position}, now + humanDelay(0.3, 1.2));
    }
    // The card is marked as claimed only if the tap lands, so a miss is retried on the next frame.
    if (props->showsBingo() && !claimed_.count(k) && tap("BingoButton" + std::to_string(k))) {
      claimed_.insert(k);
      events_.emit("claim_sent", {{"card", k}, {"game", gameId_}});
    }
  }
  for (auto it = daubsDue_.begin(); it != daubsDue_.end();) {
    if (it->second > now) {
      ++it;
      continue;
    }
    auto* props = card(it->first.first);
    auto* cell = props ? props->cellAt(it->first.second) : nullptr;
    auto* button = cell ? cell->gameObject().getComponent<engine::Button>() : nullptr;
    // The cell may have been daubed during the delay, so its state is checked again right before
    // the click.
    if (button && !props->isDaubed(it->first.second))
      button->click();
    // Erased whether or not it was clicked. A number that is still daubable gets a new due time on
    // the next frame.
    it = daubsDue_.erase(it);
  }
}

// For a rewarded video this only sets the next look and taps nothing.
void Autoplayer::watchAdvert() {
  nextActionAt_ = world().unscaledTime() + humanDelay(0.3, 0.8);
  if (shown("Interstitial"))
    tap("MainCanvas/Interstitial/Close");
}

void Autoplayer::useVideoPanel() {
  nextActionAt_ = world().unscaledTime() + humanDelay(0.8, 1.5);
  const std::string status = textOf("VideoAdPanel/Card/Status");
  if (status == AdManagement::kOpening || status == AdManagement::kCrediting)
    return;  // the video is on its way or being paid
  // rfind with position 0 tests for a prefix, so the status may go on after these words.
  if (status.rfind("Watch a whole video", 0) == 0)
    tap("MainCanvas/VideoAdPanel/Card/Watch");
  else
    tap("MainCanvas/VideoAdPanel/Card/Close");
}

void Autoplayer::leaveResult() {
  // shareWin() sets the next action time itself while it holds the player here; collecting first
  // would close the panel that has the share button.
  if (visitSupport_ && shareWin())
    return;
  // tap() reports whether it landed, so a result without a collect button falls through to the
  // lobby button.
  if (!tap("CollectButton"))
    tap("LobbyButton");
  nextActionAt_ = world().unscaledTime() + 2;
}

}  // namespace lottamo

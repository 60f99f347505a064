#pragma once
// Plays the client as a person would, through the screens a person sees: signs in as a guest,
// opens the next classic game that has players, buys two tickets, daubs each called number after
// a short random delay, presses BINGO when a card shows it, goes back to the lobby after the
// result (collecting a win) and plays the next game; after the last game it leaves from the
// lobby. After a win it opens the game's gift box, after a loss with a ticket it scratches the
// game's card, and it takes the daily gift when the lobby offers it. It also reports the milestones
// it sees (PlayEvents), and can do only that (watching a person play) when autoplay is off.
//
// Told to sign in with Facebook or Google, it presses that button instead of the guest's (a
// guest opens a real-prize game and signs in from the window that asks it to), answers the
// linking and gender questions, waits while the browser signs it in, and then plays real-prize
// games first.
//
// Told to visit the support corner, it shares each classic win before collecting it, and after
// its last game reads the inbox, opens the tutorial and sends the feedback form before leaving.
//
// With too few coins to play on (under 100, the lobby showing the free-coins mark) it watches a
// rewarded video to the end before it picks a game, at most once every two minutes; a
// full-screen advert it closes as soon as the close button comes.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "client/autoplay/PlayEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GameLiveEvents;
class GiftBoxManager;
class ParticleEffectHandler;
class PrizeClaimManager;
class GameTicketProps;
class TicketPurchaseController;

class Autoplayer : public engine::Component {
 public:
  // `signIn`: "facebook", "google", or empty to play as a guest.
  Autoplayer(bool play, PlayEvents events, std::optional<int> games, std::string signIn = {},
             bool visitSupport = false);

  void Update() override;

 private:
  enum class Screen {
    Starting,
    SignIn,
    SignInWindow,
    Lobby,
    Wallet,
    TicketPage,
    GamePage,
    Result,
    Advert,
    VideoPanel
  };

  // A component of the scene, found once and kept until the scene that holds it goes.
  template <typename T>
  struct Found {
    T* component = nullptr;
    std::weak_ptr<void> alive;
    T* get() const { return alive.expired() ? nullptr : component; }
    void keep(T* found) {
      component = found;
      alive = found ? found->lifetime() : std::weak_ptr<void>();
    }
  };

  Screen currentScreen() const;
  bool shown(const std::string& nameOrPath) const;
  std::string textOf(const std::string& nameOrPath) const;
  GameTicketProps* card(int index) const;
  TicketPurchaseController* ticketController();
  // The game page's cards and the live game events, found on entering the page.
  void findGamePage();
  std::string playerName() const;

  // What is seen, reported once per change.
  void watch(Screen screen);
  void watchCalls();
  void watchCards();
  void watchResult();
  void endGame();

  // What a player does on each screen.
  void act(Screen screen);
  void pickGame();
  // The tile of the next game of a row that is worth buying into, or -1.
  int nextGame(bool realPrize);
  void answerSignInWindow();
  void askToSignIn();
  bool signedInSocially() const;
  // Credits earned but not yet landed on their labels; a player leaving waits for them, up to
  // a few seconds.
  bool creditsUnshown();
  void buyTickets();
  void daubAndClaim();
  void leaveResult();
  // A full-screen advert is closed once it may be; a rewarded video is watched to its end.
  void watchAdvert();
  // The video panel: one video watched for its coins, then the panel closed.
  void useVideoPanel();
  bool wantsVideo() const;

  // The support corner (AutoplayerSupport.cpp).
  // Shares a classic win once: true while that keeps the player on the result.
  bool shareWin();
  engine::Task<> visitSupport();
  void readInbox();
  void writeFeedback();
  // Resumes once `done` holds or `seconds` of real time have gone.
  engine::WaitUntil until(std::function<bool()> done, double seconds);

  // The wallet's windows over the lobby (AutoplayerWallet.cpp).
  bool walletShown() const;
  GiftBoxManager* giftManager();
  void watchWallet();
  void watchBalances();
  void openGifts();
  void openBox();
  void scratchCard();
  void takeDailyGift();

  bool tap(const std::string& nameOrPath);
  double humanDelay(double from, double to);

  bool play_;
  PlayEvents events_;
  std::optional<int> games_;
  std::mt19937 random_;

  Screen last_ = Screen::Starting;
  bool signedIn_ = false;
  double nextActionAt_ = 0;
  std::string gameId_;           // the game being played
  std::set<std::string> tried_;  // games already tried (bought or refused)
  int cardsSelected_ = 0;
  bool buyPressed_ = false;
  bool purchaseWasInFlight_ = false;
  bool purchaseReported_ = false;
  std::size_t callsSeen_ = 0;
  std::map<std::pair<int, int>, double> daubsDue_;  // (card, position) -> when to tap
  std::set<int> bingoShown_;
  std::set<int> claimed_;
  bool claimAnswered_ = false;
  bool resultReported_ = false;
  bool inGame_ = false;
  int gamesPlayed_ = 0;
  bool quitInLobby_ = false;  // the last game is over: leave once back in the lobby
  std::string signIn_;        // the provider to sign in with, or empty
  std::string signedInAs_;    // the sign-in type and name last reported
  std::string windowSeen_;    // the sign-in window last reported
  bool visitSupport_ = false;
  enum class Share { NotYet, Asked, Done } share_ = Share::NotYet;  // the win on screen
  double shareAskedAt_ = 0;
  bool visiting_ = false;       // the support visit runs; it leaves at its end
  double videoTriedAt_ = -1e9;  // when the low-coin mark was last followed

  // The wallet, as seen and done.
  bool boxReported_ = false;
  bool cardReported_ = false;
  bool scratching_ = false;
  int boxTries_ = 0;
  int cardTries_ = 0;
  std::string coinsSeen_, moneySeen_, claimSeen_;
  Found<GiftBoxManager> gifts_;
  Found<PrizeClaimManager> prizes_;
  Found<ParticleEffectHandler> flights_;
  double unshownSince_ = -1;
  Found<engine::Text> coinsLabel_, moneyLabel_;

  Found<TicketPurchaseController> tickets_;
  Found<GameLiveEvents> live_;
  std::array<Found<GameTicketProps>, 4> cards_;
};

}  // namespace lottamo

#pragma once
// Plays the client as a person would, through the screens a person sees: signs in as a guest,
// opens the next classic game that has players, buys two tickets, daubs each called number after
// a short random delay, presses BINGO when a card shows it, goes back to the lobby after the
// result and plays the next game. It also reports the milestones it sees (PlayEvents), and can
// do only that (watching a person play) when autoplay is off.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "client/autoplay/PlayEvents.h"
#include "engine/core/Component.h"

namespace lottamo {

class GameTicketProps;
class TicketPurchaseController;

class Autoplayer : public engine::Component {
 public:
  Autoplayer(bool play, PlayEvents events, std::optional<int> games);

  void Update() override;

 private:
  enum class Screen { Starting, SignIn, Lobby, TicketPage, GamePage, Result };

  Screen currentScreen() const;
  bool shown(const std::string& nameOrPath) const;
  std::string textOf(const std::string& nameOrPath) const;
  GameTicketProps* card(int index) const;
  TicketPurchaseController* ticketController() const;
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
  void buyTickets();
  void daubAndClaim();
  void leaveResult();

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
};

}  // namespace lottamo

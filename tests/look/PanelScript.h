#pragma once
// A player on the production scenes (testsupport::ScriptedClient) who reaches the client's
// panels as a person does: finger taps at the centre of what they see, the server's live events
// and its REST answers. The schedule holds ten upcoming games of each kind and one running game
// of each kind; the helpers build the server's payloads and answer the pictures it names.
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/JsonRead.h"
#include "engine/frontend/OnDemandCapture.h"
#include "tests/support/ScriptedClient.h"

namespace looktest {

using lottamo::Json;

// A game of the schedule.
struct GameSpec {
  int scheduleId = 12;
  int type = 0;                   // 0 classic, 1 real-prize
  std::string time = "09:55:00";  // UTC start; the client starts at 10:00:00
  int pattern = 0;                // 0: the thirteen classic lines
  int players = 3;
};

// The running games the lobby shows as LIVE.
inline const GameSpec kRunningClassic{12, 0, "09:55:00", 0, 3};
inline const GameSpec kRunningReal{32, 1, "09:58:00", 7, 2};
// The first upcoming games, five minutes from the start.
inline const GameSpec kNextClassic{21, 0, "10:05:00", 0, 4};
inline const GameSpec kNextReal{41, 1, "10:07:00", 3, 1};

class PanelScript : public testsupport::ScriptedClient {
 public:
  static constexpr const char* kDate = "2024-05-01";

  explicit PanelScript(engine::ScreenSize screen);

  engine::ScreenSize screen() const { return screen_; }

  // A tap as a finger makes it at the centre of the active object: what lies on top there takes
  // it. When that is not the object's button, the miss is noted and the button is pressed
  // directly; throws when it does not react either.
  void fingerTap(std::string_view path);
  const std::vector<std::string>& missedTaps() const { return missedTaps_; }
  // Lets animations end and answers what the client asks for meanwhile.
  void settle(double seconds = 1.5);
  // Frames until `done` (the world's time moves a frame at a time), for what the client waits on
  // threads of its own for (saving a picture, decoding a clip); false after `wallSeconds`.
  bool settleUntil(const std::function<bool()>& done, double wallSeconds = 10);

  // Signed in as a guest (or, with `account`, as a Google player) in the lobby with the
  // schedule shown and the running games' first calls on their tiles.
  void inLobby(const std::string& account = "");
  void showSchedule();

  // The ticket page of `game`, its four tickets dealt by the service.
  void openTicketPage(const GameSpec& game = kNextClassic);
  // The game page of a running game, with `cards` tickets of the player's stored.
  void enterGame(const GameSpec& game = kRunningClassic, int cards = 2);
  // A call event with every number called so far.
  void calls(const std::vector<int>& numbers, const GameSpec& game = kRunningClassic);
  // Calls the middle row of card 0 (with `earlier` before it) and daubs it: BINGO shows.
  void completeMiddleRow(const GameSpec& game = kRunningClassic, std::vector<int> earlier = {});
  // The server announces the winner.
  void winner(const std::string& socketId, const std::string& name,
              const GameSpec& game = kRunningClassic);

  // Answers every pending request for a picture with a picture; other requests stay pending.
  void answerPictures();
  // The ad service fills the banner and the interstitial with the house adverts' pictures.
  void fillAdverts();

  // Answers the last pending request whose URL contains `fragment`.
  void answer(std::string_view fragment, int status, const std::string& body);

  static Json gameJson(const GameSpec& game);
  // The 25 numbers of ticket `shift`: column c row r holds 15c + (r + shift) % 15 + 1.
  static std::string ticketNumbers(int shift);
  static int numberAt(int position, int shift = 0);
  static std::string dealtTickets(int owned);

 private:
  bool pending(std::size_t index);
  std::string serverNow();

  engine::ScreenSize screen_;
  // Draws a frame when the client asks for one (a shared picture), as the window does.
  std::shared_ptr<engine::OnDemandCapture> capture_;
  std::set<std::size_t> answered_;
  std::vector<std::string> missedTaps_;
};

}  // namespace looktest

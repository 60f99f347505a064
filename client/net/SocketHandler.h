#pragma once
// The live channel as the client uses it: sets the connection up with the session's query,
// subscribes every server event to its handler, emits, joins running games, and turns the
// channel's open/error/close notices and the app's background/foreground notices into work for
// the schedule. The connection itself belongs to the client context and outlives this component.
//
// Event handlers of other features register with setEventHandler(); an event without one is
// logged as not handled.
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/net/GameScheduleHooks.h"
#include "client/records/BingoGame.h"
#include "client/records/GameLog.h"
#include "client/records/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/net/live/LiveChannel.h"

namespace lottamo {

class Toaster;

class SocketHandler : public engine::Component {
 public:
  // A payload is a view of the parsed event, valid while the handler runs (JsonRead.h).
  using EventHandler = std::function<void(const JsonView& payload)>;

  // Server events in subscription order, with the handler name each routes to.
  struct Subscription {
    std::string_view event;
    std::string_view handler;
  };
  static const std::vector<Subscription>& eventTable();

  SocketHandler();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  void initialize_socket(const std::string& token);
  void sendMessage(std::string_view eventname, const Json& data);
  void sendMessage(std::string_view eventname);
  // A "join" for a game that may have ended meanwhile: a server that knows answers with its last
  // calls and its winner.
  void askForGame(const std::string& scheduleId, const std::string& gameDate);
  void joinGames(const std::vector<BingoGame>& gameList);
  engine::Task<> emitCoroutine();
  void isSocketObjectAvailable();

  // The connection URL for a token, as initialize_socket composes it.
  std::string connectionUrl(const std::string& token) const;
  // The "join" payload of one game.
  Json joinPayload(const BingoGame& game) const;
  Json joinPayload(const std::string& scheduleId, const std::string& gameDate,
                   std::int32_t ticketCount) const;

  // Handlers of the server events that other features own, by event name.
  void setEventHandler(std::string_view event, EventHandler handler);

  engine::Required<GameScheduleHooks> schedule{this, "schedule"};
  // Tells the lobby that ticket purchase is about to close.
  engine::Required<Toaster> toaster{this, "toaster"};
  // Shown while a live channel that was open is lost and reconnecting, after a moment's grace.
  engine::Required<engine::GameObject> reconnectingNotice{this, "reconnectingNotice"};
  static constexpr double kReconnectingGraceSeconds = 1.0;
  static constexpr const char* kShowReconnecting = "showReconnecting";

  // The client's live channel once initialize_socket made it.
  engine::LiveChannel* socket = nullptr;
  std::atomic<bool> dataLoaded{false};
  bool firstTime = true;
  // Whether the channel was ever open: connecting at start is not a loss.
  bool everOpen_ = false;
  GameLog GameLogCs;

  // Handlers owned here.
  void TestOpen(const std::string& text);
  void TestError(const std::string& text);
  void TestClose(const std::string& text);
  void JoinReply(const JsonView& payload);
  void LeaveReply(const JsonView& payload);
  void messageReceiver(const JsonView& payload);
  void PurchaseClose(const JsonView& payload);
  // On the main thread: the live channel went down or came back up.
  void linkLost();
  void linkBack();

 private:
  void subscribe(engine::LiveChannel& channel);
  void connect(const std::string& url);
  void dispatch(std::string_view event, const JsonView& payload);
  void route(std::string_view event, const JsonView& payload);

  std::map<std::string, EventHandler, std::less<>> handlers_;
};

}  // namespace lottamo

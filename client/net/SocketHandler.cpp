/*
 * Connects a session to the client-wide live channel and turns its traffic into game actions.
 * Awake publishes this object in the shared LiveRoute, and the channel's subscriptions look the
 * handler up there, so they keep working when one handler replaces another. Open, error and close
 * notices arrive on the network thread and post their scene work to the main thread, while other
 * events go through dispatch and route to a method or a registered handler. Awake has to run
 * before initialize_socket, because subscribe copies the route.
 */
#include "client/net/SocketHandler.h"

#include "client/net/LiveRoute.h"
#include "client/records/Prefs.h"
#include "client/records/SysInfo.h"
#include "client/session/ClientContext.h"
#include "client/social/Toaster.h"
#include "engine/net/http/UrlEncoding.h"

namespace lottamo {

namespace {

const char* kOpenBanner = "----------------------SOCET OPEN----------------------";
const char* kErrorBanner = "----------------------SOCET ONERROR----------------------";
const char* kCloseBanner = "----------------------SOCET CLOSE----------------------";

// The key of a game's tickets on the device: schedule id, "#", date, "#", time.
std::string ticketKey(const BingoGame& game) {
  return game.schedule_id + "#" + game.date_string + "#" + game.time_string;
}

}  // namespace

// Pairs each event name of the channel with a method name. subscribe reads only the event names,
// and they are matched exactly, capitals included. A new row needs a case in route or a handler
// set through setEventHandler; without one its events are only logged.
const std::vector<SocketHandler::Subscription>& SocketHandler::eventTable() {
  static const std::vector<Subscription> table = {
      {"open", "TestOpen"},
      {"message", "messageReceiver"},
      {"joinreply", "JoinReply"},
      {"Leavereply", "LeaveReply"},
      {"error", "TestError"},
      {"close", "TestClose"},
      {"new_bingocalls", "BingoCalls"},
      {"new_bingocalls_real", "BingoCallsReal"},
      {"new_winner", "Winner"},
      {"new_winner_real", "WinnerReal"},
      {"gamestartNotification", "PurchaseClose"},
      {"onlineplayers", "OnlinePlayers"},
      {"WorkingGames", "OnGoingGames"},
      {"CompleteGames", "CompleteGames"},
      {"PlayersCount", "PlayersCountImproved"},
      {"WinnerData", "WinnerData"},
      {"MostBingos", "MostBingoWinners"},
      {"NumberOfBingos", "NumberOfBingos"},
      {"EmojiChat", "EmojiChat"},
      {"WeeklyMostBingos", "WeeklyMostBingoWinners"},
      {"WeekStart", "weeklyTimer"},
      {"DayStart", "dayStart"},
      {"GameChat", "gameChat"},
      {"PlayerImagesWhole", "PlayerImagesWhole"},
      {"PlayerImagesSingleImproved", "playerImagesSingle"},
      {"DailyMostBingos", "dailyMostBingos"},
      {"LastWeekTopper", "lastWeekTopper"},
      {"YesterdayTopper", "yesterdayTopper"},
      {"YesterdayWinners", "YesterdayWinners"},
      {"InGameAds", "InGameAds"},
      {"TutorialURL", "tutorialURL"},
      {"TypeOfBanner", "typeOfBanner"},
      {"MoneyThreshold", "moneyThreshold"},
      {"InGameNotification", "InGameNotification"},
      {"VideoAdsCoins", "VideoAdsCoins"},
      {"Theme", "GameTheme"},
      // The broadcast topic's messages, for the connections that subscribed to it.
      {"TopicMessage", "TopicMessage"},
  };
  return table;
}

SocketHandler::SocketHandler() {
  registerMethod("isSocketObjectAvailable", [this] { isSocketObjectAvailable(); });
  registerMethod(kShowReconnecting, [this] { reconnectingNotice->SetActive(true); });
}

void SocketHandler::Awake() {
  auto& ctx = context(*this);
  // Without a data folder the log gets an empty path.
  GameLogCs = GameLog(ctx.dataFolder ? ctx.dataFolder->root().string() : std::string());
  // The route is made once and kept in the context, because the channel's callbacks hold a share
  // of it. A fresh one for each handler would leave those callbacks pointing at the old route.
  if (!ctx.liveRoute)
    ctx.liveRoute = std::make_shared<LiveRoute>();
  std::lock_guard lock(ctx.liveRoute->mutex);
  ctx.liveRoute->handler = this;
}

void SocketHandler::OnDestroy() {
  auto& ctx = context(*this);
  if (!ctx.liveRoute)
    return;
  std::lock_guard lock(ctx.liveRoute->mutex);
  // A newer handler may already have entered itself in its Awake, and clearing the route then
  // would cut it off from the channel.
  if (ctx.liveRoute->handler == this)
    ctx.liveRoute->handler = nullptr;
}

void SocketHandler::Update() {
  // The pointer stays empty until initialize_socket has found or made a channel.
  if (socket)
    socket->update();
}

std::string SocketHandler::connectionUrl(const std::string& token) const {
  auto& ctx = context(*this);
  auto& store = *ctx.store;
  SysInfo info(ctx.device->deviceName(), ctx.device->deviceModel(), ctx.device->operatingSystem(),
               ctx.device->appVersion());
  // Every value is encoded, so a name holding '&' or '#' cannot change the query.
  auto part = [](const char* key, const std::string& value) {
    // For example, the key "name" with the value "A&B" gives "&name=A%26B".
    return std::string("&") + key + "=" + engine::percentEncode(value);
  };
  return "wss://" + ctx.settings.live_host + std::string(Constants::kSocketPath) +
         part("accesstoken", token) + part("gameCacheId", Prefs::read(store, Prefs::kGameCacheId)) +
         part("sysinfo", info.toJsonText()) +
         part("userId", Prefs::read(store, Prefs::kUseremail)) +
         part("name", Prefs::read(store, Prefs::kName)) +
         part("buildVersion", std::to_string(ctx.settings.client_version)) +
         part("game_name", ctx.device->packageIdentifier());
}

void SocketHandler::connect(const std::string& url) {
  auto& ctx = context(*this);
  engine::LiveChannelOptions options;
  options.ca_file = ctx.settings.ca_file;
  options.allow_plain = ctx.settings.allow_plain_http;
  // Names only the host, as the full URL carries the access token.
  ctx.log->info("live channel connecting to " + ctx.settings.live_host);
  // initialize_socket compares against this to tell whether the session's URL has changed.
  ctx.liveChannelUrl = url;
  if (!socket->connect(url, options))
    ctx.log->error("live channel: the connection URL was refused");
}

// Reuses the client's channel if there is one and connects again only when the URL differs;
// otherwise it makes a channel, subscribes and connects. The URL holds more than the token, so a
// changed name or cache id also leads to a new connection.
void SocketHandler::initialize_socket(const std::string& token) {
  auto& ctx = context(*this);
  // Handed to the log before anything that contains the token is built or used.
  ctx.log->addSecret(token);
  auto url = connectionUrl(token);
  ctx.constants.socket_url = url;

  if (ctx.liveChannelsCreated > 0 && ctx.liveChannel) {
    // The context owns the channel and this is only a borrowed pointer, so the connection outlives
    // the handler.
    socket = ctx.liveChannel.get();
    // A new session's token: the channel connects again with it, for the server refuses the old
    // one (a stored token it no longer knows would keep the lobby empty for good).
    if (url != ctx.liveChannelUrl) {
      connect(url);
    } else {
      // The connection stays as it is, so the player's figures are asked for over it.
      Json data = Json::object();
      data["idUser"] = Prefs::read(*ctx.store, Prefs::kUseremail);
      sendMessage("numberofbingos", data);
    }
  } else if (ctx.makeLiveChannel) {
    ctx.liveChannel = ctx.makeLiveChannel();
    ++ctx.liveChannelsCreated;
    socket = ctx.liveChannel.get();
    // Done before connecting, so that even the first open notice finds its callback in place.
    subscribe(*socket);
    connect(url);
  } else {
    ctx.log->error("live channel: this client has no transport");
  }
  InvokeRepeating("isSocketObjectAvailable", 30, 15);
}

void SocketHandler::subscribe(engine::LiveChannel& channel) {
  // The callbacks below capture this shared pointer and not the handler, so they stay valid after
  // the handler that subscribed is gone.
  auto route = context(*this).liveRoute;
  // Notices arrive on the network thread; they reach whichever handler is alive then.
  auto notice = [route](void (SocketHandler::*method)(const std::string&)) {
    return [route, method](const std::string& text) {
      // Held during the whole call, so OnDestroy waits for a running notice and the handler cannot
      // disappear beneath it. The notice methods must therefore not lock this mutex themselves,
      // and they leave scene work to the main thread.
      std::lock_guard lock(route->mutex);
      if (route->handler)
        (route->handler->*method)(text);
    };
  };
  for (auto& row : eventTable()) {
    if (row.event == "open")
      channel.onOpen(notice(&SocketHandler::TestOpen));
    else if (row.event == "error")
      channel.onError(notice(&SocketHandler::TestError));
    else if (row.event == "close")
      channel.onClose(notice(&SocketHandler::TestClose));
    else
      channel.on(row.event, [route, event = row.event](const JsonView& payload) {
        // Here the lock covers only the reading of the pointer. An event handler may run scene
        // code, and if that led to Awake or OnDestroy of a SocketHandler on this thread, a mutex
        // still held would deadlock.
        SocketHandler* handler;
        {
          std::lock_guard lock(route->mutex);
          handler = route->handler;
        }
        if (handler)
          handler->dispatch(event, payload);
      });
  }
}

// A second registration for the same event replaces the first. The events that route compares by
// name before its lookup never reach a handler set here.
void SocketHandler::setEventHandler(std::string_view event, EventHandler handler) {
  handlers_[std::string(event)] = std::move(handler);
}

void SocketHandler::dispatch(std::string_view event, const JsonView& payload) {
  // A payload that cannot be read abandons its own handling only; the state built from earlier
  // payloads stays, and the next event is handled as usual.
  try {
    route(event, payload);
  } catch (const std::exception& e) {
    context(*this).log->error("live event \"" + std::string(event) + "\" abandoned: " + e.what());
  }
}

void SocketHandler::route(std::string_view event, const JsonView& payload) {
  if (event == "message")
    return messageReceiver(payload);
  if (event == "joinreply")
    return JoinReply(payload);
  if (event == "Leavereply")
    return LeaveReply(payload);
  if (event == "gamestartNotification")
    return PurchaseClose(payload);
  auto it = handlers_.find(event);
  if (it != handlers_.end()) {
    // Without the copy, a handler that registers a new one for its own event would destroy the
    // function object it is running in.
    auto handler = it->second;  // a handler may replace itself
    handler(payload);
    return;
  }
  context(*this).log->debug("live event \"" + std::string(event) + "\" not handled yet");
}

// Before a channel is set the message is dropped silently; nothing is queued for later.
void SocketHandler::sendMessage(std::string_view eventname, const Json& data) {
  if (socket)
    socket->emit(eventname, data);
}

void SocketHandler::sendMessage(std::string_view eventname) {
  if (socket)
    socket->emit(eventname);
}

// Looks up how many tickets were bought for the game under its ticketKey. Schedule id "7", date
// "d" and time "t" give the key "7#d#t", so whatever stores the purchases has to build its keys
// the same way.
Json SocketHandler::joinPayload(const BingoGame& game) const {
  Json purchased = jsonread::parse(Prefs::read(*context(*this).store, Prefs::kPurchasedData));
  return joinPayload(game.schedule_id, game.date_string,
                     jsonread::int32(purchased, ticketKey(game)));
}

Json SocketHandler::joinPayload(const std::string& scheduleId, const std::string& gameDate,
                                std::int32_t ticketCount) const {
  auto& store = *context(*this).store;
  auto proPic = Prefs::read(store, Prefs::kProPicUrl);
  Json join = Json::object();
  join["schid"] = scheduleId;
  join["gamedate"] = gameDate;
  join["username"] = Prefs::read(store, Prefs::kUsername);
  join["name"] = Prefs::read(store, Prefs::kName);
  join["gender"] = static_cast<std::int32_t>(Prefs::read(store, Prefs::kGender));
  join["ticketcount"] = ticketCount;
  // An empty picture URL is replaced by this fixed text, so the field never goes out empty.
  join["proPic"] = proPic.empty() ? std::string("GUEST_PRO_PIC_URL") : proPic;
  return join;
}

// Sends a ticket count of 0 whatever has been bought, unlike joinGames, which looks the count up.
void SocketHandler::askForGame(const std::string& scheduleId, const std::string& gameDate) {
  sendMessage("join", joinPayload(scheduleId, gameDate, 0));
}

void SocketHandler::joinGames(const std::vector<BingoGame>& gameList) {
  auto& log = *context(*this).log;
  for (auto& game : gameList) {
    if (!game.getStatus())
      continue;
    sendMessage("join", joinPayload(game));
    log.debug("----------------------SOCET joinGames-----------------ID : -----" +
              game.schedule_id + "----------------DATE : -----" + game.date_string);
  }
}

engine::Task<> SocketHandler::emitCoroutine() {
  co_await engine::WaitForSeconds{0.1};
  sendMessage("cachegames");
}

void SocketHandler::isSocketObjectAvailable() {
  context(*this).log->debug(socket ? "-------------------------- Socket is actvirt"
                                   : "==================== Socket is deactive");
}

// Called on the network thread with the route locked, so it only writes logs and flags itself and
// posts everything that touches the scene. The posted tasks may run after this handler is
// destroyed, which is why each checks the lifetime handle first.
void SocketHandler::TestOpen(const std::string& text) {
  GameLogCs.WriteLog(std::string(kOpenBanner) + "\n" + text);
  context(*this).log->info("live channel open");
  auto alive = lifetime();
  world().mainThread().post([this, alive] {
    if (!alive.expired())
      linkBack();
  });
  // The exchange reads and sets the flag in one step, so only the first opening loads the cached
  // schedule. An error clears the flag and the next opening loads again, whereas a plain close
  // leaves it set.
  bool wasLoaded = dataLoaded.exchange(true);
  if (wasLoaded)
    return;
  world().mainThread().post([this, alive] {
    if (alive.expired())
      return;
    schedule->initializeGamesCache();
  });
}

void SocketHandler::TestError(const std::string& text) {
  // Makes the next opening load the cached schedule again.
  dataLoaded.store(false);
  GameLogCs.WriteLog(std::string(kErrorBanner) + "\n" + text);
  context(*this).log->info("live channel error: " + text);
  auto alive = lifetime();
  world().mainThread().post([this, alive] {
    if (!alive.expired())
      linkLost();
  });
}

void SocketHandler::TestClose(const std::string& text) {
  GameLogCs.WriteLog(std::string(kCloseBanner) + "\n" + text);
  context(*this).log->info("live channel closed");
  auto alive = lifetime();
  world().mainThread().post([this, alive] {
    if (!alive.expired())
      linkLost();
  });
}

// Starts the grace period unless one is already running or the notice is showing. An error
// followed at once by a close gets here twice, but the second call finds the timer pending, so the
// time still counts from the first.
void SocketHandler::linkLost() {
  // A short blip needs no notice; a channel still connecting at start is not lost.
  if (everOpen_ && !IsInvoking(kShowReconnecting) && !reconnectingNotice->activeSelf())
    Invoke(kShowReconnecting, kReconnectingGraceSeconds);
}

// Cancelling covers a break shorter than the grace period, whose notice never appears; hiding
// covers a longer one. Setting everOpen_ is what lets later breaks raise the notice at all.
void SocketHandler::linkBack() {
  everOpen_ = true;
  CancelInvoke(kShowReconnecting);
  reconnectingNotice->SetActive(false);
}

void SocketHandler::JoinReply(const JsonView& payload) {
  auto& ctx = context(*this);
  // The player is known as the winner by this id: a reply without one leaves it as it was.
  if (payload.is_object() && payload["socketid"].is_string() &&
      !payload["socketid"].get<std::string>().empty())
    ctx.socket_id = payload["socketid"].get<std::string>();
  [[maybe_unused]] auto online = jsonread::text(payload, "online");
  GameLogCs.WriteLog("----------------------SOCET JOINREPLAY----------------------");
}

void SocketHandler::LeaveReply(const JsonView&) {
  GameLogCs.WriteLog("----------------------SOCET LEAVEREPLAY----------------------");
}

void SocketHandler::messageReceiver(const JsonView&) {}

// Ignores the payload, so the text is the same whichever game the event concerns.
void SocketHandler::PurchaseClose(const JsonView&) {
  toaster->showInGameToaster("Ticket purchase about to close ");
}

void SocketHandler::OnApplicationPause(bool paused) {
  if (paused) {
    schedule->saveGamesCache();
    return;
  }
  // The first resume only uses up this flag. From the second one on, the timers and both lists are
  // brought up to date, as they may have gone stale while the app was away.
  if (firstTime) {
    firstTime = false;
    return;
  }
  schedule->startNextGameNormal();
  schedule->startNextGameRealprize();
  schedule->refreshGamesImproved(0);
  schedule->refreshGamesImproved(1);
}

void SocketHandler::OnApplicationFocus(bool focused) {
  context(*this).log->debug(focused ? "application focused" : "application lost focus");
}

// Saves here as well, so the schedule is kept even if no pause came before the quit.
void SocketHandler::OnApplicationQuit() {
  schedule->saveGamesCache();
}

}  // namespace lottamo

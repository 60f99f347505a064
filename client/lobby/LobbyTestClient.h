#pragma once
// A headless client for the lobby's tests: a world with a context on a manual clock, an in-memory
// settings store and a scripted live channel, the "socket" object with the SocketHandler and the
// GameSchedule, a scripted HTTP transport, and a lobby screen that records what it is asked to
// show. Time moves only by advance(), which moves the device clock and the frame clock together.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "client/lobby/GameListSink.h"
#include "client/lobby/GameSchedule.h"
#include "client/net/SocketHandler.h"
#include "client/session/ClientContext.h"
#include "engine/net/http/ScriptedHttp.h"
#include "engine/net/live/ScriptedLiveChannel.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/MemorySettingsStore.h"

namespace lottamo::lobbytest {

using namespace std::chrono;

// 2024-05-01 10:00:00 UTC.
inline const engine::DeviceClock::TimePoint kStart{sys_days{2024y / 5 / 1} + hours{10}};

struct RecordingLobby : GameListSink {
  struct Shown {
    std::string row;
    std::vector<std::string> ids;  // schedule ids in tile order
    std::vector<int> players;
  };
  std::vector<Shown> shown;
  std::vector<std::string> counts;  // "id date count"
  int placeholdersClosed = 0;

  void updateGameListUi(const std::vector<BingoGame>& list, std::string_view row) override {
    Shown s{std::string(row), {}, {}};
    for (auto& game : list) {
      s.ids.push_back(game.schedule_id);
      s.players.push_back(game.no_of_players);
    }
    shown.push_back(std::move(s));
  }
  void setPlayerCountDictionary(const std::string& id, const std::string& date,
                                const std::string& count) override {
    counts.push_back(id + " " + date + " " + count);
  }
  void closeAnimationPlaceholder() override { ++placeholdersClosed; }

  // The last list shown on a row, or nothing.
  std::vector<std::string> last(std::string_view row) const {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (it->row == row)
        return it->ids;
    return {};
  }
  std::size_t updatesOf(std::string_view row) const {
    return std::count_if(shown.begin(), shown.end(), [&](auto& s) { return s.row == row; });
  }
};

class LobbyTestClient {
 public:
  LobbyTestClient() {
    ctx->store = store;
    ctx->clock = clock;
    engine::LogOptions quiet;
    quiet.toStderr = false;
    ctx->log = std::make_shared<engine::Log>(quiet);
    ctx->device = std::make_shared<engine::DeviceInfo>("box", "Linux PC", "Linux 6.1", "1.0");
    ctx->settings.image_base_url = "https://img.test/images/";
    ctx->http = http;
    ctx->makeLiveChannel = [this] {
      auto made = std::make_unique<engine::ScriptedLiveChannel>();
      channel = made.get();
      return made;
    };
    world.services().set(ctx);
    auto& object = world.createObject("socket");
    socket = &object.addComponent<SocketHandler>();
    schedule = &object.addComponent<GameSchedule>();
    schedule->lobby = &lobby;
    schedule->setPlayerCountFromSocket = [this](const std::string& key, const std::string& n) {
      purchaseCounts.push_back(key + "=" + n);
    };
  }

  // Signs in and opens the live channel, which loads the stored schedule.
  void connect() {
    socket->initialize_socket("t0k");
    channel->fireOpen();
    advance(0);
  }

  void advance(double seconds) {
    clock->advance(duration_cast<system_clock::duration>(duration<double>(seconds)));
    world.tick(seconds);
  }

  void deliver(std::string_view event, Json payload) {
    channel->deliver(event, std::move(payload));
    advance(0);
  }

  std::size_t emittedCount(std::string_view name) const {
    return std::count_if(channel->emitted().begin(), channel->emitted().end(),
                         [&](auto& e) { return e.name == name; });
  }

  engine::World world;
  std::shared_ptr<ClientContext> ctx = std::make_shared<ClientContext>();
  std::shared_ptr<engine::MemorySettingsStore> store =
      std::make_shared<engine::MemorySettingsStore>();
  std::shared_ptr<engine::ManualDeviceClock> clock =
      std::make_shared<engine::ManualDeviceClock>(kStart);
  std::shared_ptr<engine::ScriptedHttp> http =
      std::make_shared<engine::ScriptedHttp>(world.mainThread());
  engine::ScriptedLiveChannel* channel = nullptr;
  SocketHandler* socket = nullptr;
  GameSchedule* schedule = nullptr;
  RecordingLobby lobby;
  std::vector<std::string> purchaseCounts;
};

// A game object of a schedule payload starting `seconds` after kStart (UTC).
inline Json gameJson(const std::string& id, double seconds, int players = 0) {
  const auto at =
      floor<std::chrono::seconds>(kStart) + std::chrono::seconds(static_cast<long long>(seconds));
  const auto day = floor<days>(at);
  const hh_mm_ss time{at - day};
  const year_month_day date{day};
  char dateText[16];
  char timeText[16];
  std::snprintf(dateText, sizeof dateText, "%04d-%02u-%02u", int(date.year()),
                unsigned(date.month()), unsigned(date.day()));
  std::snprintf(timeText, sizeof timeText, "%02d:%02d:%02d", int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  return Json{{"scheduleid", id}, {"gamedateutc", dateText}, {"gametime", timeText},
              {"pattern", "0"},   {"players", players},      {"ticketprice", 10}};
}

inline Json completeGames(Json classic, Json real, const std::string& cacheId = "c1") {
  return Json{{"gameList", Json::array({std::move(classic), std::move(real)})},
              {"gameCacheId", cacheId}};
}

// The schedule ids of a JSON array text.
inline std::vector<std::string> idsOf(const std::string& text) {
  std::vector<std::string> ids;
  for (auto& game : Json::parse(text))
    ids.push_back(game["scheduleid"].get<std::string>());
  return ids;
}

}  // namespace lottamo::lobbytest

// Two autoplaying lottamo processes play games in a row while a loopback proxy cuts their live
// channel at random calls: a reset, a FIN, or a black hole that the heartbeat has to find. Every
// game must still end on each client's screen with every call the server made seen there, and no
// game may have more than one accepted claim.
//
// LOTTAMO_FAULT_GAMES (default 2) games per client, one cut per client and game; the seed of the
// random cuts is printed, and LOTTAMO_FAULT_SEED replays one.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "tests/integration/FaultProxy.h"
#include "tests/integration/LocalServer.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

int envInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// A client's event lines from `from` on, parsed.
std::vector<json> eventsOf(const testsupport::PeerProcess& client, std::size_t& from) {
  std::vector<json> events;
  auto lines = client.lines();
  lines.insert(lines.begin(), client.firstLine());
  for (; from < lines.size(); ++from) {
    auto event = json::parse(lines[from], nullptr, false);
    if (event.is_object())
      events.push_back(std::move(event));
  }
  return events;
}

// What the test saw of one client's games, by game id.
struct Seen {
  std::map<std::string, int> lastCall;  // highest call count shown
  std::set<std::string> ended;          // games that ended on screen
  std::map<std::string, int> accepted;  // accepted claims
  std::string game;                     // the game on screen, if any
  int cutAt = 0;                        // the call count at which to cut in this game
  bool cut = false;
};

struct FaultWorld {
  FaultWorld() {
    folder = testsupport::makeTempFolder("lottamo-faults");
    const auto settings = folder / "server.json";
    std::ofstream(settings)
        << R"({"bots_per_game":0,"live_ping_interval_ms":1500,)"
        << R"("live_ping_timeout_ms":1500,"timing":{"classic_every_seconds":30,)"
        << R"("real_every_seconds":86400,"call_interval_ms":150,)"
        << R"("notice_lead_seconds":8}})";
    server = std::make_unique<testsupport::LocalServer>(
        "fast", std::vector<std::string>{"--settings", settings.string(), "--bots", "0"});
    proxy = std::make_unique<testsupport::FaultProxy>(server->port());
    // The live channel through the proxy; REST straight to the server.
    std::ifstream in(server->clientConfig());
    auto config = json::parse(in);
    config["live_host"] = "127.0.0.1:" + std::to_string(proxy->port());
    clientConfig = folder / "client.json";
    std::ofstream(clientConfig) << config.dump();
  }
  // A failed run keeps the clients' folders (their logs tell what the page saw).
  ~FaultWorld() {
    if (::testing::Test::HasFailure())
      std::cout << "kept " << folder << "\n";
    else
      std::filesystem::remove_all(folder);
  }

  std::unique_ptr<testsupport::PeerProcess> client(const std::string& name, int games) {
    return std::make_unique<testsupport::PeerProcess>(
        std::vector<std::string>{LOTTAMO_BINARY, "--headless", "--config", clientConfig.string(),
                                 "--data-dir", (folder / name).string(), "--autoplay", "--events",
                                 "--games", std::to_string(games)},
        60s);
  }

  // Adds the calls the server made in each recently finished game, by the client's game id; the
  // server tells only its latest games, so a long run asks as it goes.
  void addFinishedCalls(std::map<std::string, int>& calls) const {
    auto answer =
        json::parse(testsupport::getControl(server->controlUrl() + "state"), nullptr, false);
    if (!answer.is_object())
      return;
    for (const auto& game : answer["finished"])
      calls[std::to_string(game.value("scheduleid", 0)) + game.value("gamedate", "")] =
          game.value("calls", 0);
  }

  std::filesystem::path folder;
  std::filesystem::path clientConfig;
  std::unique_ptr<testsupport::LocalServer> server;
  std::unique_ptr<testsupport::FaultProxy> proxy;
};

TEST(ConnectionFaults, EveryGameEndsOnScreenWithEveryCallSeenAndOneClaimAtMost) {
  const int games = envInt("LOTTAMO_FAULT_GAMES", 2);
  const unsigned seed = static_cast<unsigned>(envInt("LOTTAMO_FAULT_SEED", std::random_device{}()));
  std::cout << "fault seed " << seed << " (LOTTAMO_FAULT_SEED replays it)\n";
  std::mt19937 random(seed);
  const char* modes[] = {"rst", "fin", "blackhole"};

  FaultWorld world;
  std::vector<std::unique_ptr<testsupport::PeerProcess>> clients;
  clients.push_back(world.client("first", games));
  clients.push_back(world.client("second", games));
  std::vector<Seen> seen(clients.size());
  std::vector<std::size_t> read(clients.size(), 0);
  int cuts = 0;

  std::map<std::string, int> serverCalls;
  auto lastAsked = std::chrono::steady_clock::now();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90 * games + 120);
  for (;;) {
    if (std::chrono::steady_clock::now() - lastAsked > 10s) {
      world.addFinishedCalls(serverCalls);
      lastAsked = std::chrono::steady_clock::now();
    }
    bool running = false;
    for (std::size_t i = 0; i < clients.size(); ++i) {
      for (const auto& event : eventsOf(*clients[i], read[i])) {
        const auto name = event.value("event", "");
        auto& s = seen[i];
        if (name == "game_entered") {
          s.game = event.value("game", "");
          s.cutAt = std::uniform_int_distribution<int>(2, 30)(random);
          s.cut = false;
        } else if (name == "call" && !s.game.empty()) {
          const int count = event.value("count", 0);
          s.lastCall[s.game] = std::max(s.lastCall[s.game], count);
          if (!s.cut && count >= s.cutAt) {
            s.cut = true;
            const char* mode = modes[std::uniform_int_distribution<int>(0, 2)(random)];
            std::cout << "cut " << mode << " at call " << count << " of " << s.game << "\n";
            world.proxy->cut(mode);
            ++cuts;
          }
        } else if (name == "claim_answer" && event.value("answer", "") == "accepted") {
          ++s.accepted[s.game];
        } else if (name == "game_over") {
          s.ended.insert(event.value("game", ""));
          s.game.clear();
        }
      }
      running = running || !clients[i]->waitForExit(0ms);
    }
    if (!running || std::chrono::steady_clock::now() > deadline)
      break;
    std::this_thread::sleep_for(50ms);
  }
  for (auto& client : clients)
    EXPECT_EQ(client->exitCode(10s), 0);
  std::cout << cuts << " cuts in " << games << " games a client\n";

  world.addFinishedCalls(serverCalls);
  std::map<std::string, int> acceptedPerGame;
  for (std::size_t i = 0; i < clients.size(); ++i) {
    SCOPED_TRACE("client " + std::to_string(i));
    EXPECT_EQ(static_cast<int>(seen[i].ended.size()), games) << "every game ends on screen";
    for (const auto& [game, last] : seen[i].lastCall) {
      SCOPED_TRACE(game);
      EXPECT_TRUE(seen[i].ended.count(game)) << "ended on screen";
      ASSERT_TRUE(serverCalls.count(game)) << "the server finished it";
      EXPECT_EQ(last, serverCalls.at(game)) << "every call seen";
    }
    for (const auto& [game, count] : seen[i].accepted)
      acceptedPerGame[game] += count;
  }
  for (const auto& [game, count] : acceptedPerGame)
    EXPECT_LE(count, 1) << game;
}

}  // namespace

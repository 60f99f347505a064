// Several clients in one lottamo process (--clients) against the local server with no bots: each
// signs in as its own guest in its own data folder, they all play the one game there is, every
// one of them sees every call, and exactly one wins. They share the process's network threads.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

#include "tests/integration/LocalServer.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

int threadsOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0)
      return std::stoi(line.substr(8));
  return -1;
}

TEST(Crowd, ClientsInOneProcessEachPlayTheGameAndSeeEveryCall) {
  constexpr int kClients = 4;
  auto folder = testsupport::makeTempFolder("lottamo-crowd");
  auto settings = folder / "server.json";
  std::ofstream(settings) << R"({"bots_per_game":0,"timing":)"
                          << R"({"classic_every_seconds":86400,"real_every_seconds":86400}})";
  testsupport::LocalServer server("fast", {"--settings", settings.string(), "--bots", "0"});
  ASSERT_TRUE(json::parse(server.control("games", R"({"kind":0,"in_seconds":60,"bots":0,)"
                                                  R"("call_interval_ms":150})"),
                          nullptr, false)
                  .is_object());

  testsupport::PeerProcess crowd({LOTTAMO_BINARY, "--config", server.clientConfig().string(),
                                  "--data-dir", (folder / "crowd").string(), "--clients",
                                  std::to_string(kClients), "--games", "1", "--events"},
                                 60s);
  // Once all have signed in, their channels and requests run on the process's shared threads:
  // the main one, one for HTTP, one for the live channels and the few of the libraries.
  ASSERT_TRUE(crowd.waitForLine(
      [seen = std::set<std::string>()](const std::string& l) mutable {
        auto e = json::parse(l, nullptr, false);
        if (e.is_object() && e.value("event", "") == "lobby")
          seen.insert(std::to_string(e.value("client", 0)));
        return seen.size() == kClients;
      },
      90s));
  EXPECT_LE(threadsOf(crowd.pid()), 6);
  EXPECT_EQ(crowd.exitCode(180s), 0);

  std::map<int, std::vector<json>> byClient;
  auto lines = crowd.lines();
  lines.insert(lines.begin(), crowd.firstLine());
  for (auto& line : lines) {
    auto e = json::parse(line, nullptr, false);
    ASSERT_TRUE(e.is_object() && e.contains("client")) << line;
    byClient[e["client"].get<int>()].push_back(e);
  }
  ASSERT_EQ(byClient.size(), static_cast<std::size_t>(kClients));
  std::set<std::string> names, games;
  std::map<std::string, int> results;
  std::vector<int> lastCalls;
  for (auto& [client, events] : byClient) {
    int calls = 0;
    for (auto& e : events) {
      auto event = e.value("event", "");
      if (event == "signed_in")
        names.insert(e.value("name", ""));
      if (event == "game_entered")
        games.insert(e.value("game", ""));
      if (event == "call")
        calls = std::max(calls, e.value("count", 0));
      if (event == "result")
        ++results[e.value("result", "")];
    }
    lastCalls.push_back(calls);
    EXPECT_TRUE(
        std::filesystem::is_directory(folder / "crowd" / ("client-000" + std::to_string(client))));
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kClients)) << "each is its own guest";
  EXPECT_EQ(games.size(), 1u);
  EXPECT_EQ(results["win"], 1);
  EXPECT_EQ(results["loss"], kClients - 1);
  // The game ended at the same call for everyone, and everyone saw it.
  for (int calls : lastCalls) {
    EXPECT_GT(calls, 4);
    EXPECT_EQ(calls, lastCalls.front());
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

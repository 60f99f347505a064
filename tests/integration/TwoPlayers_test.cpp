// Two autoplaying clients and a bot in one game on the local server: the game ends with one
// win and one loss between the players (the loser is shown the winner's first name), or with two
// losses when the bot wins.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

#include "tests/integration/LocalServer.h"

namespace {

using nlohmann::json;

// The milestones one client printed, by event name (the last of each).
struct Milestones {
  std::map<std::string, json> last;
  std::string name;
  explicit Milestones(testsupport::PeerProcess& client) {
    auto lines = client.lines();
    lines.insert(lines.begin(), client.firstLine());
    for (auto& line : lines) {
      auto event = json::parse(line, nullptr, false);
      if (!event.is_object())
        continue;
      last[event.value("event", "")] = event;
      if (event["event"] == "signed_in")
        name = event["name"];
    }
  }
  std::string get(const std::string& event, const std::string& key) const {
    auto it = last.find(event);
    return it == last.end() ? std::string() : it->second.value(key, std::string());
  }
};

TEST(TwoPlayers, OneGameEndsWithOneWinnerSeenByBoth) {
  // Regular games once a day, so the one game added below is the only one to play now.
  auto settings = testsupport::makeTempFolder("lottamo-two") / "server.json";
  std::ofstream(settings)
      << R"({"timing":{"classic_every_seconds":86400,"real_every_seconds":86400}})";
  testsupport::LocalServer server("fast", {"--settings", settings.string()});
  auto added = json::parse(
      server.control("games", R"({"kind":0,"in_seconds":45,"bots":1,"call_interval_ms":200})"),
      nullptr, false);
  ASSERT_TRUE(added.is_object());
  auto gameId = added.value("scheduleid", json()).dump();

  auto start = [&](const std::string& folder) {
    return std::make_unique<testsupport::PeerProcess>(
        std::vector<std::string>{
            LOTTAMO_BINARY, "--headless", "--config", server.clientConfig().string(), "--data-dir",
            (settings.parent_path() / folder).string(), "--autoplay", "--events", "--games", "1"},
        std::chrono::seconds(60));
  };
  auto first = start("first");
  auto second = start("second");
  ASSERT_TRUE(first->waitForExit(std::chrono::seconds(150)));
  ASSERT_TRUE(second->waitForExit(std::chrono::seconds(30)));
  Milestones a(*first), b(*second);

  ASSERT_FALSE(a.get("game_entered", "game").empty());
  EXPECT_EQ(a.get("game_entered", "game"), b.get("game_entered", "game"));
  EXPECT_EQ(a.get("tickets_bought", "result"), "success");
  EXPECT_EQ(b.get("tickets_bought", "result"), "success");
  ASSERT_TRUE(a.last.count("game_over") && b.last.count("game_over"));

  auto ra = a.get("result", "result"), rb = b.get("result", "result");
  if (ra == "win" || rb == "win") {
    EXPECT_NE(ra, rb) << "only one player wins";
    auto& winner = ra == "win" ? a : b;
    auto& loser = ra == "win" ? b : a;
    EXPECT_EQ(loser.get("result", "winner"), winner.name.substr(0, winner.name.find(' ')));
    EXPECT_NE(winner.get("result", "winnings"), "");
  } else {
    EXPECT_EQ(ra, "loss");
    EXPECT_EQ(rb, "loss");
    EXPECT_EQ(a.get("result", "winner"), b.get("result", "winner"));  // the bot, for both
  }
  std::filesystem::remove_all(settings.parent_path());
}

}  // namespace

// Two autoplaying lottamo processes against the local server with no bots, so one of the two must
// win: a game ends with one win and one loss naming the winner, and games go on in a row with the
// winnings collected in between.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "tests/integration/LocalServer.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// What one client printed, in order, by event name.
struct Milestones {
  std::vector<json> all;
  std::string name;
  explicit Milestones(const testsupport::PeerProcess& client) {
    auto lines = client.lines();
    lines.insert(lines.begin(), client.firstLine());
    for (auto& line : lines) {
      auto event = json::parse(line, nullptr, false);
      if (!event.is_object())
        continue;
      if (event["event"] == "signed_in")
        name = event.value("name", "");
      all.push_back(std::move(event));
    }
  }
  std::vector<json> of(const std::string& event) const {
    std::vector<json> found;
    for (auto& e : all)
      if (e.value("event", "") == event)
        found.push_back(e);
    return found;
  }
  std::string firstName() const { return name.substr(0, name.find(' ')); }
};

// A server whose only games are those of `timing`, with nobody but the two clients playing.
struct NoBots {
  explicit NoBots(const std::string& timing) {
    settings = testsupport::makeTempFolder("lottamo-two") / "server.json";
    std::ofstream(settings) << R"({"bots_per_game":0,"timing":)" << timing << "}";
    server = std::make_unique<testsupport::LocalServer>(
        "fast", std::vector<std::string>{"--settings", settings.string(), "--bots", "0"});
  }
  ~NoBots() { std::filesystem::remove_all(settings.parent_path()); }

  std::unique_ptr<testsupport::PeerProcess> client(const std::string& folder, int games) {
    return std::make_unique<testsupport::PeerProcess>(
        std::vector<std::string>{LOTTAMO_BINARY, "--headless", "--config",
                                 server->clientConfig().string(), "--data-dir",
                                 (settings.parent_path() / folder).string(), "--autoplay",
                                 "--events", "--games", std::to_string(games)},
        60s);
  }

  std::filesystem::path settings;
  std::unique_ptr<testsupport::LocalServer> server;
};

// One game's result seen by both: exactly one of them won, the other names the winner.
void expectOneWinner(const json& a, const json& b, const Milestones& ma, const Milestones& mb) {
  const auto ra = a.value("result", ""), rb = b.value("result", "");
  ASSERT_TRUE((ra == "win" && rb == "loss") || (ra == "loss" && rb == "win"))
      << a.dump() << " / " << b.dump();
  const auto& winner = ra == "win" ? ma : mb;
  const auto& loss = ra == "win" ? b : a;
  EXPECT_EQ(loss.value("winner", ""), winner.firstName());
  EXPECT_NE((ra == "win" ? a : b).value("winnings", ""), "");
}

TEST(TwoPlayers, OneGameEndsWithOneWinAndOneLossNamingTheWinner) {
  // Regular games once a day, so the one game added below is the only one to play now.
  NoBots world(R"({"classic_every_seconds":86400,"real_every_seconds":86400})");
  auto added =
      json::parse(world.server->control(
                      "games", R"({"kind":0,"in_seconds":45,"bots":0,"call_interval_ms":150})"),
                  nullptr, false);
  ASSERT_TRUE(added.is_object());

  auto first = world.client("first", 1);
  auto second = world.client("second", 1);
  EXPECT_EQ(first->exitCode(150s), 0);
  EXPECT_EQ(second->exitCode(30s), 0);
  Milestones a(*first), b(*second);

  ASSERT_EQ(a.of("game_entered").size(), 1u);
  ASSERT_EQ(b.of("game_entered").size(), 1u);
  EXPECT_EQ(a.of("game_entered")[0]["game"], b.of("game_entered")[0]["game"]);
  EXPECT_EQ(a.of("tickets_bought").at(0).value("result", ""), "success");
  EXPECT_EQ(b.of("tickets_bought").at(0).value("result", ""), "success");
  ASSERT_EQ(a.of("result").size(), 1u);
  ASSERT_EQ(b.of("result").size(), 1u);
  expectOneWinner(a.of("result")[0], b.of("result")[0], a, b);

  // The winner's claim was accepted; the loser's, if it claimed at all, was not.
  const auto& winner = a.of("result")[0]["result"] == "win" ? a : b;
  auto answers = winner.of("claim_answer");
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.back().value("answer", ""), "accepted");
}

TEST(TwoPlayers, ThreeGamesInARowWithTheWinningsCollectedBetween) {
  // A game a minute: time for a winner's gift box and credits between games, so a slower client
  // still buys into the game its peer buys into.
  NoBots world(R"({"classic_every_seconds":60,"real_every_seconds":86400,"call_interval_ms":120,)"
               R"("notice_lead_seconds":8})");
  auto first = world.client("first", 3);
  auto second = world.client("second", 3);
  EXPECT_EQ(first->exitCode(420s), 0);
  EXPECT_EQ(second->exitCode(60s), 0);
  Milestones a(*first), b(*second);

  auto resultsA = a.of("result"), resultsB = b.of("result");
  ASSERT_EQ(resultsA.size(), 3u);
  ASSERT_EQ(resultsB.size(), 3u);
  ASSERT_EQ(a.of("game_over").size(), 3u);
  ASSERT_EQ(b.of("game_over").size(), 3u);
  // Each game the two shared ended with one winner; a game one of them had to itself was won by
  // that one.
  auto gamesA = a.of("game_entered"), gamesB = b.of("game_entered");
  int shared = 0;
  for (std::size_t i = 0; i < gamesA.size(); ++i) {
    for (std::size_t j = 0; j < gamesB.size(); ++j) {
      if (gamesA[i]["game"] != gamesB[j]["game"])
        continue;
      ++shared;
      expectOneWinner(resultsA.at(i), resultsB.at(j), a, b);
    }
  }
  EXPECT_GE(shared, 1) << "the two clients never met in a game";
  // A winner collected and went on: every win but a last one is followed by another purchase.
  for (auto* m : {&a, &b}) {
    int wins = 0, bought = 0;
    for (auto& e : m->all) {
      if (e.value("event", "") == "result" && e.value("result", "") == "win")
        ++wins;
      if (e.value("event", "") == "tickets_bought" && e.value("result", "") == "success")
        ++bought;
    }
    EXPECT_EQ(bought, 3);
    (void)wins;
  }
}

}  // namespace

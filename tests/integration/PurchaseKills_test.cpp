// An autoplaying lottamo process is killed (SIGKILL) at a random moment of a ticket purchase, over
// and over, and started again on the same data folder. The server holds each purchase's answer
// back for a while after selling, as a reply lost with the process would be, so most kills land
// between the sale and the answer. At the end the client's store must hold exactly the tickets
// the server sold to the player, with their counts and nothing left unsettled, and the coins the
// client shows must be the server's, which are the start coins and the wins less every ticket
// sold.
//
// LOTTAMO_KILL_ROUNDS (default 4) kills; the seed of the random moments is printed, and
// LOTTAMO_KILL_SEED replays one.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "engine/platform/SqliteSettingsStore.h"
#include "tests/integration/LocalServer.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr int kGuestCoins = 500;
constexpr int kTicketPrice = 10;
constexpr int kHoldMs = 2000;

int envInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

json parsed(const std::string& text) {
  auto value = json::parse(text, nullptr, false);
  return value.is_discarded() ? json() : value;
}

struct KillWorld {
  KillWorld() {
    folder = testsupport::makeTempFolder("lottamo-kills");
    const auto settings = folder / "server.json";
    std::ofstream(settings) << json{
        {"bots_per_game", 0},
        {"guest_coins", kGuestCoins},
        {"classic", {{"ticketprice", kTicketPrice}}},
        {"timing",
         {{"classic_every_seconds", 30},
          {"real_every_seconds", 86400},
          {"notice_lead_seconds",
           8}}}}.dump();
    server = std::make_unique<testsupport::LocalServer>(
        "fast", std::vector<std::string>{"--settings", settings.string(), "--bots", "0"});
    // Every purchase is sold at once and answered two seconds later.
    testsupport::postControl(
        server->controlUrl() + "hostile/rest",
        json{{"endpoint", "purchaseTicketWithGiftBox"}, {"hold_ms", kHoldMs}}.dump());
  }
  ~KillWorld() { std::filesystem::remove_all(folder); }

  std::unique_ptr<testsupport::PeerProcess> client(std::vector<std::string> extra) {
    std::vector<std::string> command{
        LOTTAMO_BINARY, "--headless",      "--config", server->clientConfig().string(),
        "--data-dir",   player().string(), "--events"};
    command.insert(command.end(), extra.begin(), extra.end());
    return std::make_unique<testsupport::PeerProcess>(command, 60s);
  }
  std::filesystem::path player() const { return folder / "player"; }

  int purchasesSeen() const {
    const auto counts = parsed(testsupport::getControl(server->controlUrl() + "hostile/counts"));
    return counts.is_object() ? counts["rest"].value("purchaseTicketWithGiftBox", 0) : 0;
  }

  std::filesystem::path folder;
  std::unique_ptr<testsupport::LocalServer> server;
};

// The client keeps a game's tickets this long after its start; a longer run than that checks
// only the recent games' tickets, and the coins for all.
constexpr auto kKept = 12min;

// How long ago the game of a key ("id#YYYY-MM-DD#HH:MM:SS", UTC) started.
std::chrono::seconds ageOf(const std::string& key, std::chrono::system_clock::time_point now) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  const auto at = key.find('#');
  if (at == std::string::npos ||
      std::sscanf(key.c_str() + at + 1, "%d-%d-%d#%d:%d:%d", &y, &mo, &d, &h, &mi, &sec) != 6)
    return std::chrono::seconds::max();
  using namespace std::chrono;
  const auto start = sys_days{year{y} / month{unsigned(mo)} / day{unsigned(d)}} + hours{h} +
                     minutes{mi} + seconds{sec};
  return duration_cast<seconds>(now - start);
}

// The coins of the client's "signed_in" event, or -1.
int coinsSignedIn(const testsupport::PeerProcess& client) {
  auto lines = client.lines();
  lines.insert(lines.begin(), client.firstLine());
  for (const auto& line : lines) {
    const auto event = parsed(line);
    if (event.is_object() && event.value("event", "") == "signed_in")
      return std::atoi(event.value("coins", "-1").c_str());
  }
  return -1;
}

TEST(PurchaseKills, NoPurchaseIsLostAndTheCoinsAgreeAfterKillsAtRandomMoments) {
  const int rounds = envInt("LOTTAMO_KILL_ROUNDS", 4);
  const unsigned seed = static_cast<unsigned>(envInt("LOTTAMO_KILL_SEED", std::random_device{}()));
  std::cout << "kill seed " << seed << " (LOTTAMO_KILL_SEED replays it)\n";
  std::mt19937 random(seed);
  // Most kills fall while the answer is held back, some after it came.
  std::uniform_int_distribution<int> afterSending(0, kHoldMs + 600);

  KillWorld world;
  int beforeAnswer = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int seen = world.purchasesSeen();
    auto client = world.client({"--autoplay"});
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (world.purchasesSeen() == seen && std::chrono::steady_clock::now() < deadline &&
           !client->waitForExit(0ms))
      std::this_thread::sleep_for(20ms);
    ASSERT_GT(world.purchasesSeen(), seen) << "the client bought nothing";
    const int wait = afterSending(random);
    beforeAnswer += wait < kHoldMs;
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    ASSERT_EQ(::kill(client->pid(), SIGKILL), 0);
    EXPECT_EQ(client->exitCode(10s), 128 + SIGKILL);
    std::cout << "killed " << wait << " ms after purchase " << world.purchasesSeen() << ", "
              << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                  deadline + 90s)
                     .count()
              << " s after the start\n";
  }
  std::cout << beforeAnswer << " of " << rounds << " kills before the answer\n";

  // Started once more, the client signs in, settles what it must, and leaves.
  auto last = world.client({"--dump-after", "15"});
  ASSERT_EQ(last->exitCode(60s), 0);

  const engine::SqliteSettingsStore store(world.player() / engine::SqliteSettingsStore::kFileName);
  const auto email = store.getString("useremail");
  ASSERT_FALSE(email.empty());
  const auto held =
      parsed(testsupport::getControl(world.server->controlUrl() + "holdings?email=" + email));
  ASSERT_TRUE(held.is_object()) << held;
  const json& sold = held["tickets"];
  const auto saved = parsed(store.getString("savedTickets", "{}"));
  const auto counts = parsed(store.getString("purchasedData", "{}"));

  EXPECT_EQ(parsed(store.getString("pendingPurchases", "{}")), json::object())
      << "nothing left unsettled";
  // The client keeps exactly the tickets the server sold, for the games recent enough to keep.
  const auto now = std::chrono::system_clock::now();
  int ticketsSold = 0;
  for (const auto& [game, tickets] : sold.items()) {
    SCOPED_TRACE(game);
    ticketsSold += static_cast<int>(tickets.size());
    const auto age = ageOf(game, now);
    if (age < kKept - 1min) {
      EXPECT_EQ(saved.value(game, json()), tickets) << "the tickets sold are kept";
      EXPECT_EQ(counts.value(game, 0), static_cast<int>(tickets.size()));
    } else if (age > kKept + 1min) {
      EXPECT_FALSE(saved.contains(game)) << "a game long started is forgotten";
    }
  }
  for (const auto& [game, tickets] : saved.items())
    EXPECT_EQ(sold.value(game, json()), tickets) << game << ": kept but not sold so";
  EXPECT_GT(ticketsSold, 0);
  // A client that came back in time may have played and won a game it had bought into.
  EXPECT_EQ(held.value("coins", -1),
            kGuestCoins + held.value("won", 0) - kTicketPrice * ticketsSold)
      << "every coin taken paid for a ticket";
  EXPECT_EQ(coinsSignedIn(*last), held.value("coins", -1)) << "the client shows the server's coins";
}

}  // namespace

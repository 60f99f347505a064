// Players together against the local game server, with real clients in one process: two
// autoplaying guests share a game with no house players, so one of them must win. During the game
// one sends stickers and the other's bubble shows them in order, each seeing the other's card;
// afterwards the loser's lobby shows the winner first among the recent winners and as today's
// leader, the boards rank the winner, and a reaction sent from one winner viewer reaches a
// client looking at the same winner and not one looking at that winner on another board.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <thread>

#include "client/autoplay/Autoplayer.h"
#include "client/chat/GameChatProps.h"
#include "client/chat/InGameChat.h"
#include "client/game/NumberOfBingos.h"
#include "engine/ui/Tap.h"
#include "engine/ui/Text.h"
#include "tests/integration/LocalServer.h"
#include "tests/integration/TestClient.h"

namespace lottamo {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using testsupport::TestClient;

constexpr const char* kGamePage = "MainCanvas/GamePage";
constexpr const char* kLobbySocial = "MainCanvas/GameLobby/Social/";

// Several clients whose frames run in turn, in real time, until a condition holds.
struct Room {
  std::vector<TestClient*> clients;
  std::function<void()> eachFrame;

  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                const char* what) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + timeout;
    auto last = clock::now();
    while (!done()) {
      if (clock::now() > deadline) {
        ADD_FAILURE() << "timed out waiting for " << what;
        return false;
      }
      std::this_thread::sleep_for(16ms);
      const auto now = clock::now();
      const double dt = std::chrono::duration<double>(now - last).count();
      last = now;
      for (auto* c : clients)
        c->world().tick(dt);
      if (eachFrame)
        eachFrame();
    }
    return true;
  }
  void runFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    runUntil([&] { return std::chrono::steady_clock::now() >= end; }, span + 5s, "a pause");
  }
};

// An autoplaying guest and the milestones it reported.
struct Player {
  TestClient client;
  std::vector<json> events;

  explicit Player(const lottamo::BuildSettings& settings) : client(settings) {
    client.launch();
    client.world()
        .createObject("Autoplayer", &client.world().persistentRoot())
        .addComponent<Autoplayer>(true, PlayEvents([this](const std::string& line) {
                                    events.push_back(json::parse(line));
                                  }),
                                  std::nullopt);
  }
  const json* last(const std::string& event) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if ((*it)["event"] == event)
        return &*it;
    return nullptr;
  }
  std::string name() const {
    auto* signedIn = last("signed_in");
    return signedIn ? signedIn->value("name", "") : "";
  }
};

std::string textOf(TestClient& c, const std::string& path) {
  return c.textOf(path);
}

// First names on the cards of the game page's strip of players.
std::set<std::string> cardNames(TestClient& c) {
  std::set<std::string> names;
  auto* content = c.object(std::string(kGamePage) + "/OnlinePlayers/Content");
  if (!content)
    return names;
  for (auto& card : content->children())
    if (card->activeInHierarchy())
      if (auto* name = card->findChild("Name"))
        if (auto* t = name->getComponent<engine::Text>(); t && !t->plain().empty())
          names.insert(t->plain());
  return names;
}

// Names on the reaction slots shown beside a viewer.
std::vector<std::string> reactionNames(TestClient& c, const std::string& viewer) {
  std::vector<std::string> names;
  for (const char* side : {"ReactionsLeft", "ReactionsRight"}) {
    auto* field = c.object("MainCanvas/" + viewer + "/" + side);
    if (!field)
      continue;
    for (auto& slot : field->children()) {
      auto* name = slot->activeInHierarchy() ? slot->findChild("Name") : nullptr;
      if (auto* t = name ? name->getComponent<engine::Text>() : nullptr)
        names.push_back(t->plain());
    }
  }
  return names;
}

bool contains(const std::vector<std::string>& all, const std::string& one) {
  return std::find(all.begin(), all.end(), one) != all.end();
}

bool tap(TestClient& c, const std::string& path) {
  return engine::tapByName(c.world(), path);
}

// A guest in the lobby, for watching.
bool watcherInLobby(Room& room, TestClient& c) {
  c.launch();
  if (!room.runUntil([&] { return c.isShown("GuestButton"); }, 20s, "a watcher's sign-in choice"))
    return false;
  EXPECT_TRUE(tap(c, "GuestButton"));
  return room.runUntil(
      [&] { return textOf(c, "MainCanvas/GameLobby/AccountBar/UserName").rfind("Guest", 0) == 0; },
      20s, "a watcher's lobby");
}

TEST(Social, TwoPlayersTalkInTheirGameAndTheRoomSeesTheWinnerAndReactsToThem) {
  auto folder = testsupport::makeTempFolder("lottamo-social");
  auto settings = folder / "server.json";
  std::ofstream(settings) << R"({"bots_per_game":0,"timing":)"
                          << R"({"classic_every_seconds":86400,"real_every_seconds":86400}})";
  testsupport::LocalServer server("fast", {"--settings", settings.string(), "--bots", "0"});
  ASSERT_TRUE(json::parse(server.control("games", R"({"kind":0,"in_seconds":30,"bots":0,)"
                                                  R"("call_interval_ms":700})"),
                          nullptr, false)
                  .is_object());

  Player ann(server.clientSettings()), bob(server.clientSettings());
  Room room{{&ann.client, &bob.client}};
  ASSERT_TRUE(
      room.runUntil([&] { return ann.client.isShown(kGamePage) && bob.client.isShown(kGamePage); },
                    90s, "both players on the game page"));
  const std::string annName = ann.name(), bobName = bob.name();
  ASSERT_FALSE(annName.empty());
  ASSERT_NE(annName, bobName);

  // Each sees the other's card on the strip of players.
  ASSERT_TRUE(room.runUntil(
      [&] { return cardNames(bob.client).count(annName) && cardNames(ann.client).count(bobName); },
      15s, "each player's card on the other's page"));

  // What Bob's bubble shows, one entry per sticker it plays.
  std::vector<std::pair<std::string, int>> bubble;
  auto* bobBubble = bob.client.object(std::string(kGamePage) + "/ChatBubble");
  ASSERT_NE(bobBubble, nullptr);
  auto* bobChat = bob.client.object(kGamePage)->getComponent<InGameChat>();
  ASSERT_NE(bobChat, nullptr);
  bool wasShowing = false;
  int lastShown = 0;
  room.eachFrame = [&] {
    auto* props = bobBubble->getComponent<GameChatProps>();
    const bool showing = bobChat->showing();
    const int index = props->shown().index;
    if (showing && (!wasShowing || index != lastShown))
      bubble.emplace_back(props->senderName->plain(), index);
    wasShowing = showing;
    lastShown = showing ? index : 0;
  };
  const std::string picker = std::string(kGamePage) + "/StickerPicker/Card/Stickers/Grid/Sticker";
  for (int sticker : {3, 7, 1}) {
    ASSERT_TRUE(
        room.runUntil([&] { return ann.client.isShown(std::string(kGamePage) + "/ChatButton"); },
                      5s, "Ann's chat button"));
    ASSERT_TRUE(tap(ann.client, std::string(kGamePage) + "/ChatButton"));
    room.runFor(100ms);
    ASSERT_TRUE(tap(ann.client, picker + std::to_string(sticker)));
  }
  ASSERT_TRUE(room.runUntil([&] { return bubble.size() >= 3; }, 20s,
                            "Bob's bubble to play three stickers"));
  room.eachFrame = nullptr;
  const std::vector<std::pair<std::string, int>> expected{{annName, 3}, {annName, 7}, {annName, 1}};
  EXPECT_EQ(bubble, expected);

  // One of the two wins; the loser's lobby shows the winner first and as today's leader.
  ASSERT_TRUE(room.runUntil([&] { return ann.last("result") && bob.last("result"); }, 120s,
                            "both results"));
  const bool annWon = (*ann.last("result"))["result"] == "win";
  ASSERT_EQ((*(annWon ? bob : ann).last("result"))["result"], "loss");
  Player& winner = annWon ? ann : bob;
  Player& loser = annWon ? bob : ann;
  const std::string winnerName = winner.name();
  ASSERT_TRUE(room.runUntil(
      [&] {
        return loser.client.isShown("MainCanvas/GameLobby") &&
               textOf(loser.client, std::string(kLobbySocial) + "WinnerSlot1/Name") == winnerName &&
               textOf(loser.client, std::string(kLobbySocial) + "Leader/Name") == winnerName;
      },
      30s, "the winner first in the loser's lobby"));
  // The winner's own count of bingos came from the server.
  EXPECT_EQ(winner.client.world().findAny("MainCanvas")->getComponent<NumberOfBingos>()->bingos, 1);

  // Three watchers: Cleo reacts from the winner's viewer, Dora looks at the same winner, Eve at
  // the winner on today's board.
  TestClient cleo(server.clientSettings()), dora(server.clientSettings()),
      eve(server.clientSettings());
  room.clients = {&ann.client, &bob.client, &cleo, &dora, &eve};
  for (auto* watcher : {&cleo, &dora, &eve})
    ASSERT_TRUE(watcherInLobby(room, *watcher));
  for (auto* watcher : {&cleo, &dora}) {
    ASSERT_TRUE(room.runUntil(
        [&] {
          return textOf(*watcher, std::string(kLobbySocial) + "WinnerSlot1/Name") == winnerName;
        },
        15s, "the winner in a watcher's lobby"));
    ASSERT_TRUE(tap(*watcher, std::string(kLobbySocial) + "WinnerSlot1"));
    ASSERT_TRUE(room.runUntil(
        [&] { return textOf(*watcher, "MainCanvas/WinnerViewer/Card/Name") == winnerName; }, 10s,
        "the winner's viewer"));
  }
  ASSERT_TRUE(tap(eve, std::string(kLobbySocial) + "Leader/ToppersButton"));
  const std::string todayFirst = "MainCanvas/Toppers/Card/Pages/Strip/Today/Board/Content/Entry";
  ASSERT_TRUE(room.runUntil([&] { return textOf(eve, todayFirst + "/Name") == winnerName; }, 10s,
                            "the winner ranked first on today's board"));
  ASSERT_TRUE(tap(eve, todayFirst));
  ASSERT_TRUE(
      room.runUntil([&] { return textOf(eve, "MainCanvas/TopperViewer/Card/Name") == winnerName; },
                    10s, "the topper's viewer"));

  const std::string cleoName = textOf(cleo, "MainCanvas/GameLobby/AccountBar/UserName");
  ASSERT_TRUE(tap(cleo, "MainCanvas/WinnerViewer/Card/EmojiBar/Emoji3"));
  ASSERT_TRUE(room.runUntil([&] { return contains(reactionNames(dora, "WinnerViewer"), cleoName); },
                            10s, "Cleo's reaction beside Dora's viewer"));
  room.runFor(1s);
  EXPECT_FALSE(contains(reactionNames(eve, "TopperViewer"), cleoName));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lottamo

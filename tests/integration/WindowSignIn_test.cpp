// The sign-in as a person goes through it, in a real window on an X display (Xvfb): a guest plays
// a game, then signs in with Google or Facebook in the (scripted) browser from a real-prize game,
// links the guest's progress, chooses a gender when Google asks, plays the real-prize game alone
// and wins it on the social account.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "tests/integration/LocalServer.h"
#include "tests/integration/ScriptedBrowser.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

std::vector<json> milestones(const testsupport::PeerProcess& client) {
  auto lines = client.lines();
  lines.insert(lines.begin(), client.firstLine());
  std::vector<json> out;
  for (auto& line : lines) {
    auto event = json::parse(line, nullptr, false);
    if (event.is_object())
      out.push_back(std::move(event));
  }
  return out;
}

const json* find(const std::vector<json>& events, const std::string& name,
                 const std::string& key = "", const std::string& value = "") {
  for (const auto& e : events)
    if (e.value("event", "") == name && (key.empty() || e.value(key, "") == value))
      return &e;
  return nullptr;
}

// Who signs in where, and what the window asks on the way.
struct Provider {
  std::string name;  // "facebook" or "google"
  json person;       // what the person types at the provider's page
  std::string linking;
  bool asksGender;
  std::string firstName;
  std::string fullName;
};

void aGuestLinksAndWinsARealPrizeGameOnTheAccount(const Provider& p) {
  testsupport::PeerProcess display(
      {"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
  const std::string number = display.firstLine();
  const auto folder = testsupport::makeTempFolder("lottamo-window-signin");
  // Only the games added here are played: none of the schedule's start while the test runs.
  const auto serverSettings = folder / "server.json";
  std::ofstream(serverSettings)
      << R"({"bots_per_game":0,"timing":{"classic_every_seconds":86400,"real_every_seconds":86400}})";
  testsupport::LocalServer server(
      "fast", {"--settings", serverSettings.string(), "--bots", "0", "--identity-standins"});
  testsupport::ScriptedBrowser browser(server);
  browser.plays(p.person, "consent", p.name);
  json config;
  std::ifstream(server.clientConfig()) >> config;
  config["browser_command"] = browser.command();
  const auto configFile = folder / "client.json";
  std::ofstream(configFile) << config.dump();

  // The game is added once the client has signed in, so a slow start on a busy machine does not
  // miss it.
  auto play = [&](std::vector<std::string> extra, const std::string& game) {
    std::vector<std::string> command{"env",
                                     "DISPLAY=:" + number,
                                     "SDL_AUDIODRIVER=dummy",
                                     LOTTAMO_BINARY,
                                     "--config",
                                     configFile.string(),
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--screen",
                                     "1280x720",
                                     "--autoplay",
                                     "--events",
                                     "--games",
                                     "1"};
    command.insert(command.end(), extra.begin(), extra.end());
    auto client = std::make_unique<testsupport::PeerProcess>(command, 60s);
    const auto signedIn = [](const std::string& line) {
      return line.find(R"("signed_in")") != std::string::npos;
    };
    if (client->firstLine().find(R"("signed_in")") == std::string::npos)
      EXPECT_TRUE(client->waitForLine(signedIn, 90s)) << "the client signed in";
    server.control("games", game);
    const auto code = client->exitCode(180s);
    std::string seen;
    for (const auto& e : milestones(*client))
      seen += e.dump() + "\n";
    EXPECT_EQ(code, 0) << "after:\n" << seen;
    return milestones(*client);
  };

  const auto asGuest = play({}, R"({"kind":0,"in_seconds":25,"bots":0,"call_interval_ms":120})");
  const json* guest = find(asGuest, "signed_in");
  ASSERT_TRUE(guest);
  EXPECT_EQ((*guest)["type"], "GUEST");
  ASSERT_TRUE(find(asGuest, "result", "result", "win"));

  const auto shot = folder / "signed-in.png";
  const auto social = play({"--sign-in", p.name, "--screenshot", shot.string() + "@14"},
                           R"({"kind":1,"in_seconds":45,"bots":0,"winningcoins":150,)"
                           R"("call_interval_ms":120})");
  EXPECT_TRUE(find(social, "sign_in_window", "window", "MustSignIn"));
  EXPECT_TRUE(find(social, "sign_in_window", "window", p.linking));
  EXPECT_EQ(find(social, "sign_in_window", "window", "GenderQuestion") != nullptr, p.asksGender);
  const json* signedIn =
      find(social, "signed_in", "type", p.name == "google" ? "GOOGLE" : "FACEBOOK");
  ASSERT_TRUE(signedIn);
  EXPECT_EQ((*signedIn)["name"], p.firstName);
  // The guest's coins came along with the bonus: the first report there was the guest's.
  const json* before = find(social, "signed_in", "type", "GUEST");
  ASSERT_TRUE(before);
  EXPECT_EQ(std::stoi((*signedIn)["coins"].get<std::string>()),
            std::stoi((*before)["coins"].get<std::string>()) + 500);
  const json* result = find(social, "result");
  ASSERT_TRUE(result);
  EXPECT_EQ((*result)["result"], "win");
  EXPECT_EQ(browser.reports().size(), 1u);

  const json state = json::parse(testsupport::getControl(server.controlUrl() + "state"));
  const json* real = nullptr;
  for (const auto& g : state["finished"])
    if (g["kind"] == 1)
      real = &g;
  ASSERT_TRUE(real && (*real)["winner"].is_object());
  EXPECT_EQ((*real)["winner"]["name"], p.fullName);
  EXPECT_EQ((*real)["winner"]["account_bingos"], 2) << "the guest's win and this one";
  EXPECT_TRUE(std::filesystem::exists(shot));
  std::filesystem::remove_all(folder);
}

TEST(WindowSignIn, AGuestLinksToGoogleInTheBrowserAndWinsARealPrizeGameOnTheAccount) {
  aGuestLinksAndWinsARealPrizeGameOnTheAccount(
      {"google",
       {{"login", "bea@example.test"}, {"name", "Bea Moss"}},
       "GoogleLinking",
       true,
       "Bea",
       "Bea Moss"});
}

TEST(WindowSignIn, AGuestLinksToFacebookInTheBrowserAndWinsARealPrizeGameOnTheAccount) {
  aGuestLinksAndWinsARealPrizeGameOnTheAccount(
      {"facebook",
       {{"login", "ava@example.test"}, {"name", "Ava Stone"}, {"gender", "male"}},
       "FacebookLinking",
       false,
       "Ava",
       "Ava Stone"});
}

}  // namespace

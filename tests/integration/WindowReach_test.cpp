// Reaching a player, as on a desktop: the lottamo executable in a real window on an X display
// (Xvfb) with a session D-Bus of its own and a notification service on it. A guest gets a topic
// message and, once the client has quit, the reminder of a real-prize game (through a stand-in
// session timer) as desktop notifications; wins a game and shares it, reads the notice in the
// inbox, opens the tutorial and sends feedback.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

#include "engine/media/PictureDecoder.h"
#include "tests/integration/LocalServer.h"
#include "tests/support/SessionBus.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<json> jsonLines(const testsupport::PeerProcess& process) {
  auto lines = process.lines();
  lines.insert(lines.begin(), process.firstLine());
  std::vector<json> out;
  for (auto& line : lines) {
    auto parsed = json::parse(line, nullptr, false);
    if (parsed.is_object())
      out.push_back(std::move(parsed));
  }
  return out;
}

const json* findEvent(const std::vector<json>& events, const std::string& name) {
  for (const auto& e : events)
    if (e.value("event", "") == name)
      return &e;
  return nullptr;
}

// A program the client runs in place of a desktop tool: it appends its arguments, one a line, and
// a blank line to `log`.
std::filesystem::path recorder(const std::filesystem::path& folder, const std::string& name,
                               const std::filesystem::path& log) {
  const auto script = folder / (name + ".sh");
  std::ofstream(script) << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << log.string()
                        << "'\necho >> '" << log.string() << "'\n";
  return script;
}

// The stand-in for `systemd-run --user`: notes the unit and its --on-active delay, and runs the
// command after `--` once the test says the time is up (the file "time-is-up"), in a session of
// its own as the user's service manager would (so it outlives the client and its process group).
// It keeps the process id by unit name so the stand-in for `systemctl --user stop` can cancel it.
void writeTimer(const std::filesystem::path& folder) {
  std::ofstream(folder / "timer.sh") << R"sh(units="$(dirname "$0")/units"; mkdir -p "$units"
while [ "$1" != "--" ]; do
  case "$1" in --unit=*) unit="${1#--unit=}" ;; --on-active=*) delay="${1#--on-active=}" ;; esac
  shift
done
shift
echo "$unit ${delay%s}" >> "$(dirname "$0")/timers.log"
# Given up after five minutes, so a test that failed early leaves nothing behind for long.
setsid sh -c 'i=0; while [ ! -e "$0" ] && [ $i -lt 1500 ]; do sleep 0.2; i=$((i+1)); done
  [ -e "$0" ] && exec "$@"' "$(dirname "$0")/time-is-up" "$@" </dev/null >/dev/null 2>&1 &
echo $! > "$units/$unit"
)sh";
  std::ofstream(folder / "timer-stop.sh") << R"sh(units="$(dirname "$0")/units"
for name in "$@"; do
  unit="${name%.timer}"
  echo "stop $unit" >> "$(dirname "$0")/timers.log"
  [ -f "$units/$unit" ] && kill "$(cat "$units/$unit")" 2>/dev/null; rm -f "$units/$unit"
done
exit 0
)sh";
}

void stopTimers(const std::filesystem::path& folder) {
  std::error_code error;
  for (auto& entry : std::filesystem::directory_iterator(folder / "units", error))
    if (int pid = std::atoi(readText(entry.path()).c_str()); pid > 0)
      ::kill(pid, SIGTERM);
}

TEST(WindowReach, AGuestIsRemindedSharesAWinReadsTheInboxOpensTheTutorialAndSendsFeedback) {
  testsupport::PeerProcess display(
      {"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
  const std::string number = display.firstLine();
  testsupport::SessionBus bus;
  testsupport::PeerProcess notices({LOTTAMO_TEST_NOTIFICATIONS, "--bus", bus.address()});
  ASSERT_EQ(notices.firstLine(), R"({"ready":true})");

  const auto folder = testsupport::makeTempFolder("lottamo-window-reach");
  const auto serverSettings = folder / "server.json";
  std::ofstream(serverSettings)
      << R"({"bots_per_game":0,"timing":{"classic_every_seconds":86400,"real_every_seconds":86400}})";
  testsupport::LocalServer server("fast", {"--settings", serverSettings.string(), "--bots", "0"});
  writeTimer(folder);
  json config;
  std::ifstream(server.clientConfig()) >> config;
  config["browser_command"] = "sh " + recorder(folder, "browser", folder / "browser.log").string();
  config["share_command"] = "sh " + recorder(folder, "share", folder / "share.log").string();
  config["timer_command"] = "sh " + (folder / "timer.sh").string();
  config["timer_stop_command"] = "sh " + (folder / "timer-stop.sh").string();
  const auto configFile = folder / "client.json";
  std::ofstream(configFile) << config.dump();
  const auto pictures = folder / "pictures";
  std::filesystem::create_directories(pictures);

  // The classic game to win, and a real-prize game whose reminder comes a minute before it.
  server.control("games", R"({"kind":0,"in_seconds":25,"bots":0,"call_interval_ms":120})");
  server.control("games", R"({"kind":1,"in_seconds":250,"bots":0,"winningcoins":150})");

  testsupport::PeerProcess client(
      {"env", "DISPLAY=:" + number, "SDL_AUDIODRIVER=dummy",
       "DBUS_SESSION_BUS_ADDRESS=" + bus.address(), "XDG_PICTURES_DIR=" + pictures.string(),
       LOTTAMO_BINARY, "--config", configFile.string(), "--data-dir", (folder / "data").string(),
       "--screen", "1280x720", "--autoplay", "--events", "--games", "1", "--visit-support"},
      60s);
  ASSERT_TRUE(client.waitForLine(
      [](const std::string& l) { return l.find(R"("event":"lobby")") != std::string::npos; }, 60s));
  // The client subscribes to the topic once its live channel is up, about when the lobby shows.
  json topic = json::object();
  for (int tries = 0; tries < 50 && topic.value("subscribers", 0) < 1; ++tries) {
    if (tries > 0)
      std::this_thread::sleep_for(200ms);
    topic = json::parse(server.control(
        "topic", R"({"topic":"lottamo","title":"Lottamo tonight","body":"Double coins at nine"})"));
  }
  EXPECT_EQ(topic.value("subscribers", 0), 1);
  server.control("notification", R"({"message":"Your gift is waiting","subject":"Gift"})");
  ASSERT_EQ(client.exitCode(240s), 0);
  const auto events = jsonLines(client);

  // The win, shared: the drawn window saved in the pictures folder and handed to the mail tool.
  const json* result = findEvent(events, "result");
  ASSERT_TRUE(result);
  EXPECT_EQ((*result)["result"], "win");
  const json* share = findEvent(events, "share_written");
  ASSERT_TRUE(share);
  EXPECT_EQ((*share)["moment"], "win");
  EXPECT_EQ((*share)["written"], true);
  EXPECT_EQ((*share)["handed_on"], true);
  const std::filesystem::path picture = (*share)["file"].get<std::string>();
  EXPECT_EQ(picture.parent_path(), pictures / "Lottamo");
  const auto drawn = engine::decodePicture([&] {
    auto bytes = readText(picture);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }());
  EXPECT_EQ(drawn.width, 1280);
  EXPECT_EQ(drawn.height, 720);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < drawn.rgba.size(); i += 4 * 97)
    colours.insert(drawn.rgba[i] << 16 | drawn.rgba[i + 1] << 8 | drawn.rgba[i + 2]);
  EXPECT_GT(colours.size(), 50u) << "a drawn frame has many colours";
  const std::string handedOn = readText(folder / "share.log");
  EXPECT_NE(handedOn.find("--attach\n" + picture.string() + "\n"), std::string::npos) << handedOn;
  EXPECT_NE(handedOn.find("--subject\nLottamo\n"), std::string::npos) << handedOn;

  // The notice in the inbox.
  const json* inbox = findEvent(events, "inbox_read");
  ASSERT_TRUE(inbox);
  EXPECT_EQ((*inbox)["shown"], true);
  EXPECT_NE((*inbox)["messages"].dump().find("Your gift is waiting"), std::string::npos)
      << inbox->dump();

  // The tutorial: the server's page, opened in the browser.
  const json* tutorial = findEvent(events, "page_opened");
  ASSERT_TRUE(tutorial);
  EXPECT_EQ((*tutorial)["page"], "tutorial");
  EXPECT_EQ((*tutorial)["opened"], true);
  const std::string url = (*tutorial)["url"];
  EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  EXPECT_NE(readText(folder / "browser.log").find(url + "\n"), std::string::npos);

  // The feedback, in the server's table.
  const json* feedback = findEvent(events, "feedback_sent");
  ASSERT_TRUE(feedback);
  EXPECT_EQ((*feedback)["result"], "success");
  const std::string rows = testsupport::getControl(server.controlUrl() + "feedback");
  EXPECT_NE(rows.find("After 1 games"), std::string::npos) << rows;
  EXPECT_NE(rows.find("autoplayer@example.test"), std::string::npos) << rows;

  // The reminder went to the session timer, due a minute before the real-prize game (250 s after
  // it was added, less the time the client took to see it); the client has quit when the time
  // comes, and the timer shows it all the same.
  const json* reminder = findEvent(events, "reminder_scheduled");
  ASSERT_TRUE(reminder);
  EXPECT_EQ((*reminder)["via"], "session timer");
  const int due = (*reminder)["in_seconds"].get<int>();
  EXPECT_GT(due, 150);
  EXPECT_LE(due, 190);
  const std::string timers = readText(folder / "timers.log");
  EXPECT_NE(timers.find(" " + std::to_string(due) + "\n"), std::string::npos) << timers;
  EXPECT_EQ(timers.find("stop"), timers.rfind("stop")) << "set once, cancelled never: " << timers;
  std::ofstream(folder / "time-is-up") << "";
  EXPECT_TRUE(notices.waitForLine(
      [](const std::string& l) {
        return l.find("Real Prize Game Starts In One Minute") != std::string::npos;
      },
      20s))
      << timers;
  std::vector<json> shown = jsonLines(notices);
  auto notified = [&](const std::string& summary, const std::string& body) {
    for (const auto& n : shown)
      if (n.value("summary", "") == summary && n.value("body", "") == body)
        return true;
    return false;
  };
  EXPECT_TRUE(notified("Lottamo tonight", "Double coins at nine")) << notices.lines().size();
  EXPECT_TRUE(notified("Lottamo", "Real Prize Game Starts In One Minute !"));
  stopTimers(folder);
  std::filesystem::remove_all(folder);
}

}  // namespace

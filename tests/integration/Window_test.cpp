// The client as a person starts it: a real window on an X display (Xvfb), the local server,
// the guest button, and a screenshot of the lobby.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <set>

#include "engine/media/PictureDecoder.h"
#include "tests/integration/LocalServer.h"

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Window, AGuestSeesTheLobbyInARealWindow) {
  // Xvfb picks a free display and prints its number.
  testsupport::PeerProcess display(
      {"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
  std::string number = display.firstLine();
  testsupport::LocalServer server;
  auto folder = testsupport::makeTempFolder("lottamo-window");
  auto shot = folder / "lobby.png";

  // The client prints the scene dump as its first line, at 9 s, and exits.
  testsupport::PeerProcess client(
      {"env", "DISPLAY=:" + number, "SDL_AUDIODRIVER=dummy", LOTTAMO_BINARY, "--config",
       server.clientConfig().string(), "--data-dir", (folder / "data").string(), "--screen",
       "1280x720", "--tap", "GuestButton@3.5", "--screenshot", shot.string() + "@8", "--dump-after",
       "9"},
      std::chrono::seconds(60));
  auto dump = nlohmann::json::parse(client.firstLine());
  EXPECT_EQ(dump["scene"], "Lottamo");
  std::string userName;
  for (auto& o : dump["objects"])
    if (o["path"] == "MainCanvas/GameLobby/AccountBar/UserName")
      userName = o.value("text", "");
  EXPECT_EQ(userName.rfind("Guest", 0), 0u) << userName;

  auto picture = engine::decodePicture(readFile(shot));
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 720);
  // A drawn lobby has many colours; a blank or failed frame has one or two.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4 * 97)
    colours.insert(picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]);
  EXPECT_GT(colours.size(), 50u);
  std::filesystem::remove_all(folder);
}

}  // namespace

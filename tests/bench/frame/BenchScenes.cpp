#include "tests/bench/frame/BenchScenes.h"

#include <string>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace benchscenes {

namespace {

using namespace engine;

GameObject& place(World& world, GameObject& parent, const std::string& name, Rect r) {
  auto& o = world.createObject(name, &parent);
  auto& rt = o.addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = {r.x, r.y};
  rt.sizeDelta = {r.width, r.height};
  return o;
}

Text& label(World& world, GameObject& parent, const std::string& name, Rect r,
            const std::string& text, int size) {
  auto& t = place(world, parent, name, r).addComponent<Text>(text);
  t.fontSize = size;
  return t;
}

GameObject& canvasWithBackground(World& world, const char* background) {
  auto& canvas = world.createObject("MainCanvas");
  canvas.addComponent<Canvas>();
  place(world, canvas, "Background", {0, 0, 1280, 720}).addComponent<Image>(background);
  return canvas;
}

// Ticks a tile's countdown once a second of game time, as the lobby's timers do.
class Countdown : public Component {
 public:
  Text* text = nullptr;
  int seconds = 0;
  void Start() override { InvokeRepeating("tick", 1.0, 1.0); }
  void Awake() override {
    registerMethod("tick", [this] {
      seconds = seconds > 0 ? seconds - 1 : 600;
      text->text = "Starts in <b>" + std::to_string(seconds / 60) + ":" +
                   (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60) + "</b>";
    });
  }
};

// Calls a number a second: the newest ball enters, the oldest leaves, and the number's cells
// light up on every card and are daubed a moment later.
class Caller : public Component {
 public:
  std::vector<Animator*> balls;
  std::vector<Text*> ballTexts;
  std::vector<Animator*> cells;
  int calls = 0;
  void Awake() override {
    registerMethod("call", [this] {
      auto& entering = *balls[calls % balls.size()];
      balls[(calls + 1) % balls.size()]->Play("Leave");
      entering.Play("Enter");
      ballTexts[calls % balls.size()]->text = std::to_string(1 + calls % 75);
      cells[(calls * 7) % cells.size()]->Play("Highlighted");
      cells[(calls * 7 + 50) % cells.size()]->Play("Daubed");
      ++calls;
    });
  }
  void Start() override { InvokeRepeating("call", 0.0, 1.0); }
};

AnimatorController cellStates() {
  return {"Idle", {"Idle", "Highlighted", "Daubed"}, {}};
}

}  // namespace

void buildLobby(World& world) {
  auto& canvas = canvasWithBackground(world, "bg_lobby");
  place(world, canvas, "Logo", {40, 16, 300, 80}).addComponent<Image>("logo");
  place(world, canvas, "Avatar", {1000, 20, 64, 64}).addComponent<Image>("avatar_female");
  label(world, canvas, "Name", {1070, 20, 200, 30}, "Anna", 22);
  place(world, canvas, "Coin", {1070, 52, 28, 28}).addComponent<Image>("coin");
  label(world, canvas, "Coins", {1100, 52, 160, 30}, "12,500", 22).alignment = TextAlign::Left;

  const char* rows[] = {"ClassicGames", "RealPrizeGames"};
  for (int row = 0; row < 2; ++row) {
    auto& view = place(world, canvas, rows[row], {20, 120.0f + row * 290, 1240, 260});
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    auto& content = place(world, view, "Content", {0, 0, 10 * 380.0f, 240});
    scroll.content = &content;
    for (int i = 0; i < 10; ++i) {
      auto& tile = place(world, content, "Tile" + std::to_string(i), {i * 380.0f, 10, 360, 220});
      tile.addComponent<Image>(row == 0 ? "tile_classic" : "tile_realprize");
      tile.addComponent<Button>();
      label(world, tile, "Title", {16, 12, 328, 40},
            row == 0 ? "Classic <b>75</b>" : "<color=#fff3b0ff>Real prize</color>", 28);
      auto& countdown = tile.addComponent<Countdown>();
      countdown.seconds = 60 * (i + 1);
      countdown.text = &label(world, tile, "Countdown", {16, 60, 328, 36}, "", 24);
      label(world, tile, "Players", {16, 110, 328, 30}, std::to_string(12 + i) + " players", 20);
      label(world, tile, "Price", {16, 150, 200, 30}, "Ticket 50 coins", 18).alignment =
          TextAlign::Left;
    }
  }
}

void buildGamePage(World& world) {
  auto& canvas = canvasWithBackground(world, "bg_game");
  auto& caller = world.createObject("Caller").addComponent<Caller>();
  const char* letters = "BINGO";
  for (int i = 0; i < 5; ++i) {
    auto& ball = place(world, canvas, "Ball" + std::to_string(i), {40.0f + i * 110, 20, 96, 96});
    ball.addComponent<Image>(std::string("ball_") + letters[i]);
    caller.balls.push_back(&ball.addComponent<Animator>(AnimatorController{"Idle", {}, {}}));
    auto& number = label(world, ball, "Number", {20, 30, 56, 44}, "", 26);
    number.color = {30, 30, 40, 255};
    caller.ballTexts.push_back(&number);
  }
  for (int card = 0; card < 4; ++card) {
    auto& ticket =
        place(world, canvas, "Ticket" + std::to_string(card), {20.0f + card * 315, 140, 300, 360});
    ticket.addComponent<Image>("card");
    for (int cell = 0; cell < 25; ++cell) {
      float x = 12 + (cell % 5) * 55.2f, y = 67 + (cell / 5) * 56.4f;
      auto& c = place(world, ticket, "Cell" + std::to_string(cell), {x, y, 50, 52});
      c.addComponent<Image>(cell == 12 ? "cell_free" : "cell");
      if (cell != 12) {
        auto& n = label(world, c, "Number", {0, 0, 50, 52}, std::to_string(1 + cell * 3), 22);
        n.color = {40, 40, 60, 255};
      }
      caller.cells.push_back(&c.addComponent<Animator>(cellStates()));
    }
    auto& bingo = place(world, ticket, "Bingo", {60, 310, 180, 50});
    bingo.addComponent<Image>("button_bingo");
    bingo.addComponent<Button>();
  }
  label(world, canvas, "Calls", {20, 520, 600, 40}, "Calls <b>0</b> / 75", 28);
  auto& chat = place(world, canvas, "Chat", {660, 520, 600, 180});
  chat.addComponent<Image>("panel");
  label(world, chat, "Line", {20, 20, 560, 140},
        "<b>Sam:</b> good luck everyone!\n<i>Mia:</i> one more for a line...", 22)
      .alignment = TextAlign::TopLeft;
}

const std::vector<BenchScene>& benchScenes() {
  static const std::vector<BenchScene> scenes{{"lobby_20_tiles", buildLobby},
                                              {"game_page_calls", buildGamePage}};
  return scenes;
}

}  // namespace benchscenes

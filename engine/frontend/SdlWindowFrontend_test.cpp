// The window backend driven by real SDL events on SDL's dummy video driver: no display, and a
// software renderer on the window's own surface.
#include "engine/frontend/SdlWindowFrontend.h"

#include <cstdlib>
#include <cstring>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/frontend/FrameReader.h"
#include "engine/frontend/PixelProbe.h"
#include "engine/platform/TestFolder.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyPresses.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 30;

// Counts its bound method's calls and remembers the input of the last frame it saw.
class Shop : public Component {
 public:
  int bought = 0;
  bool sawBackKey = false;
  int touches = 0;
  void Awake() override {
    registerMethod("buyButtonOnClick", [this] { ++bought; });
  }
  // Runs inside the world's tick, after the front end has read the events and published the touch
  // count for that frame.
  void Update() override {
    sawBackKey = world().backKeyDown();
    touches = world().touchCount();
  }
};

// A world with a canvas and a Shop, shown by the window front end. The helpers only put events
// into SDL's queue; frame() is what handles them, so a test pushes first and checks afterwards.
// `front_` is declared after `world_` and so destroyed before it, which its destructor needs to
// unregister the capture service.
class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the front end is made, because SDL picks its video driver when the video
    // subsystem starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    canvas_ = &world_.createObject("MainCanvas");
    canvas_->addComponent<Canvas>();
    shop_ = &world_.createObject("Shop").addComponent<Shop>();
    front_ = std::make_unique<SdlWindowFrontend>(
        world_, WindowSettings{"test", {1280, 720}, {"/nonexistent"}, false, {}});
  }
  GameObject& box(const char* name, Rect r, GameObject* parent = nullptr) {
    auto& o = world_.createObject(name, parent ? parent : canvas_);
    auto& rt = o.addComponent<RectTransform>();
    // Zero anchors and pivot make the position the box's top-left corner measured from its
    // parent's, so `r` reads as a plain rect inside the parent.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    return o;
  }
  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    // SDL_Event is a union, and motion and button events lay out their fields differently. In
    // both, `which` stays 0, an ordinary mouse and not one made from a touch.
    if (type == SDL_MOUSEMOTION) {
      e.motion = {type, 0, SDL_GetWindowID(front_->window()), 0, SDL_BUTTON_LMASK, x, y, 0, 0};
    } else {
      e.button.type = type;
      e.button.windowID = SDL_GetWindowID(front_->window());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }
  void click(int x, int y) {
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    mouse(SDL_MOUSEBUTTONUP, x, y);
  }
  void key(SDL_Keycode k) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k;
    push(e);
  }
  // Also fails the test if the front end wants to stop, as after a quit event.
  void frame() { ASSERT_TRUE(front_->frame(kFrame)); }

  World world_;
  GameObject* canvas_ = nullptr;
  Shop* shop_ = nullptr;
  std::unique_ptr<SdlWindowFrontend> front_;
};

TEST_F(Window, ATapAtAButtonsCentreRunsItsBindingAndATapOutsideDoesNot) {
  auto& buy = box("BuyButton", {100, 100, 200, 80});
  buy.addComponent<Image>();
  buy.addComponent<Button>().bind(*shop_, "buyButtonOnClick");
  frame();
  // The button's centre: 100 + 200 / 2 and 100 + 80 / 2.
  click(200, 140);
  frame();
  EXPECT_EQ(shop_->bought, 1);
  click(600, 600);
  // Just inside the right edge at 300, but one unit below the bottom edge at 180.
  click(299, 181);
  frame();
  EXPECT_EQ(shop_->bought, 1);
}

TEST_F(Window, AButtonHeldDownLooksPressedUntilReleased) {
  auto& buy = box("BuyButton", {100, 100, 200, 80});
  buy.addComponent<Image>();
  buy.addComponent<Button>();
  mouse(SDL_MOUSEBUTTONDOWN, 150, 120);
  frame();
  EXPECT_EQ(front_->input().pressedObject(), &buy);
  // The held mouse button counts as one touch.
  EXPECT_EQ(shop_->touches, 1);
  mouse(SDL_MOUSEBUTTONUP, 150, 120);
  frame();
  EXPECT_EQ(front_->input().pressedObject(), nullptr);
  EXPECT_EQ(shop_->touches, 0);
}

TEST_F(Window, EscapeIsTheBackKeyForOneFrame) {
  frame();
  EXPECT_FALSE(shop_->sawBackKey);
  key(SDLK_ESCAPE);
  frame();
  EXPECT_TRUE(shop_->sawBackKey);
  // Nothing is pushed for this frame, so the flag has to have been cleared by the world itself.
  frame();
  EXPECT_FALSE(shop_->sawBackKey);
}

TEST_F(Window, PlayKeysAreQueuedInOrderUnlessAFieldTakesTheTyping) {
  frame();
  // Six keys go in and five come out: x is no play key and is dropped.
  for (SDL_Keycode k : {SDLK_RIGHT, SDLK_DOWN, SDLK_TAB, SDLK_SPACE, SDLK_b, SDLK_x})
    key(k);
  frame();
  EXPECT_EQ(keyPresses(world_).take(),
            (std::vector<Key>{Key::Right, Key::Down, Key::Tab, Key::Space, Key::B}));
  // The first take emptied the queue.
  EXPECT_TRUE(keyPresses(world_).take().empty());

  // Typing a name: the keys are the field's.
  auto& name = box("NameInput", {100, 100, 300, 60});
  name.addComponent<Image>();
  name.addComponent<InputField>();
  // Focus is given on the release, so the whole click has to be handled before the keys are sent.
  click(200, 130);
  frame();
  key(SDLK_b);
  key(SDLK_SPACE);
  frame();
  EXPECT_TRUE(keyPresses(world_).take().empty());
}

TEST_F(Window, FingersOnATouchScreenCountAsTouches) {
  auto finger = [&](Uint32 type, SDL_FingerID id) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    push(e);
  };
  // Only finger events are sent, so the count comes from the finger ids alone and lifting finger 1
  // leaves finger 2.
  finger(SDL_FINGERDOWN, 1);
  finger(SDL_FINGERDOWN, 2);
  frame();
  EXPECT_EQ(shop_->touches, 2);
  finger(SDL_FINGERUP, 1);
  frame();
  EXPECT_EQ(shop_->touches, 1);
}

TEST_F(Window, TypingGoesToTheFocusedInputField) {
  auto& nameBox = box("NameField", {100, 300, 300, 50});
  auto& field = nameBox.addComponent<InputField>();
  field.characterLimit = 10;
  std::string ended;
  field.onEndEdit([&](const std::string& t) { ended = t; });
  auto type = [&](const char* text) {
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is never written, so the text stays terminated
    // even if it is cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    push(e);
  };
  // No field has the focus yet, so this text is lost and not kept for later.
  type("ignored");
  frame();
  EXPECT_EQ(field.text, "");

  click(150, 320);
  frame();
  EXPECT_TRUE(field.focused);
  type("Anna");
  // The three events are handled in order within one frame: Anna, Ann, Anne.
  key(SDLK_BACKSPACE);
  type("e");
  frame();
  EXPECT_EQ(field.text, "Anne");
  // The field holds a single line, so Return ends the edit and reports the text instead of adding
  // a line break.
  key(SDLK_RETURN);
  frame();
  EXPECT_FALSE(field.focused);
  EXPECT_EQ(ended, "Anne");
}

struct ListScene {
  GameObject* view;
  ScrollRect* scroll;
  int itemTaps = 0;
};

TEST_F(Window, TheWheelAndADragScrollTheViewUnderThePointerAndADragIsNoTap) {
  ListScene list;
  list.view = &box("List", {100, 100, 300, 200});
  list.scroll = &list.view->addComponent<ScrollRect>();
  // 800 units of content in a 200-unit view leave 600 to scroll, the divisor in the checks below.
  auto& content = box("Content", {0, 0, 300, 800}, list.view);
  list.scroll->content = &content;
  auto& item = box("Item", {0, 0, 300, 800}, &content);
  item.addComponent<Image>();
  item.addComponent<Button>().onClick([&] { ++list.itemTaps; });
  frame();

  auto wheel = [&](int x, int y, int notches) {
    SDL_Event e{};
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    // SdlInput reads the precise value; the whole notches in `y` alone would scroll nothing.
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(e);
  };
  // Outside the list, which spans 100 to 400 across and 100 to 300 down, so the position stays at
  // 1.
  wheel(700, 500, -2);
  frame();
  EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1.0f);
  wheel(200, 200, -2);
  frame();
  float afterWheel = list.scroll->verticalNormalizedPosition();
  // Two notches are 120 of 600 units, so the position goes from 1 to 0.8 and the content's top
  // from 100 to -20.
  EXPECT_NEAR(afterWheel, 1.0f - 2 * SdlInput::kWheelStep / 600, 1e-4);
  EXPECT_FLOAT_EQ(worldRect(content, {1280, 720}).y, 100 - 2 * SdlInput::kWheelStep);

  mouse(SDL_MOUSEBUTTONDOWN, 200, 250);
  // 30 units at once is beyond the tap slop, so this move already scrolls. With the next it makes
  // 60 units, a further 0.1.
  mouse(SDL_MOUSEMOTION, 200, 220);
  mouse(SDL_MOUSEMOTION, 200, 190);
  mouse(SDL_MOUSEBUTTONUP, 200, 190);
  frame();
  EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), afterWheel - 60.0f / 600, 1e-4);
  EXPECT_EQ(list.itemTaps, 0);
  // A click without movement on the same item does tap it, which shows that the count of 0 above
  // was due to the drag.
  click(200, 200);
  frame();
  EXPECT_EQ(list.itemTaps, 1);
}

TEST_F(Window, AScreenshotIsTheDrawnFrameAtTheWindowsSize) {
  box("Tile", {0, 0, 640, 720}).addComponent<Image>().color = {20, 200, 40, 255};
  auto* capture = world_.services().find<ScreenCapture>();
  ASSERT_NE(capture, nullptr);
  std::shared_ptr<const RgbPicture> shot;
  capture->captureFrame([&](std::shared_ptr<const RgbPicture> p) { shot = std::move(p); });
  // Asking only queues the callback; it runs while the next frame is painted.
  EXPECT_EQ(shot, nullptr);
  frame();
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->width, 1280);
  ASSERT_EQ(shot->height, 720);
  EXPECT_TRUE(probe::near(probe::at(*shot, 100, 100), {20, 200, 40, 255}, 1));
  // The tile covers the left half, up to x 640, so this pixel shows the bare backdrop.
  EXPECT_TRUE(probe::near(probe::at(*shot, 1000, 100), kBackdrop, 1));

  TestFolder folder;
  ASSERT_TRUE(writePng(*shot, folder / "lobby.png"));
  SDL_Surface* back = IMG_Load((folder / "lobby.png").c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 1280);
  EXPECT_EQ(back->h, 720);
  SDL_FreeSurface(back);
  // The folder does not exist and writePng does not make it.
  EXPECT_FALSE(writePng(*shot, folder / "missing-folder" / "x.png"));
}

// Makes a picture whose colours change from pixel to pixel, so that a shifted or missing piece
// shows in a comparison. Even rows get alpha 128 and odd rows 255, so blending is tested as well.
// At 50 wide, pixel (1, 1) is 20, 235, 5, 255.
std::shared_ptr<const Picture> pattern(int width, int height) {
  auto p = std::make_shared<Picture>();
  p->width = width;
  p->height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      auto v = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
      p->rgba.insert(p->rgba.end(), {v, static_cast<std::uint8_t>(255 - v),
                                     static_cast<std::uint8_t>(x * 255 / width),
                                     static_cast<std::uint8_t>(128 + (y % 2) * 127)});
    }
  return p;
}

TEST_F(Window, AFrameInWhichNothingChangedIsNotPaintedAndAChangePaintsItsNeighbourhood) {
  box("Tile", {100, 100, 400, 300}).addComponent<Image>().picture = pattern(50, 40);
  auto& countdown = box("Countdown", {150, 150, 200, 60}).addComponent<Text>("10");
  frame();
  EXPECT_EQ(front_->scene().lastRegions().size(), 1u);  // the first frame is painted whole
  frame();
  frame();
  // Neither frame had a change, so the last one painted no region.
  EXPECT_TRUE(front_->scene().lastRegions().empty());
  countdown.text = "9";
  frame();
  auto& regions = front_->scene().lastRegions();
  ASSERT_FALSE(regions.empty());
  EXPECT_LE(totalArea(regions), 200 * 60);
  // The overlap equals the region only if the region lies wholly inside the countdown's box.
  for (auto& r : regions)
    EXPECT_TRUE(PixelRect({150, 150, 200, 60}).intersect(r) == r);
}

// Compares two drawings of each world state byte for byte: the one the front end made, which may
// repaint only parts over the last frame's pixels, and a full one made right after it. The scene
// mixes the kinds of change that spread beyond one object: see-through pictures, text, a filling
// bar, animations and a scrolled list.
TEST_F(Window, WhatItShowsAfterPartialRepaintsIsWhatAWholeRepaintDraws) {
  auto picture = pattern(97, 61);
  auto& backdrop = box("Backdrop", {0, 0, 1280, 720}).addComponent<Image>();
  backdrop.picture = picture;
  // See-through, so painting it twice over the same pixels would change their colour.
  backdrop.color = {255, 255, 255, 160};
  auto& avatar = box("Avatar", {40, 40, 150, 150}).addComponent<Image>();
  avatar.picture = picture;
  avatar.preserveAspect = true;
  auto& bar = box("Bar", {40, 220, 300, 30}).addComponent<Image>();
  bar.picture = picture;
  auto& countdown = box("Countdown", {40, 260, 300, 50}).addComponent<Text>("Starts in 10");
  auto states = [](const char* first) {
    return AnimatorController{
        first, {"Idle", "Enter", "Leave", "Highlighted", "Daubed", "Blink", "Zoom"}, {}};
  };
  std::vector<Animator*> animated;
  const char* looks[] = {"Enter", "Highlighted", "Daubed", "Blink", "Zoom", "Leave"};
  for (int i = 0; i < 6; ++i) {
    auto& o = box(looks[i], {400.0f + i * 130, 60, 110, 110});
    o.addComponent<Image>().picture = picture;
    o.addComponent<Text>(std::to_string(i + 1));
    animated.push_back(&o.addComponent<Animator>(states(looks[i])));
  }
  auto& list = box("List", {400, 250, 500, 300});
  auto& scroll = list.addComponent<ScrollRect>();
  auto& content = box("Content", {0, 0, 500, 1200}, &list);
  scroll.content = &content;
  for (int i = 0; i < 12; ++i) {
    auto& row = box("Row", {10, i * 100.0f + 5, 480, 90}, &content);
    row.addComponent<Image>().picture = picture;
    box("Label", {20, 20, 300, 50}, &row).addComponent<Text>("Row " + std::to_string(i));
  }

  int partial = 0, mismatches = 0;
  for (int f = 0; f < 75; ++f) {
    // Changes every tenth frame, from 10 down to 3 at frame 74.
    countdown.text = "Starts in " + std::to_string(10 - f / 10);
    // Grows from 0.3 to 0.79 and drops back at frame 50, so the bar is tested both growing and
    // shrinking.
    bar.fillAmount = 0.3f + 0.01f * (f % 50);
    if (f % 3 == 0)
      scroll.setVerticalNormalizedPosition(1.0f - f / 75.0f);
    // Every 20 frames each object moves on to the next look: the first plays Enter at frame 0 and
    // Highlighted at frame 20.
    if (f % 20 == 0)
      for (int i = 0; i < 6; ++i)
        animated[i]->Play(looks[(i + f / 20) % 6]);
    std::shared_ptr<const RgbPicture> shown;
    // Asked for before the frame, so it is that frame's own picture, read before the full repaint
    // below draws over it.
    world_.services().get<ScreenCapture>().captureFrame(
        [&](std::shared_ptr<const RgbPicture> p) { shown = std::move(p); });
    frame();
    ASSERT_NE(shown, nullptr);
    if (totalArea(front_->scene().lastRegions()) < 1280LL * 720)
      ++partial;
    // This also leaves fully drawn pixels for the next frame to build on, so one wrong frame does
    // not make the later ones fail too.
    front_->scene().paint(world_, front_->screen(), nullptr, SceneRenderer::Repaint::All);
    RgbPicture whole = readFrame(front_->renderer());
    ASSERT_EQ(whole.rgb.size(), shown->rgb.size());
    if (whole.rgb != shown->rgb) {
      ++mismatches;
      // The sizes match and the contents differ, so the search ends inside the data. Byte 3843 is
      // pixel 1281, reported as (1, 1).
      std::size_t at = 0;
      while (whole.rgb[at] == shown->rgb[at])
        ++at;
      ADD_FAILURE() << "frame " << f << " differs first at pixel (" << (at / 3) % 1280 << ", "
                    << (at / 3) / 1280 << ")";
    }
  }
  EXPECT_EQ(mismatches, 0);
  // Without this the test could pass by painting everything each time; more than 50 of the 75
  // frames must be partial.
  EXPECT_GT(partial, 50);
}

TEST_F(Window, TheCaptureServiceGoesAwayWithTheWindow) {
  // The service holds a handle that does not own the front end, so one left registered would point
  // at a destroyed object.
  front_.reset();
  EXPECT_EQ(world_.services().find<ScreenCapture>(), nullptr);
}

}  // namespace
}  // namespace engine

#pragma once
// Turns SDL's events into what a finger and a phone keyboard do to a World: a mouse click or a
// touch is a tap (on release, where it was pressed, when it did not drag), a drag or the wheel
// scrolls the scroll view under the pointer, fingers on a touch screen count as touches, Escape
// (and the Android back key) is the back key, typing goes to the focused input field, and the
// play keys (arrows, Tab, Space, Enter, B) are queued for keyboard play (KeyPresses). The primary
// pointer's place and press are published as the world's Pointer.
// Not for reading the mouse anywhere else: feature code sees only the World's input state.
#include <memory>
#include <set>

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/platform/ScreenSize.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class SdlInput {
 public:
  explicit SdlInput(World& world) : world_(world) {}

  // One event, on a screen of `screen` pixels.
  void handle(const SDL_Event& event, ScreenSize screen);
  // Publishes this frame's touch count to the world.
  void beginFrame();

  // The button or toggle held down right now, for its pressed look; none while dragging.
  const GameObject* pressedObject() const;
  InputField* focusedField() const;

  // Drag distance in pixels below which a press still counts as a tap.
  static constexpr float kTapSlop = 10.0f;
  // Canvas units one wheel notch scrolls.
  static constexpr float kWheelStep = 60.0f;

 private:
  // A component pointer that goes null once its component is destroyed.
  template <typename T>
  struct Held {
    T* component = nullptr;
    std::weak_ptr<void> alive;
    void set(T* c) {
      component = c;
      alive = c ? c->lifetime() : std::weak_ptr<void>();
    }
    T* get() const { return component && !alive.expired() ? component : nullptr; }
  };

  void press(Vec2 pixel, ScreenSize screen);
  void move(Vec2 pixel, ScreenSize screen);
  void release(Vec2 pixel, ScreenSize screen);
  void wheel(const SDL_MouseWheelEvent& e, ScreenSize screen);
  void key(const SDL_KeyboardEvent& e);
  void playKey(const SDL_KeyboardEvent& e);
  void focus(InputField* field);

  World& world_;
  bool mouseHeld_ = false;  // a real mouse button, not one SDL made from a touch
  bool pointerDown_ = false;
  bool dragging_ = false;
  Vec2 downAt_;
  Vec2 lastAt_;
  Held<Component> pressed_;
  Held<ScrollRect> dragView_;
  Held<InputField> focused_;
  std::set<SDL_FingerID> fingers_;
};

}  // namespace engine

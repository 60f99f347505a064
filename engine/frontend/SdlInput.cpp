/*
 * Routes SDL events into the world, with the pointer as a small state machine: a press notes the
 * button and the scroll view under it, moves may turn it into a drag, and the release decides
 * between drag and tap. Pointer positions arrive in pixels and are converted through the primary
 * canvas space at each use. Keys go to the focused field if there is one, otherwise to the
 * play-key queue. Events come first in a frame, then beginFrame, so that the touch count includes
 * them.
 */
#include "engine/frontend/SdlInput.h"

#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/frontend/CanvasSpace.h"
#include "engine/frontend/ScrollLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyPresses.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tap.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Climbs from the touched object to the nearest button or toggle, so a press on a button's label
// finds the button. On one object that has both, the button wins; a null hit gives null.
Component* pressable(GameObject* hit) {
  for (auto* o = hit; o; o = o->parent()) {
    if (auto* b = o->getComponent<Button>())
      return b;
    if (auto* t = o->getComponent<Toggle>())
      return t;
  }
  return nullptr;
}

// The topmost active, interactable input field under `point`.
InputField* fieldAt(World& world, Vec2 point, Vec2 canvasSize) {
  InputField* hit = nullptr;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeSelf() || o.destroyed())
      return;
    auto* field = o.getComponent<InputField>();
    if (field && field->enabled() && field->interactable && o.getComponent<RectTransform>() &&
        worldRect(o, canvasSize).contains(point))
      hit = field;
    for (auto& child : o.children())
      walk(*child);
  };
  world.forEachRoot([&](GameObject& root) { walk(root); });
  return hit;
}

}  // namespace

void SdlInput::handle(const SDL_Event& event, ScreenSize screen) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT)
        return;
      // SDL can report a touch both as a finger and as a mouse event with this id. Counting both
      // would make one finger two touches; the press itself is still handled below.
      if (event.button.which != SDL_TOUCH_MOUSEID)
        mouseHeld_ = true;
      press({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, screen);
      return;
    case SDL_MOUSEMOTION:
      move({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, screen);
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT)
        return;
      if (event.button.which != SDL_TOUCH_MOUSEID)
        mouseHeld_ = false;
      release({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, screen);
      return;
    case SDL_MOUSEWHEEL:
      wheel(event.wheel, screen);
      return;
    case SDL_FINGERDOWN:
      // A set keyed by finger id, so a repeated down counts once and an up for an unknown finger
      // changes nothing.
      fingers_.insert(event.tfinger.fingerId);
      return;
    case SDL_FINGERUP:
      fingers_.erase(event.tfinger.fingerId);
      return;
    case SDL_KEYDOWN:
      key(event.key);
      return;
    case SDL_TEXTINPUT:
      if (auto* field = focusedField())
        field->typeText(event.text.text);
      return;
    default:
      return;
  }
}

void SdlInput::beginFrame() {
  world_.setTouchCount(static_cast<int>(fingers_.size()) + (mouseHeld_ ? 1 : 0));
}

const GameObject* SdlInput::pressedObject() const {
  auto* c = pressed_.get();
  return c && !dragging_ ? &c->gameObject() : nullptr;
}

InputField* SdlInput::focusedField() const {
  // A field on a screen that has gone away takes no more typing.
  auto* field = focused_.get();
  // The field stays in focused_ meanwhile, so it takes typing again if its screen comes back
  // before the focus moves.
  return field && field->isActiveAndEnabled() ? field : nullptr;
}

void SdlInput::press(Vec2 pixel, ScreenSize screen) {
  CanvasSpace space = primaryCanvasSpace(world_, screen);
  Vec2 point = space.toCanvas(pixel);
  pointerDown_ = true;
  dragging_ = false;
  // downAt_ stays put to measure the tap slop; lastAt_ follows each move to give the drag's steps.
  downAt_ = lastAt_ = pixel;
  pointer(world_).press(point, space.size);
  pressed_.set(pressable(touchedAt(world_, point, space.size)));
  // Chosen here and kept until the release, so a drag goes on scrolling this view after the
  // pointer has left it.
  dragView_.set(scrollViewAt(world_, point, space.size));
}

void SdlInput::move(Vec2 pixel, ScreenSize screen) {
  if (!pointerDown_)
    return;
  {
    CanvasSpace space = primaryCanvasSpace(world_, screen);
    pointer(world_).moveTo(space.toCanvas(pixel), space.size);
  }
  // Straight-line distance: 6 across and 8 down is exactly 10 and still a tap. Without a scroll
  // view under the press it never becomes a drag, and once it is one, moving back does not undo
  // it.
  if (!dragging_ && std::hypot(pixel.x - downAt_.x, pixel.y - downAt_.y) > kTapSlop &&
      dragView_.get())
    dragging_ = true;
  if (dragging_) {
    if (auto* view = dragView_.get()) {
      CanvasSpace space = primaryCanvasSpace(world_, screen);
      // The step is the way since the last move, not since the press, turned from pixels into
      // canvas units.
      dragScrollView(*view,
                     {(pixel.x - lastAt_.x) / space.scale, (pixel.y - lastAt_.y) / space.scale},
                     space.size);
    }
  }
  lastAt_ = pixel;
}

void SdlInput::release(Vec2 pixel, ScreenSize screen) {
  if (!pointerDown_)
    return;
  pointerDown_ = false;
  pointer(world_).release();
  // Saved before the state is cleared, since it decides below whether this release is a tap.
  bool wasDrag = dragging_;
  dragging_ = false;
  pressed_.set(nullptr);
  dragView_.set(nullptr);
  if (wasDrag)
    return;
  CanvasSpace space = primaryCanvasSpace(world_, screen);
  Vec2 point = space.toCanvas(pixel);
  // Focus first: a tap that opens another screen should not leave a hidden field focused.
  focus(fieldAt(world_, point, space.size));
  tapAt(world_, point, space.size, drawnByItsAnimator);
}

void SdlInput::wheel(const SDL_MouseWheelEvent& e, ScreenSize screen) {
  CanvasSpace space = primaryCanvasSpace(world_, screen);
  Vec2 pointer{static_cast<float>(e.mouseX), static_cast<float>(e.mouseY)};
  auto* view = scrollViewAt(world_, space.toCanvas(pointer), space.size);
  if (!view)
    return;
  // SDL negates the wheel's values when the direction is flipped; this undoes it, so both settings
  // scroll alike.
  float flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  float notchesY = e.preciseY * flip, notchesX = e.preciseX * flip;
  // Turning the wheel away shows what lies above; a horizontal-only view takes it sideways.
  Vec2 delta{-notchesX * kWheelStep, notchesY * kWheelStep};
  // One notch away from the user then moves the content 60 units right, towards its left end.
  if (view->horizontal && !view->vertical && notchesX == 0)
    delta = {notchesY * kWheelStep, 0};
  dragScrollView(*view, delta, space.size);
}

void SdlInput::key(const SDL_KeyboardEvent& e) {
  SDL_Keycode k = e.keysym.sym;
  if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
    // A held key sends repeats; the world gets one back press for the whole hold.
    if (!e.repeat)
      world_.pressBackKey();
    return;
  }
  auto* field = focusedField();
  if (!field) {
    playKey(e);
    return;
  }
  if (k == SDLK_BACKSPACE) {
    field->backspace();
  } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
    if (field->multiLine) {
      field->typeText("\n");
    } else {
      // On a single-line field Enter finishes the edit, through endEdit in focus.
      focus(nullptr);
    }
  }
}

void SdlInput::playKey(const SDL_KeyboardEvent& e) {
  const bool shift = (e.keysym.mod & KMOD_SHIFT) != 0;
  std::optional<Key> key;
  switch (e.keysym.sym) {
    case SDLK_LEFT:
      key = Key::Left;
      break;
    case SDLK_RIGHT:
      key = Key::Right;
      break;
    case SDLK_UP:
      key = Key::Up;
      break;
    case SDLK_DOWN:
      key = Key::Down;
      break;
    case SDLK_TAB:
      key = shift ? Key::BackTab : Key::Tab;
      break;
    case SDLK_SPACE:
      key = Key::Space;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = Key::Enter;
      break;
    case SDLK_b:
      key = Key::B;
      break;
    default:
      break;
  }
  // Held keys repeat the moves, never a press.
  if (key && (!e.repeat || *key == Key::Left || *key == Key::Right || *key == Key::Up ||
              *key == Key::Down))
    keyPresses(world_).press(*key);
}

void SdlInput::focus(InputField* field) {
  auto* current = focused_.get();
  // A second tap in the same field must not end its edit.
  if (current == field)
    return;
  if (current)
    current->endEdit();
  focused_.set(field);
  // SDL sends text events only while text input is started, so it is switched along with the
  // focus.
  if (field) {
    field->focused = true;
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace engine

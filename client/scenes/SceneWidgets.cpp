/*
 * Creates the objects and widgets that the scene builders put together. area and box make a placed
 * object, while text, image and tint add one component to an object that already exists; dialog,
 * inked and button combine these. The inDialog overloads and lobbyNoticeArea only compute places,
 * so their results are passed on to the functions that create objects. The returned references let
 * the caller adjust a widget or store a pointer to it.
 */
#include "client/scenes/SceneWidgets.h"

#include <algorithm>

namespace lottamo::scene {

engine::GameObject& area(engine::World& world, engine::GameObject& parent, const std::string& name,
                         Anchors where, bool active) {
  auto& object = world.createObject(name, &parent);
  auto& rect = object.addComponent<engine::RectTransform>();
  rect.anchorMin = {where.x0, where.y0};
  rect.anchorMax = {where.x1, where.y1};
  // With no extra size the rectangle is exactly the span between the two anchors and follows the
  // parent when it changes size.
  rect.sizeDelta = {0, 0};
  object.SetActive(active);
  return object;
}

engine::GameObject& box(engine::World& world, engine::GameObject& parent, const std::string& name,
                        engine::Vec2 centre, engine::Vec2 size, bool active) {
  auto& object = world.createObject(name, &parent);
  auto& rect = object.addComponent<engine::RectTransform>();
  // Both anchors sit on one point, so they add no extent and sizeDelta alone gives the width and
  // height.
  rect.anchorMin = rect.anchorMax = centre;
  rect.sizeDelta = size;
  object.SetActive(active);
  return object;
}

namespace {

constexpr float kUprightWidening = 2.1f, kUprightHeight = 0.6f;

// Distances from the middle grow 2.1 times: 0.36 becomes 0.5 - 0.14 * 2.1 = 0.206. A place such as
// 0.2 would land at -0.13, so it is held at 0.02 to stay on the screen.
float widened(float x) {
  return std::clamp(0.5f + (x - 0.5f) * kUprightWidening, 0.02f, 0.98f);
}

// No clamp is needed here: 0 to 1 maps onto 0.2 to 0.8.
float lowered(float y) {
  return 0.5f + (y - 0.5f) * kUprightHeight;
}

}  // namespace

Anchors inDialog(const SceneLayout& layout, Anchors wide) {
  if (!layout.portrait)
    return wide;
  return {widened(wide.x0), lowered(wide.y0), widened(wide.x1), lowered(wide.y1)};
}

engine::Vec2 inDialog(const SceneLayout& layout, engine::Vec2 wide) {
  if (!layout.portrait)
    return wide;
  return {widened(wide.x), lowered(wide.y)};
}

Anchors lobbyNoticeArea(const SceneLayout& layout) {
  // The notice keeps 8 percent of the bar's height free above and below. With a bar of 0.13 it
  // spans about 0.010 to 0.120 of the canvas.
  const float h = layout.accountBarHeight;
  return {0.22f, h * 0.08f, 0.78f, h * 0.92f};
}

engine::Text& text(engine::GameObject& object, const std::string& initial, int fontSize,
                   engine::TextAlign align) {
  auto& label = object.addComponent<engine::Text>(initial);
  label.fontSize = fontSize;
  label.alignment = align;
  return label;
}

engine::Image& image(engine::GameObject& object, const std::string& sprite) {
  return object.addComponent<engine::Image>(sprite);
}

engine::Image& tint(engine::GameObject& object, engine::Color color) {
  auto& picture = object.addComponent<engine::Image>();
  picture.color = color;
  return picture;
}

engine::GameObject& dialog(engine::World& world, engine::GameObject& canvas,
                           const std::string& name, Anchors card, engine::Color shade) {
  // Only the outer panel starts hidden. The card inside is active, so showing the panel is enough
  // to show both.
  auto& panel = area(world, canvas, name, {0, 0, 1, 1}, false);
  tint(panel, shade);
  image(area(world, panel, "Card", card), "panel");
  return panel;
}

engine::Text& inked(engine::World& world, engine::GameObject& parent, const std::string& name,
                    Anchors where, const std::string& words, int fontSize) {
  auto& label = text(area(world, parent, name, where), words, fontSize);
  label.color = kPaperInk;
  return label;
}

engine::Button& button(engine::World& world, engine::GameObject& parent, const std::string& name,
                       Anchors where, const std::string& sprite, const std::string& caption,
                       engine::Component& target, const std::string& method) {
  auto& object = area(world, parent, name, where);
  image(object, sprite);
  auto& pressable = object.addComponent<engine::Button>();
  // The method is given by name, so the compiler does not notice a misspelt one; the wiring check
  // reports it.
  pressable.bind(target, method);
  // A button with an empty caption gets no "Label" child, so code that looks for one must allow
  // for that.
  if (!caption.empty()) {
    auto& label = area(world, object, "Label", {0.05f, 0.1f, 0.95f, 0.9f});
    text(label, caption, 22).bold = true;
  }
  return pressable;
}

}  // namespace lottamo::scene

#pragma once
// Small builders for scene content: objects with a RectTransform placed by anchors (fractions of
// the parent, y down), and the widgets scenes are made of. They say what exists and where; the
// components decide what it does.
#include <string>

#include "client/scenes/SceneLayout.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lottamo::scene {

struct Anchors {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// A page's background picture for the screen's orientation ("bg_lobby", "bg_lobby_tall").
inline std::string backdrop(bool portrait, const std::string& name) {
  return portrait ? name + "_tall" : name;
}

// The paper of short notices: plain, so it keeps its look at any width.
inline constexpr engine::Color kNoticePaper{253, 252, 255, 255};

// A place on a dialog or a page laid out for a wide screen, moved for one held upright: twice
// as wide and a little lower in height about the centre, so cards and buttons keep their shape.
Anchors inDialog(const SceneLayout& layout, Anchors wide);
engine::Vec2 inDialog(const SceneLayout& layout, engine::Vec2 wide);

// Where the lobby's short notices show: over the middle of the account bar, between its buttons.
Anchors lobbyNoticeArea(const SceneLayout& layout);

// `wide` on a landscape screen, `tall` on one held upright.
inline Anchors oriented(bool portrait, Anchors wide, Anchors tall) {
  return portrait ? tall : wide;
}

// An object spanning `area` of its parent.
engine::GameObject& area(engine::World& world, engine::GameObject& parent, const std::string& name,
                         Anchors area, bool active = true);
// An object of a fixed size (canvas units) centred on a point given as fractions of its parent.
engine::GameObject& box(engine::World& world, engine::GameObject& parent, const std::string& name,
                        engine::Vec2 centre, engine::Vec2 size, bool active = true);

engine::Text& text(engine::GameObject& object, const std::string& initial, int fontSize,
                   engine::TextAlign align = engine::TextAlign::Center);
engine::Image& image(engine::GameObject& object, const std::string& sprite);
engine::Image& tint(engine::GameObject& object, engine::Color color);

// Words on the paper panels.
inline constexpr engine::Color kPaperInk{0x1a, 0x1f, 0x4d, 0xff};

// A modal window over all of `canvas`: a shade of `shade` that keeps what lies beneath from being
// seen as usable or tapped, and a paper child "Card" spanning `card`. Built hidden.
engine::GameObject& dialog(engine::World& world, engine::GameObject& canvas,
                           const std::string& name, Anchors card, engine::Color shade);
// A text in the paper's ink on an object spanning `where` of `parent`.
engine::Text& inked(engine::World& world, engine::GameObject& parent, const std::string& name,
                    Anchors where, const std::string& words, int fontSize);

// A button with a picture and a caption child "Label", bound to `method` of `target`.
engine::Button& button(engine::World& world, engine::GameObject& parent, const std::string& name,
                       Anchors where, const std::string& sprite, const std::string& caption,
                       engine::Component& target, const std::string& method);

}  // namespace lottamo::scene

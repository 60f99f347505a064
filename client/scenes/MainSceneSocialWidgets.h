#pragma once
// Pieces the social builders share: reaction slots and emoji bars, avatars and words on paper.
#include <string>
#include <vector>

#include "client/scenes/MainSceneSocialParts.h"
#include "client/scenes/SceneWidgets.h"

namespace lottamo {
class DisableAllEmojis;
class GlobalImageHandler;
class StickerButton;
}  // namespace lottamo

namespace engine {
class ScrollRect;
}  // namespace engine

namespace lottamo::scene {

inline const engine::Color kInk{60, 20, 90, 255};  // words on paper
inline const engine::Color kShadeColour{0, 0, 0, 170};
// Board and list rows: plain, so a row keeps its look at any width.
inline const engine::Color kRowColour{21, 101, 192, 255};

// Where a part goes on a wide screen, and on one held upright.
inline Anchors byShape(const SceneLayout& layout, Anchors wide, Anchors upright) {
  return layout.portrait ? upright : wide;
}

// Words on a panel's paper.
engine::Text& inkText(engine::World& world, engine::GameObject& parent, const std::string& name,
                      Anchors where, const std::string& words, int fontSize,
                      engine::TextAlign align = engine::TextAlign::Center);
// A round picture of a person, the female avatar until a picture comes.
engine::Image& avatarImage(engine::World& world, engine::GameObject& parent,
                           const std::string& name, Anchors where);
// The paper of a card spanning `where` of the canvas: the wide panel, or the tall one when the
// card is taller than wide on this screen, so its edge is never drawn far out of shape.
engine::Image& paper(engine::GameObject& card, const SceneLayout& layout, Anchors where);
// A square "X" button of a fixed size in the top right corner of `card`, bound to `method` of
// `target`.
engine::Button& closeButton(engine::World& world, engine::GameObject& card,
                            engine::Component& target, const std::string& method);
// A full-screen modal panel: the shade, a paper card in `card`, and a close button bound to
// `method` of `target` at the card's top right.
engine::GameObject& modalPanel(engine::World& world, engine::GameObject& parent,
                               const SceneLayout& layout, const std::string& name, Anchors card,
                               engine::Component& target, const std::string& method);
// `count` reaction slots in a grid of `columns` over `where`, hidden until a reaction comes.
// `hideOnShow` (may be null) hides them each time its panel shows.
std::vector<EmojiProps*> emojiSlots(engine::World& world, engine::GameObject& parent,
                                    const std::string& name, Anchors where, int count, int columns,
                                    GlobalImageHandler& images, DisableAllEmojis* hideOnShow);
// A vertical scroll view over `where` whose "Content" stacks its entries from the top.
struct ScrollList {
  engine::GameObject* view;
  engine::ScrollRect* scroll;
  engine::GameObject* content;
};
ScrollList verticalList(engine::World& world, engine::GameObject& parent, const std::string& name,
                        Anchors where, float spacing);
// The sticker buttons "Sticker1".."Sticker12" in a grid of `columns` filling `grid`; the caller
// says where each sends.
std::vector<StickerButton*> stickerButtons(engine::World& world, engine::GameObject& grid,
                                           int columns);
// The emoji buttons that react from `window` (0 to 4), in `rows` rows.
void emojiBar(engine::World& world, engine::GameObject& parent, Anchors where, int window,
              EmojiReactions& reactions, int rows = 1);

}  // namespace lottamo::scene

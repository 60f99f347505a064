/*
 * Builds the small pieces of interface that the social builders put together: labels, avatars,
 * paper cards, modal panels, reaction slots, scroll lists and send buttons. The helpers add
 * objects under a parent from the caller and hand back what the caller still has to wire, while
 * the emoji bar wires its buttons itself. Places are fractions of the parent, with y counted from
 * the top. The grids share one scheme: index modulo columns gives the column, index divided by
 * columns gives the row, and a margin is cut from each cell.
 */
#include "client/scenes/MainSceneSocialWidgets.h"

#include "client/chat/DisableAllEmojis.h"
#include "client/chat/EmojiButton.h"
#include "client/chat/EmojiProps.h"
#include "client/chat/StickerButton.h"
#include "client/media/GlobalImageHandler.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo::scene {

engine::Text& inkText(engine::World& world, engine::GameObject& parent, const std::string& name,
                      Anchors where, const std::string& words, int fontSize,
                      engine::TextAlign align) {
  auto& label = text(area(world, parent, name, where), words, fontSize, align);
  label.color = kInk;
  return label;
}

engine::Image& avatarImage(engine::World& world, engine::GameObject& parent,
                           const std::string& name, Anchors where) {
  auto& picture = image(area(world, parent, name, where), "avatar_female");
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  return picture;
}

// `where` must be in fractions of the whole canvas, since the shape is judged in canvas units. On
// a 1000 by 500 canvas a card 0.4 wide and 0.6 high is 400 by 300 and gets "panel"; on a 500 by
// 1000 one it is 200 by 600 and gets "panel_tall". A square card takes the wide one.
engine::Image& paper(engine::GameObject& card, const SceneLayout& layout, Anchors where) {
  const float wide = (where.x1 - where.x0) * layout.canvasSize.x;
  const float high = (where.y1 - where.y0) * layout.canvasSize.y;
  return image(card, wide >= high ? "panel" : "panel_tall");
}

engine::Button& closeButton(engine::World& world, engine::GameObject& card,
                            engine::Component& target, const std::string& method) {
  constexpr float kSide = 52, kInset = 10;
  auto& close = button(world, card, "CloseButton", {}, "button_square_orange", "X", target, method);
  auto* rect = close.gameObject().getComponent<engine::RectTransform>();
  // With both anchors on one point the size is just `sizeDelta`, so the button does not stretch
  // with the card. The pivot sits on the same corner, so the offset is the gap from the card's
  // edges: 10 units in and 10 down.
  rect->anchorMin = rect->anchorMax = {1, 0};
  rect->pivot = {1, 0};
  rect->sizeDelta = {kSide, kSide};
  rect->anchoredPosition = {-kInset, kInset};
  return close;
}

// Returns the panel, not the card: callers fetch the card with findChild("Card"), so that name
// must stay. `card` serves both as the place within the panel and as the canvas span for `paper`,
// which agree only when `parent` fills the canvas.
engine::GameObject& modalPanel(engine::World& world, engine::GameObject& parent,
                               const SceneLayout& layout, const std::string& name, Anchors card,
                               engine::Component& target, const std::string& method) {
  auto& panel = area(world, parent, name, {0, 0, 1, 1}, false);
  tint(panel, kShadeColour);
  auto& sheet = area(world, panel, "Card", card);
  paper(sheet, layout, card);
  panel.addComponent<engine::Animator>(engine::AnimatorController{"Zoom", {"Zoom"}, {}});
  closeButton(world, sheet, target, method);
  return panel;
}

std::vector<EmojiProps*> emojiSlots(engine::World& world, engine::GameObject& parent,
                                    const std::string& name, Anchors where, int count, int columns,
                                    GlobalImageHandler& images, DisableAllEmojis* hideOnShow) {
  auto& field = area(world, parent, name, where);
  // Rounds up so that a part-filled last row still gets its space: 5 slots in 3 columns make 2
  // rows. A `count` of 0 gives 0 rows, but then the loop that divides by `rows` does not run.
  // `columns` must be above 0.
  const int rows = (count + columns - 1) / columns;
  std::vector<EmojiProps*> slots;
  for (int i = 0; i < count; ++i) {
    const float w = 1.0f / columns, h = 1.0f / rows;
    const float x = (i % columns) * w, y = (i / columns) * h;
    auto& slot = area(world, field, "Slot" + std::to_string(i),
                      {x + w * 0.1f, y + h * 0.08f, x + w * 0.9f, y + h * 0.92f}, false);
    tint(slot, kNoticePaper).raycastTarget = false;
    auto& props = slot.addComponent<EmojiProps>();
    auto& emojiPicture = image(area(world, slot, "Emoji", {0.06f, 0.1f, 0.44f, 0.9f}), "emoji_1");
    emojiPicture.preserveAspect = true;
    props.emojiImage = &emojiPicture;
    props.proImage = &avatarImage(world, slot, "Picture", {0.48f, 0.1f, 0.92f, 0.56f});
    props.name_ = &inkText(world, slot, "Name", {0.46f, 0.56f, 0.95f, 0.9f}, "", 14);
    props.images = &images;
    props.emojiSprites = emojiSprites();
    props.maleAvatar = engine::Sprite::ofAsset("avatar_male");
    props.femaleAvatar = engine::Sprite::ofAsset("avatar_female");
    if (hideOnShow)
      hideOnShow->emojisList.push_back(&slot);
    slots.push_back(&props);
  }
  return slots;
}

ScrollList verticalList(engine::World& world, engine::GameObject& parent, const std::string& name,
                        Anchors where, float spacing) {
  auto& view = area(world, parent, name, where);
  // Content is pinned across the view's top edge: its width follows the view, and it starts with
  // no height of its own.
  auto& content = world.instantiate("Content", &view, [spacing](engine::GameObject& o) {
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.sizeDelta = {0, 0};
    o.addComponent<engine::ListLayout>().spacing = spacing;
  });
  auto& scroll = view.addComponent<engine::ScrollRect>();
  scroll.content = &content;
  return {&view, &scroll, &content};
}

std::vector<StickerButton*> stickerButtons(engine::World& world, engine::GameObject& grid,
                                           int columns) {
  const int rows = (kStickers + columns - 1) / columns;
  std::vector<StickerButton*> senders;
  for (int n = 1; n <= kStickers; ++n) {
    const float w = 1.0f / columns, h = 1.0f / rows;
    const float x = ((n - 1) % columns) * w, y = ((n - 1) / columns) * h;
    auto& object = area(world, grid, "Sticker" + std::to_string(n),
                        {x + w * 0.06f, y + h * 0.05f, x + w * 0.94f, y + h * 0.95f});
    image(object, "sticker_" + std::to_string(n)).preserveAspect = true;
    auto& sender = object.addComponent<StickerButton>();
    // The index sent is 1-based while the grid counts from 0. In 4 columns sticker 6 has grid
    // index 5, so it lands in column 1 of row 1, and it is found at element 5 of the returned
    // list.
    sender.chatIndex = n;
    object.addComponent<engine::Button>().bind(sender, "send");
    senders.push_back(&sender);
  }
  return senders;
}

void emojiBar(engine::World& world, engine::GameObject& parent, Anchors where, int window,
              EmojiReactions& reactions, int rows) {
  auto& bar = area(world, parent, "EmojiBar", where);
  // Here the rows are given and the columns follow, rounded up: 8 emojis in 1 row make 8 columns,
  // in 3 rows 3 columns with one cell left empty. `rows` must be above 0.
  const int columns = (kEmojis + rows - 1) / rows;
  for (int n = 1; n <= kEmojis; ++n) {
    const float w = 1.0f / columns, h = 1.0f / rows;
    const float x = ((n - 1) % columns) * w, y = ((n - 1) / columns) * h;
    auto& object = area(world, bar, "Emoji" + std::to_string(n),
                        {x + w * 0.06f, y + h * 0.04f, x + w * 0.94f, y + h * 0.96f});
    auto& picture = image(object, "emoji_" + std::to_string(n));
    picture.preserveAspect = true;
    auto& sender = object.addComponent<EmojiButton>();
    sender.emojiIndex = n;
    sender.window = window;
    // Kept as a plain pointer, so the reaction controller has to live as long as the buttons.
    sender.emojiReactions = &reactions;
    object.addComponent<engine::Button>().bind(sender, "send");
  }
}

}  // namespace lottamo::scene

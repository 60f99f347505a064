// The game page's share of players together. Objects by name (under "MainCanvas/GamePage"):
//   "ChatButton"           opens "StickerPicker", whose "Sticker1".."Sticker12" send a sticker
//   "ChatBubble"           the speech bubble ("Picture", "Sticker"), drawn while it plays
//   "OnlinePlayers"        the strip of player cards ("Content/PlayerCard", "Name", "Picture")
//   ".../WinPanel/EmojiBar/Emoji1".."Emoji8" and "Reactions" on each result panel
#include <algorithm>

#include "client/chat/ChatLiveEvents.h"
#include "client/chat/DisableAllEmojis.h"
#include "client/chat/EmojiReactions.h"
#include "client/chat/GameChatProps.h"
#include "client/chat/InGameChat.h"
#include "client/chat/StickerButton.h"
#include "client/chat/StickerScrollHandler.h"
#include "client/game/GamePageTicketUiManager.h"
#include "client/game/GameResultPanels.h"
#include "client/lobby/InvokeWinnerListUIupdate.h"
#include "client/lobby/OnlinePlayerList.h"
#include "client/lobby/OnlinePlayersLiveEvents.h"
#include "client/lobby/PlayerCard.h"
#include "client/media/GlobalImageHandler.h"
#include "client/panels/GamePanelManagement.h"
#include "client/scenes/MainSceneSocialWidgets.h"
#include "engine/ui/EffectAnimations.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo::scene {

namespace {

// The strip of players and the chat button take the bottom of the cards' area, whatever shape
// the page has given it, and the cards keep the rest.
struct StripAreas {
  // Both places are anchors within the game page, as fractions with y growing downwards.
  Anchors strip, chatButton;
};

// Shortens the cards' area in place and returns the freed band, so it may run only once per page:
// a second call would cut off another strip. For example, if the cards end at 0.95 and 84 units
// come to 0.1 of the height, the band runs from 0.85 to 0.95 and the cards now end at 0.844.
StripAreas takeBottomOfCards(MainSceneParts& parts) {
  constexpr float kStripUnits = 84, kGap = 0.006f;
  const auto& layout = parts.layout;
  auto& cards =
      *parts.gamePage->Ticket_scrollView->gameObject().getComponent<engine::RectTransform>();
  // Read before the anchor is moved below, because the band keeps the cards' old lower edge.
  const float bottom = cards.anchorMax.y;
  const float top = bottom - layout.down(kStripUnits);
  cards.anchorMax.y = top - kGap;
  // The button is 84 * 0.9 = 75.6 units wide. Trimming 5% (4.2 units) at the top and bottom also
  // leaves 75.6 in height, so it is square, and the strip stops two gaps to its left.
  const float side = layout.across(kStripUnits * 0.9f);
  const float right = cards.anchorMax.x;
  return {{cards.anchorMin.x, top, right - side - 2 * kGap, bottom},
          {right - side, top + layout.down(kStripUnits * 0.05f), right,
           bottom - layout.down(kStripUnits * 0.05f)}};
}

// Over a shade that closes it when tapped beside the stickers.
void buildPicker(engine::World& world, const SceneLayout& layout, engine::GameObject& page,
                 InGameChat& chat) {
  // The picker is the shade itself, with the card as its child, so showing or hiding this one
  // object deals with both.
  auto& picker = area(world, page, "StickerPicker", {0, 0, 1, 1}, false);
  tint(picker, kShadeColour);
  picker.addComponent<engine::Button>().bind(chat, "hideStickers");
  const Anchors where{0.5f, 0.36f, 0.99f, 0.86f};
  auto& card = area(world, picker, "Card", where);
  paper(card, layout, where);
  inkText(world, card, "Title", {0.05f, 0.03f, 0.8f, 0.14f}, "Send a sticker", 24).bold = true;
  closeButton(world, card, chat, "hideStickers");
  auto& view = area(world, card, "Stickers", {0.04f, 0.17f, 0.96f, 0.96f});
  auto& grid = area(world, view, "Grid", {0, 0, 1, 1});
  auto& scroll = view.addComponent<engine::ScrollRect>();
  scroll.content = &grid;
  // The handler sits on the picker but works on the scroll view inside the card.
  picker.addComponent<StickerScrollHandler>().emojiStickerRect = &scroll;
  // Tells each sticker button which chat to send through. The lobby's buttons come from the same
  // helper and get inLobbyChat instead.
  for (auto* sender : stickerButtons(world, grid, 4))
    sender->inGameChat = &chat;
  chat.chatsStickers = &picker;
}

// Builds the bubble together with the animation that ends it. GameChatProps holds what one message
// shows, and the chat drives it through the two pointers set at the end.
void buildBubble(engine::World& world, engine::GameObject& page, MainSceneParts& parts,
                 InGameChat& chat) {
  auto& bubble = area(world, page, "ChatBubble", {0.62f, 0.5f, 0.98f, 0.86f});
  image(bubble, "bubble").raycastTarget = false;
  auto& props = bubble.addComponent<GameChatProps>();
  props.proImage = &avatarImage(world, bubble, "Picture", {0.06f, 0.08f, 0.36f, 0.56f});
  props.senderName = &inkText(world, bubble, "Name", {0.03f, 0.56f, 0.4f, 0.74f}, "", 20);
  props.senderName->bold = true;
  // "sticker_1" merely fills the image at the start; the props get the full sprite list to choose
  // from when a message comes.
  auto& sticker = image(area(world, bubble, "Sticker", {0.42f, 0.08f, 0.94f, 0.74f}), "sticker_1");
  sticker.preserveAspect = true;
  sticker.raycastTarget = false;
  props.chatTextImage = &sticker;
  props.images = parts.images;
  props.inGameChat = &chat;
  props._SpritesData = stickerSprites();
  props.maleAvatar = engine::Sprite::ofAsset("avatar_male");
  props.femaleAvatar = engine::Sprite::ofAsset("avatar_female");
  auto& animator = bubble.addComponent<engine::Animator>(engine::speechBubbleController());
  // Calls callChat on the props by name when the bubble's state has played for kBubbleSeconds. The
  // call is thus tied to the animation, and changing the length of one means changing the other.
  animator.bindEvent(engine::kBubbleState, engine::kBubbleSeconds, props, "callChat");
  chat.bubble = &props;
  chat.chatAnimator = &animator;
}

// The function given to the prefab runs whenever a card is made, long after this returns. It holds
// the world and the image handler by reference, so both must outlive the list of players.
engine::Prefab playerCardPrefab(engine::World& world, GlobalImageHandler& images) {
  return engine::Prefab("PlayerCard", [&world, &images](engine::GameObject& card) {
    auto& rect = card.addComponent<engine::RectTransform>();
    // Both x anchors are 0, so the width is the fixed 170 of sizeDelta, while the height follows
    // the strip, from 8% to 92% of it.
    rect.anchorMin = {0, 0.08f};
    rect.anchorMax = {0, 0.92f};
    rect.sizeDelta = {170, 0};
    tint(card, {255, 255, 255, 230}).raycastTarget = false;
    auto& props = card.addComponent<PlayerCard>();
    props.profileImage_ = &avatarImage(world, card, "Picture", {0.03f, 0.06f, 0.36f, 0.94f});
    props.name_ = &inkText(world, card, "Name", {0.36f, 0.06f, 0.98f, 0.94f}, "", 17,
                           engine::TextAlign::Left);
    props.images = &images;
    props.maleAvatar = engine::Sprite::ofAsset("avatar_male");
    props.femaleAvatar = engine::Sprite::ofAsset("avatar_female");
  });
}

// Builds a strip that scrolls sideways, with an empty content object that the list fills with
// cards from the prefab.
void buildOnlineStrip(engine::World& world, engine::GameObject& page, MainSceneParts& parts,
                      SocialParts& social, Anchors where) {
  auto& strip = area(world, page, "OnlinePlayers", where);
  tint(strip, {20, 10, 60, 200}).raycastTarget = false;
  auto& content = world.instantiate("Content", &strip, [](engine::GameObject& o) {
    auto& rect = o.addComponent<engine::RectTransform>();
    // Pinned to the strip's left edge at full height, with no width of its own while there are no
    // cards.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0, 1};
    rect.sizeDelta = {0, 0};
    auto& layout = o.addComponent<engine::ListLayout>();
    layout.axis = engine::ListLayout::Axis::Horizontal;
  });
  auto& scroll = strip.addComponent<engine::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.content = &content;
  auto& list = strip.addComponent<OnlinePlayerList>();
  list.contentPlayercardListobj = &content;
  list.onlinePlayerListScrollRect = &scroll;
  list.playerCard = playerCardPrefab(world, *parts.images);
  // The image handler also gets the list, so the link runs both ways: cards ask it for pictures,
  // and it can reach the list.
  parts.images->OnlinePlayerListCs = &list;
  social.onlineList = &list;
}

// Reactions beside the result's card on a wide screen, two rows above it on one held upright;
// the emoji bar clear of the panel's buttons: under the left reactions, or under the buttons
// under the card.
void buildResultReactions(engine::World& world, engine::GameObject& panel, int window,
                          MainSceneParts& parts, SocialParts& social,
                          std::vector<EmojiProps*>& slots) {
  const auto& layout = parts.layout;
  // One component per panel, shared by the slots of both sides, so the whole panel's reactions can
  // be dealt with together.
  auto& hide = panel.addComponent<DisableAllEmojis>();
  // Four slots a side: in four columns they make one row on an upright screen, in one column they
  // stand four high on a wide one.
  const int columns = layout.portrait ? 4 : 1;
  for (auto [name, where] :
       {std::pair{"ReactionsLeft",
                  byShape(layout, {0.02f, 0.18f, 0.28f, 0.72f}, {0.02f, 0.09f, 0.98f, 0.18f})},
        std::pair{"ReactionsRight",
                  byShape(layout, {0.72f, 0.18f, 0.98f, 0.72f}, {0.02f, 0.18f, 0.98f, 0.27f})}}) {
    auto side = emojiSlots(world, panel, name, where, 4, columns, *parts.images, &hide);
    // The left side is added first, so in the panel's list indexes 0 to 3 are the left slots and 4
    // to 7 the right ones.
    slots.insert(slots.end(), side.begin(), side.end());
  }
  emojiBar(world, panel, byShape(layout, {0.02f, 0.74f, 0.28f, 0.96f}, {0.1f, 0.8f, 0.9f, 0.88f}),
           window, *social.reactions, layout.portrait ? 1 : 2);
}

// The strip of players and the chat button lie under the result panels and whatever the page
// draws over those; the bubble and the picker stay on top.
void layUnderResults(engine::GameObject& page, const engine::GameObject& firstResult,
                     const std::vector<const engine::GameObject*>& under) {
  // The children are gathered first and moved afterwards, since SetAsLastSibling changes the very
  // list this loop walks through.
  std::vector<engine::GameObject*> over;
  bool fromResults = false;
  for (auto& child : page.children()) {
    // Once the first result panel is met the flag stays set, so children before it are left where
    // they are. If that panel is not a child of the page, nothing moves.
    fromResults = fromResults || child.get() == &firstResult;
    if (fromResults && std::find(under.begin(), under.end(), child.get()) == under.end())
      over.push_back(child.get());
  }
  // Moving them in their old order keeps that order among them. From cards, win, loss, strip, chat
  // button, bubble, picker the page becomes cards, strip, chat button, win, loss, bubble, picker.
  for (auto* o : over)
    o->SetAsLastSibling();
}

}  // namespace

// Adds the social parts to a game page that already has its cards and result panels. It needs
// buildSocialServices to have run, since the chat, leaderboards, online events and reactions are
// taken from SocialParts.
void buildSocialGame(engine::World& world, MainSceneParts& parts, SocialParts& social) {
  auto& page = *parts.panels->gamePanel;
  auto& chat = page.addComponent<InGameChat>();
  chat.chatLiveEvents = social.chat;
  social.inGameChat = &chat;
  // Must precede the strip and the chat button, which are placed in the band it frees.
  const auto bottom = takeBottomOfCards(parts);
  buildOnlineStrip(world, page, parts, social, bottom.strip);
  chat.chatIcon =
      &button(world, page, "ChatButton", bottom.chatButton, "chat_icon", "", chat, "showStickers")
           .gameObject();
  chat.chatIcon->getComponent<engine::Image>()->preserveAspect = true;
  buildBubble(world, page, parts, chat);
  buildPicker(world, parts.layout, page, chat);

  // The leaderboard service made earlier is linked to the page here, so the component on the page
  // can reach it.
  page.addComponent<InvokeWinnerListUIupdate>().leaderboardLiveEvents = social.leaderboards;
  parts.gamePage->onlinePlayers = social.onlineEvents;
  parts.gamePage->inGameChat = &chat;

  auto& results = *parts.canvas->getComponent<GameResultPanels>();
  auto& r = *social.reactions;
  // The normal panels pass window 3 and the real-game ones window 4. Each panel fills a list of
  // its own, so a win's slots are never mixed with a loss's.
  buildResultReactions(world, *results.normalGameWinningPanel, 3, parts, social, r.EmojiProps_4_4);
  buildResultReactions(world, *results.normalGameLossPanel, 3, parts, social, r.EmojiProps_4);
  buildResultReactions(world, *results.realGameWinPanel, 4, parts, social, r.EmojiProps_5_5);
  buildResultReactions(world, *results.realGameLossPanel, 4, parts, social, r.EmojiProps_5);
  const std::vector<const engine::GameObject*> under{&social.onlineList->gameObject(),
                                                     chat.chatIcon.get()};
  // Done last, when all the page's new children exist. The normal win panel marks where the
  // results begin: a result panel placed before it would stay beneath the strip.
  layUnderResults(page, *results.normalGameWinningPanel, under);
}

}  // namespace lottamo::scene

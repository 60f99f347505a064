// The lobby's share of players together. Objects by name (under "MainCanvas/GameLobby"):
//   "Social"             the column beside the rows of tiles (a band under them when upright):
//     "WinnerSlot1".."WinnerSlot5"  the latest classic winners ("Picture", "Name", "Bingos");
//                                   tap to view one; "Pop" shows a reaction sent to them
//     "PrizeWinners"     the latest three real-prize winners, turning ("Place0".."Place2");
//                        "SeeAll" opens "MainCanvas/RealWinnerList"
//     "Leader"           today's leader ("Picture", "Name", "Countdown"); "ToppersButton"
//   "Social/ChatButton"  opens "LobbyChat" ("List/Content" of "Entry" rows,
//                        "Sticker1".."Sticker12"); "ChatButton/Badge" counts what came unseen
#include "client/chat/ChatLiveEvents.h"
#include "client/chat/EmojiProps.h"
#include "client/chat/EmojiReactions.h"
#include "client/chat/GameLobbyChatProperties.h"
#include "client/chat/InLobbyChat.h"
#include "client/chat/StickerButton.h"
#include "client/game/ShowNormalGameWinner.h"
#include "client/lobby/LobbyScreenChatScroll.h"
#include "client/lobby/MostWinnerHandler.h"
#include "client/lobby/RealWinnerProps.h"
#include "client/lobby/RecentWinners.h"
#include "client/lobby/ThreeRealWinnerAnimation.h"
#include "client/lobby/WeeklyCounter.h"
#include "client/media/GlobalImageHandler.h"
#include "client/net/WebService.h"
#include "client/scenes/MainSceneSocialWidgets.h"
#include "engine/ui/EffectAnimations.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo::scene {

namespace {

const engine::Color kColumn{20, 16, 48, 200};
const engine::Color kSlot{255, 255, 255, 36};
const engine::Color kGold{255, 200, 60, 255};
constexpr double kSlideSeconds = 0.45;  // as long as the window draws "Enter"

// The winners take the top of the column on a wide screen and the left half of the band under
// the rows on one held upright; the prize winners and today's leader share the other half.
constexpr float kWinnersSpan = 0.48f;
// On a wide screen the column starts below the row of buttons under the account bar.
constexpr float kUnderBar = 0.085f;

// Turns a place in the wide column into one in the upright band. There x is halved to keep to the
// left side and y is divided by 0.48, so the winners' share fills the band's full height. The
// fifth slot, y 0.397 to 0.474, becomes about 0.827 to 0.988, and its x of 0.03 to 0.97 becomes
// 0.015 to 0.485.
Anchors inWinners(const SceneLayout& layout, Anchors a) {
  if (!layout.portrait)
    return a;
  return {a.x0 * 0.5f, a.y0 / kWinnersSpan, a.x1 * 0.5f, a.y1 / kWinnersSpan};
}

// A text that only carries data for other components (a slot's key, its picture's URL).
engine::Text& dataText(engine::World& world, engine::GameObject& parent, const std::string& name) {
  // It has no size and is never shown, but its string can still be written and read like that of a
  // visible text.
  return text(area(world, parent, name, {0, 0, 0, 0}, false), "", 10);
}

// Fills several parallel lists in RecentWinners, the viewer and the reactions. Slot i is at index
// i - 1 in each, so a pass of the loop must add exactly one entry to every list; skipping one
// would pair a winner with another's picture or key. The three components must already be in
// SocialParts.
void buildWinnerSlots(engine::World& world, engine::GameObject& column, MainSceneParts& parts,
                      SocialParts& social) {
  auto& winners = *social.winners;
  auto& viewer = *social.winnerViewer;
  auto& reactions = *social.reactions;
  const auto& layout = parts.layout;
  text(area(world, column, "WinnersTitle", inWinners(layout, {0.04f, 0.0f, 0.78f, 0.06f})),
       "RECENT WINNERS", 18)
      .bold = true;
  for (int i = 1; i <= 5; ++i) {
    // Slots are 0.083 apart and 0.077 high, leaving a gap of 0.006. The first starts at 0.065,
    // just under the title, and the fifth ends at 0.474, inside the winners' 0.48.
    const float y = 0.065f + (i - 1) * 0.083f;
    auto& slot = area(world, column, "WinnerSlot" + std::to_string(i),
                      inWinners(layout, {0.03f, y, 0.97f, y + 0.077f}));
    tint(slot, kSlot);
    // Binds to selectedWinner1 up to selectedWinner5 by name, so adding a slot also needs a
    // matching method on the viewer.
    slot.addComponent<engine::Button>().bind(viewer, "selectedWinner" + std::to_string(i));
    auto& picture = avatarImage(world, slot, "Picture", {0.02f, 0.06f, 0.28f, 0.94f});
    auto& name = text(area(world, slot, "Name", {0.3f, 0.04f, 0.98f, 0.52f}), "", 18,
                      engine::TextAlign::Left);
    name.bold = true;
    auto& at = text(area(world, slot, "GameTime", {0.3f, 0.52f, 0.72f, 0.96f}), "", 14,
                    engine::TextAlign::Left);
    winners.gameTimes.push_back(&at);
    auto& bingos = text(area(world, slot, "Bingos", {0.72f, 0.52f, 0.98f, 0.96f}), "", 16,
                        engine::TextAlign::Right);
    bingos.color = kGold;
    bingos.bold = true;
    // Shared by the winners' gameID_date_time and the viewer's gameID, so what is written for a
    // slot is also what the viewer reads.
    auto& when = dataText(world, slot, "GameDateTime");
    winners.NormalGameWinners.push_back(&name);
    winners.numberBingosTexts.push_back(&bingos);
    winners.gameID_date_time.push_back(&when);
    winners.gameKey.push_back(&dataText(world, slot, "Key"));
    winners.normalWinnersPropicUrl.push_back(&dataText(world, slot, "PictureUrl"));
    winners.NormalPlayerImages.push_back(&picture);
    // A small mark in the slot's corner, hidden at first and handed to the winners component to
    // switch on.
    auto& marker = area(world, slot, "Reacted", {0.9f, 0.6f, 0.98f, 0.95f}, false);
    image(marker, "emoji_1").preserveAspect = true;
    winners.recentWinnersEmojis.push_back(&marker);

    // A reaction to this winner pops up over the slot.
    auto& pop = area(world, slot, "Pop", {0.3f, -0.3f, 1.0f, 0.9f}, false);
    // The animation is put on this inner object, so it acts on the reaction inside while Pop keeps
    // the place given to it, which reaches 30% of a slot's height above the slot.
    auto& effect = area(world, pop, "Effect", {0, 0, 1, 1});
    effect.addComponent<engine::Animator>(engine::popUpController());
    // A single slot with no DisableAllEmojis to answer to. It is made active here, so showing or
    // hiding Pop is enough to show or hide the reaction.
    auto popped = emojiSlots(world, effect, "Reaction", {0, 0, 1, 1}, 1, 1, *parts.images, nullptr);
    popped.front()->gameObject().SetActive(true);
    reactions.recentWinnerPops.push_back(&pop);
    // The same text that holds the slot's key, so a pop-up can be matched to its winner even after
    // the slots have been filled with newer winners.
    reactions.recentWinnerPopKey.push_back(winners.gameKey.back());

    // The viewer gets the slots' own texts rather than ones of its own, so it shows whatever the
    // slot shows when tapped.
    viewer.names.push_back(&name);
    viewer.numBingos.push_back(&bingos);
    viewer.gameID.push_back(&when);
    viewer.winnerProfilePicURL.push_back(winners.normalWinnersPropicUrl.back());
  }
}

// Builds the box with three places. ThreeRealWinnerAnimation and RecentWinners are given the same
// pictures and names, so both work on one set of places and index p means the same place in each.
void buildPrizeWinners(engine::World& world, engine::GameObject& column, MainSceneParts& parts,
                       SocialParts& social) {
  auto& winners = *social.winners;
  // On a wide screen the box starts at 0.49, below the last slot's end at 0.474. Upright it starts
  // at x 0.51, to the right of the slots, which end at 0.485.
  auto& box =
      area(world, column, "PrizeWinners",
           byShape(parts.layout, {0.03f, 0.49f, 0.97f, 0.71f}, {0.51f, 0.01f, 0.99f, 0.52f}));
  tint(box, kSlot);
  text(area(world, box, "Title", {0.04f, 0.02f, 0.7f, 0.24f}), "PRIZE WINNERS", 16,
       engine::TextAlign::Left)
      .bold = true;
  auto& all = button(world, box, "SeeAll", {0.72f, 0.03f, 0.97f, 0.24f}, "button_blue", "ALL",
                     winners, "setRealGameWinnerList");
  // Made smaller to suit the low button. The lookup is unchecked and relies on button() naming its
  // text "Label".
  all.gameObject().findChild("Label")->getComponent<engine::Text>()->fontSize = 16;
  auto& turning = box.addComponent<ThreeRealWinnerAnimation>();
  turning.recentWinners = &winners;
  turning.images = parts.images;
  for (int p = 0; p < 3; ++p) {
    // The places are 0.3 wide with a gap of 0.03: 0.02 to 0.32, 0.35 to 0.65 and 0.68 to 0.98.
    const float x = 0.02f + p * 0.33f;
    auto& place = area(world, box, "Place" + std::to_string(p), {x, 0.27f, x + 0.3f, 0.98f});
    auto& picture = avatarImage(world, place, "Picture", {0.15f, 0.0f, 0.85f, 0.66f});
    auto& name = text(area(world, place, "Name", {0, 0.68f, 1, 1}), "", 16);
    turning.proImages.push_back(&picture);
    turning.winnerNames.push_back(&name);
    winners.RealPrizeWinnerImage_.push_back(&picture);
    winners.RealPrizeWinnerName_.push_back(&name);
    // A prize winner leads to the list of them all, where each opens its viewer.
    place.addComponent<engine::Button>().bind(winners, "setRealGameWinnerList");
  }
  // A soft flash over the places at each turn.
  auto& sparkle = area(world, box, "ChangeEffect", {0.0f, 0.25f, 1.0f, 1.0f}, false);
  // Nearly clear, and it takes no taps, so the places beneath can be pressed even during the
  // flash.
  tint(sparkle, {255, 255, 255, 40}).raycastTarget = false;
  // Plays each time the display turns and shows it.
  sparkle.addComponent<engine::Animator>(engine::AnimatorController{
      engine::kPopUpState,
      {engine::kPopUpState, engine::kHiddenState},
      {{engine::kPopUpState, engine::kHiddenState, "", {}, engine::kPopUpSeconds}}});
  // The flash goes from the pop-up state to the hidden one after kPopUpSeconds and has no way
  // back, so it plays once and must be started afresh at the next turn.
  turning.changeEffect = &sparkle;
}

// Builds today's leader. The toppers component writes the picture and name and the weekly counter
// the countdown, so both must be set in SocialParts before this.
void buildLeader(engine::World& world, engine::GameObject& column, const SceneLayout& layout,
                 SocialParts& social) {
  auto& toppers = *social.toppers;
  auto& leader = area(world, column, "Leader",
                      byShape(layout, {0.03f, 0.73f, 0.97f, 0.995f}, {0.51f, 0.54f, 0.99f, 0.99f}));
  tint(leader, kSlot);
  text(area(world, leader, "Title", {0.04f, 0.02f, 0.96f, 0.2f}), "TODAY'S LEADER", 16).bold = true;
  image(area(world, leader, "Crown", {0.04f, 0.2f, 0.3f, 0.36f}), "crown").preserveAspect = true;
  toppers.mostWinnerProfile = &avatarImage(world, leader, "Picture", {0.04f, 0.36f, 0.3f, 0.7f});
  // "Be the first!" stands until a leader's name is written over it.
  toppers.mostWinnerName = &text(area(world, leader, "Name", {0.32f, 0.24f, 0.99f, 0.46f}),
                                 "Be the first!", 18, engine::TextAlign::Left);
  toppers.mostWinnerName->bold = true;
  auto& countdown = text(area(world, leader, "Countdown", {0.33f, 0.46f, 0.98f, 0.66f}), "", 16,
                         engine::TextAlign::Left);
  countdown.color = kGold;
  // The counter was made elsewhere; this gives it the text in which it shows the time left.
  social.counter->timer = &countdown;
  auto& open = button(world, leader, "ToppersButton", {0.2f, 0.72f, 0.8f, 0.97f}, "button",
                      "TOPPERS", toppers, "showDailyToppers");
  // Set after the button is made, as the helper takes no font size in this call; it too depends on
  // the child being named "Label".
  open.gameObject().findChild("Label")->getComponent<engine::Text>()->fontSize = 18;
}

// Rows are made later, when the list is filled, and by then the SocialParts passed in is gone. The
// function therefore keeps its own copies of the images and viewers pointers and must not capture
// "social". The viewers pointer is read now, so it has to be set before this call.
engine::Prefab realWinnerEntry(engine::World& world, MainSceneParts& parts, SocialParts& social) {
  return engine::Prefab(
      "Entry", [&world, images = parts.images, viewers = social.viewers](engine::GameObject& row) {
        auto& rect = row.addComponent<engine::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 0};
        // The anchors span the list's width, so -16 makes a row 16 units narrower than the list;
        // 70 is its fixed height.
        rect.sizeDelta = {-16, 70};
        tint(row, kRowColour);
        auto& props = row.addComponent<RealWinnerProps>();
        props.proImage = &avatarImage(world, row, "Picture", {0.02f, 0.08f, 0.16f, 0.92f});
        props.name_ = &text(area(world, row, "Name", {0.18f, 0.1f, 0.5f, 0.9f}), "", 22,
                            engine::TextAlign::Left);
        props.date_ = &text(area(world, row, "Date", {0.5f, 0.1f, 0.75f, 0.9f}), "", 18);
        props.time_ = &text(area(world, row, "Time", {0.75f, 0.1f, 0.98f, 0.9f}), "", 18);
        props.images = images;
        props.viewers = viewers;
        props.maleAvatar = engine::Sprite::ofAsset("avatar_male");
        props.femaleAvatar = engine::Sprite::ofAsset("avatar_female");
        // The whole row is the button, and "share" is found by name on the row's own props, which
        // hold the viewers.
        row.addComponent<engine::Button>().bind(props, "share");
      });
}

// The window that "ALL" and the three places open. It hangs on the canvas rather than in the
// lobby, and its entries come from the prefab as the winners component fills the list.
void buildRealWinnerList(engine::World& world, MainSceneParts& parts, SocialParts& social) {
  auto& winners = *social.winners;
  auto& panel =
      modalPanel(world, *parts.canvas, parts.layout, "RealWinnerList",
                 byShape(parts.layout, {0.2f, 0.08f, 0.8f, 0.94f}, {0.03f, 0.1f, 0.97f, 0.92f}),
                 winners, "closeRealWinnerList");
  auto& card = *panel.findChild("Card");
  inkText(world, card, "Title", {0.05f, 0.03f, 0.85f, 0.13f}, "PRIZE WINNERS", 28).bold = true;
  auto list = verticalList(world, card, "List", {0.04f, 0.15f, 0.96f, 0.96f}, 6);
  winners.realWinnerPanel = &panel;
  // New rows go under the content object; the scroll rect beside it is kept to move the list.
  winners._parent_rwinner = list.content;
  winners.rwinner_scrollContent = list.scroll;
  winners.realWinnerEntry = realWinnerEntry(world, parts, social);
}

// Like the winners' rows, chat rows are made after this returns, so the images pointer is copied
// and the world, held by reference, must outlive the chat.
engine::Prefab lobbyChatEntry(engine::World& world, MainSceneParts& parts) {
  return engine::Prefab("Entry", [&world, images = parts.images](engine::GameObject& row) {
    auto& rect = row.addComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    // 16 units narrower than the list, and 84 high to leave room for the sticker.
    rect.sizeDelta = {-16, 84};
    tint(row, {255, 255, 255, 30}).raycastTarget = false;
    auto& props = row.addComponent<GameLobbyChatProperties>();
    props.proImage = &avatarImage(world, row, "Picture", {0.02f, 0.1f, 0.2f, 0.9f});
    auto& sticker = image(area(world, row, "Sticker", {0.24f, 0.04f, 0.5f, 0.96f}), "sticker_1");
    sticker.preserveAspect = true;
    sticker.raycastTarget = false;
    props.chatTextImage = &sticker;
    props.images = images;
    // A row gets the full sprite list and picks its sticker from it when filled, replacing the
    // "sticker_1" it was built with.
    props._SpritesData = stickerSprites();
    props.maleAvatar = engine::Sprite::ofAsset("avatar_male");
    props.femaleAvatar = engine::Sprite::ofAsset("avatar_female");
  });
}

// Slides in when shown; "status" 0 slides it out, and its frame then hides it.
engine::AnimatorController slidingPanel() {
  // Enter passes to Shown after 0.45 seconds. Leave is reached when "status" is 0, without a wait.
  // Nothing leads out of Leave, so opening the panel again depends on the animator starting over
  // at Enter.
  return engine::AnimatorController{
      "Enter",
      {"Enter", "Shown", "Leave"},
      {{"Enter", "Shown", "", {}, kSlideSeconds},
       {"", "Leave", "", {{"status", engine::AnimatorCondition::Op::Equals, 0}}, 0}}};
}

// Builds the chat window, its message list, the stickers to send and the button that opens it.
// InLobbyChat keeps the messages and the unread count, while LobbyScrollHandler, called frame
// here, closes the window. The "Social" column must already be in the lobby, since the button goes
// into it.
void buildLobbyChat(engine::World& world, MainSceneParts& parts, SocialParts& social) {
  auto& lobby = *parts.lobbyWindow;
  auto& chat = lobby.addComponent<InLobbyChat>();
  social.lobbyChat = &chat;
  chat.gameLobby = &lobby;
  chat.chatLiveEvents = social.chat;

  // Over a shade that closes it when tapped beside the chat.
  auto& panel = area(world, lobby, "LobbyChat", {0, 0, 1, 1}, false);
  tint(panel, kShadeColour);
  // The shade and the close button both go through this handler's callHideAnimation, so the card
  // slides out instead of vanishing at once.
  auto& frame = panel.addComponent<LobbyScrollHandler>();
  panel.addComponent<engine::Button>().bind(frame, "callHideAnimation");
  const auto where =
      byShape(parts.layout, {0.5f, 0.14f, 0.99f, 0.99f}, {0.03f, 0.12f, 0.97f, 0.97f});
  auto& card = area(world, panel, "Card", where);
  paper(card, parts.layout, where);
  auto& slide = card.addComponent<engine::Animator>(slidingPanel());
  inkText(world, card, "Title", {0.05f, 0.02f, 0.8f, 0.09f}, "LOBBY CHAT", 24).bold = true;
  closeButton(world, card, frame, "callHideAnimation");
  auto list = verticalList(world, card, "List", {0.04f, 0.11f, 0.96f, 0.72f}, 4);
  auto& view = *list.view;
  auto& content = *list.content;
  auto& scroll = *list.scroll;
  tint(view, {40, 30, 90, 255}).raycastTarget = false;
  // One state and no transitions, so the list keeps its look whatever "status" it is given; it is
  // here because the handler and the open button address this animator too.
  auto& listLook =
      view.addComponent<engine::Animator>(engine::AnimatorController{"Shown", {"Shown"}, {}});
  chat.lobbyChatPanel = &panel;
  chat.contentLobbyChatPanel = &content;
  chat.playersChatList = &scroll;
  chat.gameLobbyStickerPrefab = lobbyChatEntry(world, parts);

  // The stickers to send, a row that scrolls sideways when the panel is narrow.
  auto& row = area(world, card, "Stickers", {0.04f, 0.74f, 0.96f, 0.98f});
  auto& strip = area(world, row, "Strip", {0, 0, 1, 1});
  // A scroll view apart from the messages' own, so moving through the stickers leaves the messages
  // where they are.
  auto& rowScroll = row.addComponent<engine::ScrollRect>();
  rowScroll.horizontal = true;
  rowScroll.vertical = false;
  rowScroll.content = &strip;
  // Points the sticker buttons at the lobby's chat; in the game page the same kind of button gets
  // inGameChat.
  for (auto* sender : stickerButtons(world, strip, 6))
    sender->inLobbyChat = &chat;

  // The chat button at the end of the recent winners' title, with the unread badge on its
  // corner; the account bar has no room left for it.
  auto* column = lobby.findChild("Social");
  // Fits the end of the title row: the title stops at x 0.78 and the first slot starts at y 0.065,
  // so the button overlaps neither. inWinners moves it along with them on an upright screen.
  auto& open =
      area(world, *column, "ChatButton", inWinners(parts.layout, {0.8f, 0.0f, 0.97f, 0.062f}));
  image(open, "chat_icon").preserveAspect = true;
  // Captures references to objects that belong to the world, not to this function's own variables,
  // so they hold after it returns for as long as the chat's objects exist.
  open.addComponent<engine::Button>().onClick([&panel, &slide, &listLook, &frame] {
    // A tap while the chat is open closes it, through the same slide as the close button.
    if (panel.activeSelf()) {
      frame.callHideAnimation();
      return;
    }
    // Set before the panel is activated. With "status" still 0 from the last closing, the card
    // would go straight to Leave instead of sliding in.
    slide.SetInteger("status", 1);
    listLook.SetInteger("status", 1);
    panel.SetActive(true);
  });
  // Hidden until there is something to count. It sticks out over the button's corner, by 10% at
  // the top and 15% at the right.
  auto& badge = area(world, open, "Badge", {0.55f, -0.1f, 1.15f, 0.5f}, false);
  image(badge, "badge").preserveAspect = true;
  chat.chatCounterText = &text(area(world, badge, "Count", {0, 0.1f, 1, 0.9f}), "", 14);
  chat.chatCounterText->bold = true;
  chat.chatBadge = &badge;

  // Two scroll views go to the handler: chatRect is the sticker row and chats the message list.
  // Swapping them would compile but move the wrong one.
  frame.chatRect = &rowScroll;
  frame.chats = &scroll;
  frame.chat_anim = &slide;
  frame.chatList_anim = &listLook;
  // The same text as the badge's count, so the handler and InLobbyChat work on one number.
  frame.lobbyChatCountText = chat.chatCounterText;
  frame.lobbyChat = &chat;
}

}  // namespace

// Builds the lobby's column and what opens from it. RecentWinners is made first and stored in
// SocialParts, because the slots, the prize winners and the full list all add to it. The account
// bar's height and the edges of the rows of tiles must be settled in the layout by now.
void buildSocialLobby(engine::World& world, MainSceneParts& parts, SocialParts& social) {
  auto& winners = parts.canvas->addComponent<RecentWinners>();
  social.winners = &winners;
  winners.GlobalImageHandlerCS = parts.images;
  winners.webServiceCS = parts.webService;
  // Three defaults are set; defaultAvatar_ and the female one are the same picture.
  winners.defaultAvatar_ = engine::Sprite::ofAsset("avatar_female");
  winners.defaultMaleAvatar = engine::Sprite::ofAsset("avatar_male");
  winners.defaultFemaleAvatar = engine::Sprite::ofAsset("avatar_female");

  const auto& layout = parts.layout;
  // The bar's height as a fraction of the screen. With a bar of 0.1 the wide column would start at
  // 0.185; on an upright screen the column starts from the bottom of the rows instead.
  const float top = layout.accountBarHeight;
  auto& column =
      area(world, *parts.lobbyWindow, "Social",
           byShape(layout, {layout.lobbyRowsRight + 0.005f, top + kUnderBar, 0.995f, 0.99f},
                   {0.005f, layout.lobbyRowsBottom + 0.005f, 0.995f, 0.995f}));
  tint(column, kColumn).raycastTarget = false;
  // An empty object without size, hidden, which gives the winners component a preview panel to
  // refer to.
  auto& preview = area(world, column, "Preview", {0, 0, 0, 0}, false);
  winners.previewPanelRecentWinner = &preview;
  buildWinnerSlots(world, column, parts, social);
  buildPrizeWinners(world, column, parts, social);
  buildLeader(world, column, parts.layout, social);
  buildRealWinnerList(world, parts, social);
  // Comes after the column exists, since it looks the column up by name. Being added to the lobby
  // window later also makes the chat draw over the column.
  buildLobbyChat(world, parts, social);
}

}  // namespace lottamo::scene

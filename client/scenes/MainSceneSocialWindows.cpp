// The windows of players together, over the lobby. Objects by name (under "MainCanvas"):
//   "Toppers"            the toppers window: "Pages" (a snapping pager of "Yesterday", "Today",
//                        "Week", "AllTime", each with "Title", "Countdown", "Board/Content" of
//                        "Entry" rows and "Message"), "Tab0".."Tab3", "CloseButton"
//   "YesterdayTopper"    yesterday's topper: "Name", "Money", "Picture", "CloseButton"
//   "WinnerViewer"       a recent classic winner: "Picture1".."Picture5", "Name", "Bingos"
//   "TopperViewer"       a topper: "Board", "Picture", "Name", "Bingos", "Rank"
//   "RealWinnerViewer"   a real-prize winner: "Picture", "Name", "Date", "Time"
//   "RealWinnerList"     every recent real-prize winner: "List/Content" of "Entry" rows
// Each viewer has an "EmojiBar" ("Emoji1".."Emoji8") and "Reactions" slots.
#include "client/chat/DisableAllEmojis.h"
#include "client/chat/EmojiReactions.h"
#include "client/game/ShowNormalGameWinner.h"
#include "client/game/WinnerViewers.h"
#include "client/lobby/MostWinnerHandler.h"
#include "client/lobby/MostWinnerProp.h"
#include "client/lobby/RealWinnerProps.h"
#include "client/lobby/ToppersBoard.h"
#include "client/lobby/WeeklyCounter.h"
#include "client/lobby/YesterdayTopperAd.h"
#include "client/media/GlobalImageHandler.h"
#include "client/scenes/MainSceneSocialWidgets.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"

namespace lottamo::scene {

namespace {

// One row of a toppers board: rank, picture, first name and bingos; tap to view the topper.
engine::Prefab topperEntry(engine::World& world, MainSceneParts& parts, WinnerViewers& viewers) {
  // The lambda is kept in the prefab and runs for a row after this function has returned. It
  // therefore copies the `images` pointer instead of holding on to `parts`, while `world` and
  // `viewers` are held by reference and must outlive the prefab.
  return engine::Prefab(
      "Entry", [&world, images = parts.images, &viewers](engine::GameObject& row) {
        auto& rect = row.addComponent<engine::RectTransform>();
        // Both anchors lie on the top edge, so the row is 64 units high whatever the list's
        // height, and 16 units narrower than the list's content.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 0};
        rect.sizeDelta = {-16, 64};
        tint(row, kRowColour);
        auto& props = row.addComponent<MostWinnerProp>();
        props.winnerRank = &text(area(world, row, "Rank", {0.02f, 0.1f, 0.2f, 0.9f}), "", 20);
        props.userProfileImage = &avatarImage(world, row, "Picture", {0.2f, 0.08f, 0.34f, 0.92f});
        props.winnerName = &text(area(world, row, "Name", {0.36f, 0.1f, 0.7f, 0.9f}), "", 22,
                                 engine::TextAlign::Left);
        props.numberOfBingos = &text(area(world, row, "Bingos", {0.7f, 0.1f, 0.98f, 0.9f}), "", 20);
        props.images = images;
        props.viewers = &viewers;
        props.maleAvatar = engine::Sprite::ofAsset("avatar_male");
        props.femaleAvatar = engine::Sprite::ofAsset("avatar_female");
        // The tap goes to the row's own props, which hold the `viewers` pointer set above, so each
        // row opens the viewer for its own topper.
        row.addComponent<engine::Button>().bind(props, "share");
      });
}

// Builds one page of the pager and hands its parts to the page's ToppersBoard. The rows are not
// made here: the board gets an `entry` prefab and the list content to put them in. The page first
// fills its whole parent, and the caller then narrows it to its share of the strip.
ToppersBoard& board(engine::World& world, engine::GameObject& pages, const std::string& name,
                    const std::string& title, const std::string& message, int subWindow,
                    bool ranked, MainSceneParts& parts, WinnerViewers& viewers,
                    engine::Text** countdown) {
  auto& page = area(world, pages, name, {0, 0, 1, 1});
  inkText(world, page, "Title", {0.05f, 0.0f, 0.95f, 0.1f}, title, 28).bold = true;
  auto& clock = inkText(world, page, "Countdown", {0.05f, 0.1f, 0.95f, 0.17f}, "", 20);
  // The clock label is built on every page, but a caller passing null has no handle to it, so on
  // that page its text is left empty.
  if (countdown)
    *countdown = &clock;
  auto list = verticalList(world, page, "Board", {0.05f, 0.18f, 0.95f, 0.98f}, 6);
  tint(*list.view, {255, 255, 255, 60}).raycastTarget = false;
  auto& b = page.addComponent<ToppersBoard>();
  b.container = list.content;
  b.scroll = list.scroll;
  // The note starts hidden and lies outside the scrolling list, so it keeps its place over the
  // board when the list moves.
  auto& note = area(world, page, "Message", {0.1f, 0.4f, 0.9f, 0.55f}, false);
  b.messageObject = &note;
  b.message = &inkText(world, note, "Text", {0, 0, 1, 1}, message, 26);
  b.messageText = message;
  b.subWindow = subWindow;
  b.ranked = ranked;
  b.entry = topperEntry(world, parts, viewers);
  return b;
}

// Needs `social.viewers` to be set, as the rows point to it, and sets `social.toppers`, which
// buildYesterdayTopper uses. The handler and the counter sit on the canvas, not in the window,
// which starts hidden.
void buildToppers(engine::World& world, MainSceneParts& parts, SocialParts& social) {
  auto& toppers = parts.canvas->addComponent<MostWinnerHandler>();
  social.toppers = &toppers;
  auto& window =
      modalPanel(world, *parts.canvas, parts.layout, "Toppers",
                 byShape(parts.layout, {0.2f, 0.06f, 0.8f, 0.96f}, {0.03f, 0.1f, 0.97f, 0.92f}),
                 toppers, "closeToppers");
  auto& card = *window.findChild("Card");
  image(area(world, card, "Trophy", {0.04f, 0.02f, 0.14f, 0.12f}), "trophy").preserveAspect = true;
  auto& view = area(world, card, "Pages", {0.03f, 0.14f, 0.97f, 0.9f});
  // An anchor of 4 reaches past the view on purpose: the strip is four times as wide as the view,
  // one view for each board.
  auto& pages = area(world, view, "Strip", {0, 0, 4, 1});
  auto& scroll = view.addComponent<engine::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.content = &pages;
  auto& snap = view.addComponent<engine::ScrollSnap>();
  snap.scroll = &scroll;

  auto& counter = parts.canvas->addComponent<WeeklyCounter>();
  social.counter = &counter;
  // board() fills these two through its last argument, so the boards must be built before the
  // counter is given its labels further down.
  engine::Text* dayCount = nullptr;
  engine::Text* weekCount = nullptr;
  auto& viewers = *social.viewers;
  // Pages side by side in one strip four views wide.
  auto place = [&](ToppersBoard& b, int i) {
    // The anchors are fractions of the strip, not of the view. Page 2 runs from 0.5 to 0.75 of the
    // strip, and a quarter of four views is exactly one view.
    auto* rect = b.gameObject().getComponent<engine::RectTransform>();
    rect->anchorMin = {i / 4.0f, 0};
    rect->anchorMax = {(i + 1) / 4.0f, 1};
  };
  // The number after the message is the board's `subWindow`: both day boards share 2, the week has
  // 0 and all time has 1. It is not the page's place in the pager. Only the week and all-time
  // boards are `ranked`.
  auto& y = board(world, pages, "Yesterday", "YESTERDAY'S TOPPERS", "No Winners!", 2, false, parts,
                  viewers, nullptr);
  auto& d = board(world, pages, "Today", "TODAY'S TOPPERS", "Waiting for Winners !", 2, false,
                  parts, viewers, &dayCount);
  auto& w = board(world, pages, "Week", "WEEKLY TOPPERS", "Waiting for Winners !", 0, true, parts,
                  viewers, &weekCount);
  auto& a = board(world, pages, "AllTime", "ALL TIME TOPPERS", "Waiting for Winners !", 1, true,
                  parts, viewers, nullptr);
  int i = 0;
  // This order fixes each board's screen number, and the tab labels below must follow it: "TODAY"
  // is tab 1 and goes to screen 1. Moving a board here means moving its label too.
  for (auto* b : {&y, &d, &w, &a})
    place(*b, i++);
  toppers.yesterdayBoard = &y;
  toppers.dailyBoard = &d;
  toppers.weeklyBoard = &w;
  toppers.allTimeBoard = &a;
  toppers.winnerParent = &window;
  toppers.ScrollSnapCs = &snap;
  toppers.images = parts.images;
  toppers.maleAvatar = engine::Sprite::ofAsset("avatar_male");
  toppers.femaleAvatar = engine::Sprite::ofAsset("avatar_female");
  counter.timeCounterInList = dayCount;
  counter.dayCounterInList = weekCount;
  viewers.toppersPager = &snap;

  // Tabs under the pager go straight to a board.
  const char* tabs[] = {"YESTERDAY", "TODAY", "WEEK", "ALL TIME"};
  // Tabs are 0.22 wide and start 0.235 apart, which leaves a gap of 0.015. The last one runs from
  // 0.745 to 0.965, so a fifth would not fit on the card at this width.
  for (int t = 0; t < 4; ++t) {
    const float x = 0.04f + t * 0.235f;
    auto& tab = area(world, card, "Tab" + std::to_string(t), {x, 0.91f, x + 0.22f, 0.98f});
    image(tab, "button");
    text(area(world, tab, "Label", {0.05f, 0.1f, 0.95f, 0.9f}), tabs[t], 16).bold = true;
    // `t` is captured by value because the loop goes on changing it; by reference, the tabs would
    // not keep their own numbers. `snap` refers to the component on the view, not to a local
    // object, so it remains valid after this function ends.
    tab.addComponent<engine::Button>().onClick([&snap, t] { snap.goToScreen(t); });
  }
}

// Runs after buildToppers, because its last step hands the new component to the toppers handler
// through `social.toppers`.
void buildYesterdayTopper(engine::World& world, MainSceneParts& parts, SocialParts& social) {
  auto& ad = parts.canvas->addComponent<YesterdayTopperAd>();
  social.yesterdayTopper = &ad;
  auto& window =
      modalPanel(world, *parts.canvas, parts.layout, "YesterdayTopper",
                 byShape(parts.layout, {0.3f, 0.18f, 0.7f, 0.82f}, {0.1f, 0.28f, 0.9f, 0.72f}), ad,
                 "closeWindow");
  auto& card = *window.findChild("Card");
  image(area(world, card, "Trophy", {0.38f, 0.04f, 0.62f, 0.26f}), "trophy").preserveAspect = true;
  inkText(world, card, "Title", {0.05f, 0.26f, 0.95f, 0.36f}, "YESTERDAY'S TOPPER", 26).bold = true;
  ad.ProfileImg = &avatarImage(world, card, "Picture", {0.35f, 0.38f, 0.65f, 0.62f});
  ad.nameT = &inkText(world, card, "Name", {0.05f, 0.63f, 0.95f, 0.74f}, "", 28);
  ad.nameT->bold = true;
  ad.moneyT = &inkText(world, card, "Money", {0.05f, 0.75f, 0.95f, 0.86f}, "", 26);
  ad.adWindow = &window;
  ad.images = parts.images;
  ad.maleAvatar = engine::Sprite::ofAsset("avatar_male");
  ad.femaleAvatar = engine::Sprite::ofAsset("avatar_female");
  social.toppers->YesterdayTopperAdCs = &ad;
}

// A viewer's card: the picture and words above, the emoji bar, and reaction slots on both sides.
engine::GameObject& viewerPanel(engine::World& world, MainSceneParts& parts, SocialParts& social,
                                const std::string& name, engine::Component& target,
                                const std::string& close, int window, int slots,
                                std::vector<EmojiProps*>& out) {
  // Returns the card, so that callers can add their words to it; the panel to show or hide is the
  // card's parent. `social.reactions` must exist by now, since the emoji buttons point to it.
  const auto& layout = parts.layout;
  auto& panel = modalPanel(
      world, *parts.canvas, layout, name,
      byShape(layout, {0.3f, 0.12f, 0.7f, 0.88f}, {0.06f, 0.25f, 0.94f, 0.75f}), target, close);
  auto& card = *panel.findChild("Card");
  emojiBar(world, card, {0.04f, 0.82f, 0.96f, 0.95f}, window, *social.reactions);
  // One component on the panel covers both sides: each emojiSlots call below adds its slots to the
  // same list, so old reactions are cleared together when the viewer shows again.
  auto& hide = panel.addComponent<DisableAllEmojis>();
  // `slots` should be even, as each side gets half: 6 gives 3 a side, and 7 would also give 3.
  const int half = slots / 2;
  // Beside the card on a wide screen, above and below it on an upright one.
  const std::pair<const char*, Anchors> sides[] = {
      {"ReactionsLeft", byShape(layout, {0.02f, 0.1f, 0.29f, 0.9f}, {0.03f, 0.03f, 0.97f, 0.23f})},
      {"ReactionsRight",
       byShape(layout, {0.71f, 0.1f, 0.98f, 0.9f}, {0.03f, 0.77f, 0.97f, 0.97f})}};
  for (auto& [side, where] : sides) {
    // The slots hang from the panel, not the card, because they lie outside the card's edges. With
    // 3 a side, a wide screen stacks them in one column and an upright one sets them in a single
    // row.
    auto made =
        emojiSlots(world, panel, side, where, half, layout.portrait ? 3 : 1, *parts.images, &hide);
    // Appending keeps what `out` already holds and puts the left side first. With 6 slots added to
    // an empty list, elements 0 to 2 are on the left and 3 to 5 on the right.
    out.insert(out.end(), made.begin(), made.end());
  }
  return card;
}

// Pairs emoji window 1 with the slots in `EmojiProps_`. The topper viewer pairs 2 with
// `EmojiProps_2`, and the real-prize viewer 0 with `EmojiProps_3`. Each viewer needs a window
// number and a slot list of its own, so change the two together.
void buildWinnerViewer(engine::World& world, MainSceneParts& parts, SocialParts& social) {
  auto& viewer = *social.winnerViewer;
  viewer.emojiReactions = social.reactions;
  auto& card = viewerPanel(world, parts, social, "WinnerViewer", viewer, "close", 1,
                           EmojiReactions::kRecentWinnerSlots, social.reactions->EmojiProps_);
  viewer.normalGameSoloWinnerPanel = card.parent();
  inkText(world, card, "Title", {0.05f, 0.04f, 0.85f, 0.14f}, "RECENT WINNER", 26).bold = true;
  // The five pictures share one rectangle, so any shown at the same time overlap. The list holds
  // their objects rather than their images, and "Picture1" is element 0.
  for (int i = 1; i <= 5; ++i) {
    auto& picture =
        avatarImage(world, card, "Picture" + std::to_string(i), {0.3f, 0.16f, 0.7f, 0.52f});
    viewer.profileImage.push_back(&picture.gameObject());
  }
  viewer.selectedName = &inkText(world, card, "Name", {0.05f, 0.54f, 0.95f, 0.66f}, "", 30);
  viewer.selectedName->bold = true;
  viewer.numberOfBingos_ = &inkText(world, card, "Bingos", {0.05f, 0.66f, 0.95f, 0.78f}, "", 24);
}

// Builds two panels for a single WinnerViewers component, one for toppers and one for prize
// winners. They differ in the close method they are bound to, so closing one does not go through
// the other's handler.
void buildTopperViewer(engine::World& world, MainSceneParts& parts, SocialParts& social) {
  auto& viewers = *social.viewers;
  viewers.emojiReactions = social.reactions;
  viewers.images = parts.images;
  // The order matters to whoever reads by index: element 0 is the female avatar and element 1 the
  // male.
  viewers.avatars = {engine::Sprite::ofAsset("avatar_female"),
                     engine::Sprite::ofAsset("avatar_male")};
  viewers.defaultEmptyProfile = engine::Sprite::ofAsset("avatar_female");
  auto& card = viewerPanel(world, parts, social, "TopperViewer", viewers, "closeTopper", 2,
                           EmojiReactions::kOtherWinnerSlots, social.reactions->EmojiProps_2);
  viewers.sharePanel = card.parent();
  viewers.typeOfWinnerText = &inkText(world, card, "Board", {0.05f, 0.04f, 0.85f, 0.14f}, "", 24);
  viewers.typeOfWinnerText->bold = true;
  viewers.mwinnerProfileImage = &avatarImage(world, card, "Picture", {0.32f, 0.16f, 0.68f, 0.5f});
  viewers.mwinnerName = &inkText(world, card, "Name", {0.05f, 0.52f, 0.95f, 0.63f}, "", 30);
  viewers.mwinnerName->bold = true;
  inkText(world, card, "BingosLabel", {0.1f, 0.64f, 0.5f, 0.72f}, "BINGOS", 18);
  viewers.mwinnerNumBingo = &inkText(world, card, "Bingos", {0.1f, 0.71f, 0.5f, 0.8f}, "", 26);
  inkText(world, card, "RankLabel", {0.5f, 0.64f, 0.9f, 0.72f}, "RANK", 18);
  viewers.winnerRank = &inkText(world, card, "Rank", {0.5f, 0.71f, 0.9f, 0.8f}, "", 26);

  auto& real = viewerPanel(world, parts, social, "RealWinnerViewer", viewers, "closeRealWinner", 0,
                           EmojiReactions::kOtherWinnerSlots, social.reactions->EmojiProps_3);
  viewers.RealPrizeWinnerPreviewPanel = real.parent();
  inkText(world, real, "Title", {0.05f, 0.04f, 0.85f, 0.14f}, "PRIZE WINNER", 26).bold = true;
  viewers.playerImage = &avatarImage(world, real, "Picture", {0.32f, 0.16f, 0.68f, 0.5f});
  viewers.playerNameReal = &inkText(world, real, "Name", {0.05f, 0.52f, 0.95f, 0.63f}, "", 30);
  viewers.playerNameReal->bold = true;
  viewers.playerGameDate = &inkText(world, real, "Date", {0.05f, 0.64f, 0.5f, 0.78f}, "", 20);
  viewers.PlayerGameTime = &inkText(world, real, "Time", {0.5f, 0.64f, 0.95f, 0.78f}, "", 20);
}

}  // namespace

// Expects the canvas and `parts.images` to be ready. The toppers come before yesterday's topper,
// which links itself to their handler. The viewers' panel fields are still unset when this
// returns; buildSocialViewers fills them.
void buildSocialWindows(engine::World& world, MainSceneParts& parts, SocialParts& social) {
  // The viewers' components first: the boards' rows open them. Their panels come last, over
  // every window they open from.
  social.viewers = &parts.canvas->addComponent<WinnerViewers>();
  social.winnerViewer = &parts.canvas->addComponent<ShowNormalGameWinner>();
  buildToppers(world, parts, social);
  buildYesterdayTopper(world, parts, social);
}

// Call this after buildSocialWindows, which creates the two viewer components used here, and after
// the reaction controller exists, since its slot lists are filled here. The recent winner's panel
// is made last and so comes after the other two under the canvas.
void buildSocialViewers(engine::World& world, MainSceneParts& parts, SocialParts& social) {
  buildTopperViewer(world, parts, social);
  buildWinnerViewer(world, parts, social);
}

}  // namespace lottamo::scene

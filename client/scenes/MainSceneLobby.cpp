/*
 * Builds the lobby window of the main scene: an account bar, two sideways-scrolling rows of game
 * tiles, grey placeholders, a loading cover and an advert panel. Positions are mostly fractions of
 * the parent, with y growing downwards from the top edge. buildLobbyWindow creates the window and
 * then runs the helpers, which pass the widgets on through the shared MainSceneParts and the
 * scrolling handler. The canvas, lobby, panels and sounds pointers in the parts must already be
 * set, since they are dereferenced without a check.
 */
#include <algorithm>
#include <string>

#include "client/lobby/GameLobbyUiManager.h"
#include "client/lobby/GameTileBuilder.h"
#include "client/lobby/LobbyScreenPlaceHolderAnimation.h"
#include "client/lobby/LobbyScreenScrollingHandler.h"
#include "client/media/SoundManager.h"
#include "client/panels/GamePanelManagement.h"
#include "client/records/UiTexts.h"
#include "client/scenes/MainSceneParts.h"
#include "client/scenes/SceneWidgets.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo::scene {

namespace {

// Sets both the content width in makeRow and the number of tiles built in buildRows, so the two
// stay in step.
constexpr int kTiles = 10;
const engine::Color kBarColour{20, 16, 48, 220};
const engine::Color kPlaceholderColour{255, 255, 255, 40};

// Non-owning pointers to one row: tiles are built under content, while scroll is handed to the
// scrolling handler and the parts.
struct Row {
  engine::ScrollRect* scroll = nullptr;
  engine::GameObject* content = nullptr;
};

// A horizontal scroll view spanning `where`, with a content wide enough for ten tiles.
Row makeRow(engine::World& world, engine::GameObject& parent, const std::string& name,
            Anchors where, const SceneLayout& layout) {
  auto& view = area(world, parent, name, where);
  auto& content = world.createObject("Content", &view);
  auto& rect = content.addComponent<engine::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {0, 1};
  rect.pivot = {0, 0.5f};
  // One gap before each tile and one after the last. With tiles 200 wide and a gap of 20, the
  // width is 10 * 220 + 20 = 2220. The zero height adds nothing to the vertical stretch set by the
  // anchors.
  rect.sizeDelta = {kTiles * (layout.tileSize.x + layout.tileGap) + layout.tileGap, 0};
  auto& scroll = view.addComponent<engine::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.content = &content;
  return {&scroll, &content};
}

// Places the i-th tile of a row: left to right, centred in the row's height.
void placeTile(engine::GameObject& tile, int i, const SceneLayout& layout) {
  auto* rect = tile.getComponent<engine::RectTransform>();
  // A tile that already has a rect keeps it and is only repositioned.
  if (!rect)
    rect = &tile.addComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0, 0.5f};
  rect->pivot = {0, 0.5f};
  rect->sizeDelta = layout.tileSize;
  // The pivot is on the left edge, so this is where the tile's left side lands: with width 200 and
  // gap 20, tile 3 starts at 20 + 3 * 220 = 680.
  rect->anchoredPosition = {layout.tileGap + i * (layout.tileSize.x + layout.tileGap), 0};
}

void buildAccountBar(engine::World& world, MainSceneParts& parts) {
  const auto& layout = parts.layout;
  const float h = layout.accountBarHeight;
  auto& bar = area(world, *parts.lobbyWindow, "AccountBar", {0, 0, 1, h});
  tint(bar, kBarColour);
  // Square buttons and pictures at every shape: their width follows the bar's height.
  const float side = layout.across(0.7f * h * layout.canvasSize.y);
  const float margin = 0.012f, gap = 0.01f;
  // The left group grows with side, but the user name ends at a fixed 0.42. Its start is 0.032 + 2
  // * side, so side has to stay below 0.194 for the name to have any width.
  const float menuEnd = margin + side, avatarEnd = menuEnd + gap + side;
  button(world, bar, "MenuButton", {margin, 0.15f, menuEnd, 0.85f}, "button_square_blue", "=",
         *parts.panels, "openMenu");
  image(area(world, bar, "Avatar", {menuEnd + gap, 0.15f, avatarEnd, 0.85f}), "avatar_female")
      .preserveAspect = true;
  parts.lobby->currentUser =
      &text(area(world, bar, "UserName", {avatarEnd + gap, 0.1f, 0.42f, 0.9f}), "",
            layout.titleFontSize, engine::TextAlign::Left);
  // The coin spans 0.22 to 0.78 of the bar's height, which is 0.56, or 0.8 of the buttons' 0.7;
  // hence the same factor on its width.
  const float coinEnd = 0.45f + side * 0.8f;
  image(area(world, bar, "CoinIcon", {0.45f, 0.22f, coinEnd, 0.78f}), "coin").preserveAspect = true;
  parts.lobby->currentUserCoins =
      &text(area(world, bar, "Coins", {coinEnd + gap, 0.1f, 0.68f, 0.9f}), "0",
            layout.titleFontSize, engine::TextAlign::Left);
  text(area(world, bar, "Money", {0.7f, 0.1f, 1 - margin - side - gap, 0.9f}), "0",
       layout.titleFontSize, engine::TextAlign::Left);
  auto& sound = button(world, bar, "SoundButton", {1 - margin - side, 0.15f, 1 - margin, 0.85f},
                       "sound_on", "", *parts.sounds, "muteAndunmute");
  parts.sounds->soundButton_gameLobby = &sound;
  if (auto* picture = sound.gameObject().getComponent<engine::Image>())
    picture->preserveAspect = true;
}

void buildRows(engine::World& world, MainSceneParts& parts, ScrollingHandler& scrolling) {
  const auto& layout = parts.layout;
  const float top = layout.accountBarHeight;
  const float bottom = layout.lobbyRowsBottom;
  // Each row gets half the space between the bar and the rows' bottom. With top 0.1 and bottom
  // 0.9, the classic half runs from 0.1 to 0.5 and the real-prize half from 0.5 to 0.9.
  const float rowSpan = (bottom - top) / 2;
  const float right = layout.lobbyRowsRight;
  auto& lobbyWindow = *parts.lobbyWindow;

  text(area(world, lobbyWindow, "ClassicTitle", {0.02f, top + 0.01f, right - 0.01f, top + 0.07f}),
       UiTexts::NORMAL_GAMES_TITLE.data(), layout.titleFontSize, engine::TextAlign::Left)
      .bold = true;
  auto classic = makeRow(world, lobbyWindow, "ClassicRow",
                         {0, top + 0.07f, right, top + rowSpan - 0.01f}, layout);
  const float realTop = top + rowSpan;
  text(area(world, lobbyWindow, "RealTitle",
            {0.02f, realTop + 0.01f, right - 0.01f, realTop + 0.07f}),
       UiTexts::REAL_GAMES_TITLE.data(), layout.titleFontSize, engine::TextAlign::Left)
      .bold = true;
  // The banner's strip stays clear below the real-prize row. The free-coins mark (the adverts
  // fill it) ends the real-prize row's title, clear of the notices over the account bar.
  auto real = makeRow(world, lobbyWindow, "RealRow",
                      {0, realTop + 0.07f, right, bottom - layout.bannerStrip()}, layout);
  // The 0.06 equals the mark's height, from 0.01 to 0.07 below realTop, which keeps it square.
  const float freeSide = layout.across(0.06f * layout.canvasSize.y);
  area(world, lobbyWindow, "FreeCoins",
       {right - 0.01f - freeSide, realTop + 0.01f, right - 0.01f, realTop + 0.07f}, false);
  scrolling.normal_scrollView = classic.scroll;
  parts.classicRow = classic.scroll;
  parts.realRow = real.scroll;
  scrolling.real_scrollView = real.scroll;

  for (int i = 0; i < kTiles; ++i) {
    auto& tile = buildGameTile(world, *classic.content, 0, "ClassicTile" + std::to_string(i));
    placeTile(tile, i, layout);
    // Appended from left to right, so index i in the list is the i-th tile of the row. A second
    // build would append another ten.
    parts.lobby->normalGame_cards.push_back(normalPrizeItemOf(tile));
  }
  for (int i = 0; i < kTiles; ++i) {
    auto& tile =
        buildGameTile(world, *real.content, 1, "RealTile" + std::to_string(i), &lobbyWindow);
    placeTile(tile, i, layout);
    parts.lobby->realGame_cards.push_back(realPrizeItemOf(tile));
  }

  // Grey cards over the rows until the first classic games are known.
  auto& holders = area(world, lobbyWindow, "Placeholders", {0, top, right, bottom});
  parts.placeholders = &holders.addComponent<PlaceHolderAnimation>();
  for (int i = 0; i < 8; ++i) {
    // Four columns by two rows, using integer division for the row: holder 6 gets x = 0.5 and y =
    // 0.5.
    const float x = (i % 4) * 0.25f;
    const float y = (i / 4) * 0.5f;
    auto& holder = area(world, holders, "Placeholder" + std::to_string(i),
                        {x + 0.01f, y + 0.1f, x + 0.24f, y + 0.48f});
    tint(holder, kPlaceholderColour);
    holder.addComponent<engine::Animator>(engine::AnimatorController{"Blink", {"Blink"}, {}});
    parts.placeholders->animObjects.push_back(&holder);
  }
}

}  // namespace

void buildLobbyWindow(engine::World& world, MainSceneParts& parts) {
  auto& lobbyWindow = area(world, *parts.canvas, "GameLobby", {0, 0, 1, 1}, false);
  // Must be set before the two helpers below run, as both dereference it.
  parts.lobbyWindow = &lobbyWindow;
  image(lobbyWindow, backdrop(parts.layout.portrait, "bg_lobby")).raycastTarget = false;
  auto& scrolling = lobbyWindow.addComponent<ScrollingHandler>();

  buildAccountBar(world, parts);
  buildRows(world, parts, scrolling);

  // Covers the lobby until the first display list arrives.
  auto& title = area(world, lobbyWindow, "LoadingTitle", {0, 0, 1, 1});
  image(title, backdrop(parts.layout.portrait, "bg_lobby"));
  image(box(world, title, "Logo", {0.5f, 0.4f}, {600, 160}), "logo").preserveAspect = true;
  text(area(world, title, "Caption", {0.2f, 0.58f, 0.8f, 0.66f}), "Loading today's games...", 26);
  parts.lobby->loadingTitleScreen = &title;

  auto& ad = area(world, lobbyWindow, "RealGameAd", {0.2f, 0.2f, 0.8f, 0.8f}, false);
  image(ad, "panel");
  text(area(world, ad, "Text", {0.1f, 0.1f, 0.9f, 0.7f}), UiTexts::REAL_GAMES_TITLE.data(), 30);
  auto& close = area(world, ad, "Close", {0.35f, 0.75f, 0.65f, 0.92f});
  image(close, "button");
  text(area(world, close, "Label", {0.05f, 0.1f, 0.95f, 0.9f}), "OK", 22);
  // The capture refers to the panel object itself, not to a local that ends with this function.
  // Closing only deactivates the panel, so the lobby's realGameAd pointer remains valid.
  close.addComponent<engine::Button>().onClick([&ad] { ad.SetActive(false); });
  parts.lobby->realGameAd = &ad;
}

}  // namespace lottamo::scene

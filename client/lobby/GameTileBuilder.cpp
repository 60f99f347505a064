/*
 * Builds one lobby tile as a tree of UI objects and points the tile component's references at them
 * along the way. buildGameTile picks the kind by game type; buildNormal or buildReal adds its
 * component first, because buildCommon and buildCallBall write into it, and then adds the texts
 * only that kind holds. Positions are fractions of the parent, so the size set on the root scales
 * the whole layout. The live badge and the call ball start hidden and wait for
 * GameTileItem::showRunningLook.
 */
#include "client/lobby/GameTileBuilder.h"

#include "client/records/Constants.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SitsOn.h"

namespace lottamo {

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;

constexpr const char* kLetters[5] = {"B", "I", "N", "G", "O"};
// White words read on this red at better than 4.5:1.
constexpr engine::Color kLiveRed{0xc6, 0x28, 0x28, 0xff};
// The number on a ball's white face.
constexpr engine::Color kBallNumberInk{0x1a, 0x1f, 0x4d, 0xff};

// A child spanning the given fractions of its parent (y grows downward).
GameObject& area(GameObject& parent, const std::string& name, float x0, float y0, float x1,
                 float y1) {
  auto& child = parent.addChild(name);
  auto& rect = child.addComponent<RectTransform>();
  rect.anchorMin = {x0, y0};
  rect.anchorMax = {x1, y1};
  // Zero adds nothing to the span between the anchors. On a tile 360 wide, x from 0.5 to 0.96
  // starts at 180 and is 165.6 wide.
  rect.sizeDelta = {0, 0};
  return child;
}

Text& label(GameObject& parent, const std::string& name, float x0, float y0, float x1, float y1,
            int fontSize, const std::string& initial = "") {
  auto& text = area(parent, name, x0, y0, x1, y1).addComponent<Text>(initial);
  text.fontSize = fontSize;
  return text;
}

// The parts both kinds share, wired to the shared references.
void buildCommon(GameObject& card, GameTileItem& item) {
  item.background = &card.addComponent<Image>();
  // The button finds its action by this name, so it must match the one the GameTileItem
  // constructor registers.
  card.addComponent<engine::Button>().bind(item, "tapTile");

  auto& prize = area(card, "Prize", 0.04f, 0.08f, 0.44f, 0.72f);
  item.PrizeImage = &prize.addComponent<Image>();
  item.PrizeImage->preserveAspect = true;
  item.prizeImageForToggle = &prize;
  // The sponsor takes the same rectangle as the prize because the two are shown in turn. It starts
  // hidden so that they don't overlap before the first toggle.
  auto& sponsor = area(card, "Sponsor", 0.04f, 0.08f, 0.44f, 0.72f);
  item.SponsorImage = &sponsor.addComponent<Image>();
  item.SponsorImage->preserveAspect = true;
  item.sponsorImageForToggle = &sponsor;
  sponsor.SetActive(false);

  label(card, "PlayersLabel", 0.04f, 0.74f, 0.24f, 0.84f, 14, "Players");
  label(card, "TicketsLabel", 0.26f, 0.74f, 0.46f, 0.84f, 14, "Tickets");

  // Number and unit share one group so that a single SetActive hides both when the game runs. The
  // call ball overlaps this area, so only one of the two should be visible.
  auto& counter = area(card, "Counter", 0.5f, 0.36f, 0.96f, 0.72f);
  item.GameCounter_ = &counter;
  item._label_1 = &label(counter, "Number", 0, 0, 1, 0.6f, 36);
  item._label_1->bold = true;
  item._label_2 = &label(counter, "Unit", 0, 0.6f, 1, 1, 16);

  // A red badge over the prize's corner, clear of the start time. Its words stay steady; the
  // light beside them blinks.
  auto& live = area(card, "Live", 0.04f, 0.04f, 0.26f, 0.2f);
  auto& badge = live.addComponent<Image>();
  badge.color = kLiveRed;
  // The badge and its light stay out of hit testing, so a tap on them is left to the tile beneath.
  badge.raycastTarget = false;
  live.addComponent<engine::SitsOn>(std::initializer_list<const GameObject*>{&prize, &sponsor});
  auto& liveText = area(live, "Text", 0.28f, 0, 1, 1).addComponent<Text>("LIVE");
  liveText.bold = true;
  liveText.fontSize = 16;
  liveText.alignment = engine::TextAlign::Left;
  auto& light = area(live, "Light", 0.1f, 0.3f, 0.22f, 0.7f);
  light.addComponent<Image>().raycastTarget = false;
  light.addComponent<engine::Animator>(engine::AnimatorController{"Blink", {"Blink"}, {}});
  item.onGoingGameAnimation = &live;
  live.SetActive(false);
}

// The letter reference is passed in because each kind keeps its own, while the number text and the
// column balls live in the shared base. The caller stores the returned image as its kind's ball.
Image& buildCallBall(GameObject& card, GameTileItem& item, engine::Required<Text>& letter) {
  // The ball's art has a band at the top for the letter and a white face below for the number.
  auto& ball = area(card, "CallBall", 0.6f, 0.3f, 0.86f, 0.72f);
  auto& image = ball.addComponent<Image>("ball_B");
  image.preserveAspect = true;
  letter = &label(ball, "Letter", 0.2f, 0.03f, 0.8f, 0.27f, 13, "B");
  letter->bold = true;
  item.bingoBallNumberText = &label(ball, "Number", 0.2f, 0.33f, 0.8f, 0.85f, 22, "");
  item.bingoBallNumberText->bold = true;
  item.bingoBallNumberText->color = kBallNumberInk;
  auto& group = area(ball, "Balls", 0, 0, 1, 1);
  // These hidden images serve as a store of sprites: showLastCall copies the sprite at the index
  // from getImageIndex onto the visible ball. The order must therefore stay B, I, N, G, O; a call
  // "G 52" gives index 3 and takes "ball_G".
  for (int i = 0; i < 5; ++i) {
    auto& column = area(group, kLetters[i], 0, 0, 1, 1);
    item.bingoBalls[i] = &column.addComponent<Image>(std::string("ball_") + kLetters[i]);
    column.SetActive(false);
  }
  // showLastCall blinks only a ball that is already active, so a call that reaches a tile with a
  // hidden ball updates its letter and number without revealing it.
  ball.SetActive(false);
  return image;
}

void buildNormal(GameObject& tile) {
  auto& item = tile.addComponent<NormalPrizeItem>();
  item.normalGameSprite = kClassicTileSprite;
  item.onGoingGameSprite = kClassicTileSprite;
  buildCommon(tile, item);
  // The background reference is set by buildCommon, so this has to come after it.
  item.background->sprite = kClassicTileSprite;
  item.PrizeGameTimeText = &label(tile, "Time", 0.5f, 0.08f, 0.96f, 0.2f, 18);
  item.PrizeGameDateText = &label(tile, "Date", 0.5f, 0.2f, 0.96f, 0.32f, 14);
  item.playerCount = &label(tile, "Players", 0.04f, 0.84f, 0.24f, 0.96f, 18, "0");
  item.numberOfTickets = &label(tile, "Tickets", 0.26f, 0.84f, 0.46f, 0.96f, 18, "0");
  item.bingoCallImage = &buildCallBall(tile, item, item.bingoBall_letter_text);
}

// The component, button and background sit on "Card", not on the root. Card stretches over the
// root, so the same fractions give the same layout as on a classic tile.
void buildReal(GameObject& tile, GameObject* gameLobbyWindow) {
  auto& card = tile.addChild("Card");
  card.addComponent<RectTransform>().stretch();
  auto& item = card.addComponent<RealPrizeItem>();
  item.normalGameSprite = kRealPrizeTileSprite;
  item.onGoingGameSprite = kRealPrizeTileSprite;
  item.gameLobbyWindow = gameLobbyWindow;
  buildCommon(card, item);
  item.background->sprite = kRealPrizeTileSprite;
  item.RealPrizeGameTimeText = &label(card, "Time", 0.5f, 0.08f, 0.96f, 0.2f, 18);
  item.RealPrizeGameDateText = &label(card, "Date", 0.5f, 0.2f, 0.96f, 0.32f, 14);
  item.RealPrizeGameTimeLeft = &label(card, "TimeLeft", 0.5f, 0.74f, 0.96f, 0.96f, 14);
  item.playerCountText = &label(card, "Players", 0.04f, 0.84f, 0.24f, 0.96f, 18, "0");
  item.numberOfPurchasedTickets = &label(card, "Tickets", 0.26f, 0.84f, 0.46f, 0.96f, 18, "0");
  item.bingoCallImageRealGame = &buildCallBall(card, item, item.bingoBall_letter_text_real);
}

}  // namespace

GameObject& buildGameTile(engine::World& world, GameObject& parent, std::int32_t gameType,
                          const std::string& name, GameObject* gameLobbyWindow) {
  return world.instantiate(name, &parent, [&](GameObject& tile) {
    auto& rect = tile.addComponent<RectTransform>();
    rect.sizeDelta = {360, 220};
    // Any type other than TYPE_GAME_REAL gets a classic tile.
    if (gameType == Constants::TYPE_GAME_REAL)
      buildReal(tile, gameLobbyWindow);
    else
      buildNormal(tile);
  });
}

NormalPrizeItem* normalPrizeItemOf(GameObject& tile) {
  return tile.getComponent<NormalPrizeItem>();
}

// A classic tile has no child named "Card", which is how it yields null here. The name must match
// the one buildReal uses.
RealPrizeItem* realPrizeItemOf(GameObject& tile) {
  auto* card = tile.findChild("Card");
  return card ? card->getComponent<RealPrizeItem>() : nullptr;
}

}  // namespace lottamo

// The gift box, the scratch card and the list of the player's scratch cards.
#include "client/game/ParticleEffectHandler.h"
#include "client/net/LoadingErrorHandler.h"
#include "client/scenes/MainSceneWalletParts.h"
#include "client/wallet/GiftBoxManager.h"
#include "client/wallet/GiftProps.h"
#include "client/wallet/ScratchCard.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Particles.h"
#include "engine/ui/ScratchFoil.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo::scene {

namespace {

// Makes one state picture of the box, filling its parent and hidden at first. Four of them are
// stacked on the same tap area, and GiftBoxManager holds each one, so a state is shown by
// switching whole pictures. The image takes no taps, which leaves them to the button on the
// parent.
engine::GameObject& boxPicture(engine::World& world, engine::GameObject& parent,
                               const std::string& name, const std::string& sprite,
                               const char* state) {
  auto& picture = area(world, parent, name, {0, 0, 1, 1}, false);
  auto& shown = image(picture, sprite);
  shown.preserveAspect = true;
  shown.raycastTarget = false;
  // With a null state the picture gets no animator and stands still, as the "Retry" picture does.
  if (state)
    picture.addComponent<engine::Animator>(engine::AnimatorController{state, {state}, {}});
  return picture;
}

// A blast of coins or money out of the box, each time it is shown.
engine::GameObject& blast(engine::World& world, engine::GameObject& parent, const std::string& name,
                          const std::string& sprite) {
  // Starts hidden because the burst is tied to being shown. To play it again, the object has to be
  // hidden and then shown once more.
  auto& object = box(world, parent, name, {0.5f, 0.45f}, {40, 40}, false);
  auto& sparks = object.addComponent<engine::Particles>();
  sparks.sprite = sprite;
  sparks.colors = {{255, 255, 255, 255}};
  sparks.burstCount = 24;
  sparks.speed = 520;
  sparks.gravity = 700;
  sparks.lifetime = 1.2;
  sparks.size = 44;
  sparks.burstWhenShown = true;
  return object;
}

// Builds the gift window from back to front, since later children are drawn over earlier ones:
// glow, box, then the two blasts. GiftBoxManager receives each part through its fields.
void buildGiftBox(engine::World& world, MainSceneParts& parts, GiftBoxManager& gifts) {
  auto& panel = walletModal(world, *parts.lobbyWindow, "GiftBoxPanel", 215);
  gifts.GiftBoxPanel = &panel;
  auto& glow = box(world, panel, "Glow", {0.5f, 0.4f}, {460, 460}, false);
  image(glow, "glow").raycastTarget = false;
  gifts.GlowInside = &glow;
  // The button sits on this parent and not on the pictures, so a tap reaches tapBox whichever
  // state picture is shown.
  auto& tapArea = box(world, panel, "Box", {0.5f, 0.4f}, {300, 300});
  tapArea.addComponent<engine::Button>().bind(gifts, "tapBox");
  // Kept by name because the hint becomes its child: when the idle picture is hidden, the hint
  // goes with it.
  auto& idle = boxPicture(world, tapArea, "Idle", "gift_box", "Pulse");
  gifts.IdleAnimation = &idle;
  gifts.InProgressAnimation = &boxPicture(world, tapArea, "InProgress", "gift_box", "Shake");
  gifts.SuccessAnimation = &boxPicture(world, tapArea, "Success", "gift_box_open", "Zoom");
  gifts.RetryAnimation = &boxPicture(world, tapArea, "Retry", "gift_box", nullptr);
  gifts.BlastEffect = &blast(world, panel, "Blast", "coin");
  gifts.BlastMoneyEffect = &blast(world, panel, "BlastMoney", "money");
  // Beneath the box while it waits for a tap.
  walletText(world, idle, "Hint", {-0.3f, 1.02f, 1.3f, 1.16f}, "Tap the gift to open it!", 26,
             {255, 255, 255, 255})
      .bold = true;
  auto& result =
      walletText(world, panel, "Result", inDialog(parts.layout, {0.1f, 0.64f, 0.9f, 0.78f}), "", 30,
                 {255, 255, 255, 255});
  result.bold = true;
  gifts.ResultText = &result;
  gifts.CloseBtn =
      &button(world, panel, "Close", inDialog(parts.layout, {0.4f, 0.82f, 0.6f, 0.93f}),
              "button_orange", "CLOSE", gifts, "OnCloseGiftPanel")
           .gameObject();
}

// The scratch card's light field, where the prize is written and the foil lies (scratch_card).
constexpr Anchors kField{40 / 600.0f, 92 / 360.0f, 553 / 600.0f, 315 / 360.0f};

// Both anchors sit on one point, so the mark does not stretch with its parent and sizeDelta is its
// whole size, 48 by 48.
engine::Prefab brushMark() {
  return {"BrushMark", [](engine::GameObject& mark) {
            auto& rect = mark.addComponent<engine::RectTransform>();
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.sizeDelta = {48, 48};
          }};
}

// Stacks the card from back to front: the picture, the status, the prize, the foil, then the
// sparks. The foil has to be made after the two fields, or it would not cover them.
void buildScratchCard(engine::World& world, MainSceneParts& parts, WalletParts& wallet,
                      GiftBoxManager& gifts) {
  auto& panel = walletModal(world, *parts.lobbyWindow, "ScratchPanel", 215);
  gifts.ScratchPanel = &panel;
  // This size is the divisor in kField. If one changes, the other must follow, or the foil and the
  // prize slip off the drawn field.
  auto& card = box(world, panel, "Card", {0.5f, 0.42f}, {600, 360});
  image(card, "scratch_card").raycastTarget = false;
  // Touching the card asks for its prize again after a failure, also once the foil is off.
  auto& locked = area(world, card, "Locked", kField);
  locked.addComponent<engine::Button>().bind(gifts, "GetScratchItem");
  gifts.LockedScratchObject = &locked;
  gifts.Apistatus = &walletText(world, locked, "Status", {0.05f, 0.1f, 0.95f, 0.9f}, "", 24);
  // Lies on the same place as "Locked" but starts hidden, so the status label is what lies under
  // the foil until the prize is there.
  auto& unlocked = area(world, card, "Unlocked", kField, false);
  gifts.UnlockedScratchObject = &unlocked;
  auto& prize = walletText(world, unlocked, "Prize", {0.05f, 0.1f, 0.95f, 0.9f}, "", 30);
  prize.bold = true;
  gifts.ScratchItemValue = &prize;

  auto& cover = area(world, card, "Foil", kField);
  auto& foil = cover.addComponent<engine::ScratchFoil>();
  // The field's shape, so the holes stay round.
  foil.pixelWidth = 342;
  // The field is 553 - 40 = 513 by 315 - 92 = 223 on the card. Two thirds of that is 342 by about
  // 148, so these numbers must change along with kField.
  foil.pixelHeight = 148;
  cover.addComponent<engine::Image>();
  // The foil covers "Locked" and takes the touches meant for it, so it carries the same call.
  // GetScratchItem can therefore be called from either object, and more than once for a card.
  cover.addComponent<engine::Button>().bind(gifts, "GetScratchItem");

  auto& touch = box(world, card, "Sparkle", {0.5f, 0.5f}, {8, 8});
  auto& trail = touch.addComponent<engine::Particles>();
  trail.colors = {kWalletGold, {255, 255, 255, 255}};
  // A steady stream and not a burst: with 45 pieces a second living 0.55 seconds, about 25 are in
  // the air at once.
  trail.rate = 45;
  trail.speed = 260;
  trail.gravity = 300;
  trail.lifetime = 0.55;
  trail.size = 20;
  auto& reveal = box(world, card, "Reveal", {0.5f, 0.6f}, {20, 20});
  auto& burst = reveal.addComponent<engine::Particles>();
  burst.colors = {kWalletGold, {255, 255, 255, 255}, {255, 138, 101, 255}};
  burst.burstCount = 48;
  burst.speed = 480;
  burst.gravity = 500;

  // The effect handler is not set here. The component is kept in wallet.scratch so that
  // buildGiftPanels can add it afterwards.
  auto& scratch = panel.addComponent<ScratchCard>();
  scratch.ClearBrush = brushMark();
  scratch.ParentPanel = &card;
  scratch.ScratchCover = &cover;
  scratch.foil = &foil;
  scratch.ScratchPanel = &panel;
  scratch.TouchEffect = &trail;
  scratch.revealBurst = &burst;
  scratch.GiftBoxManagerCs = &gifts;
  wallet.scratch = &scratch;

  walletText(world, panel, "Hint", inDialog(parts.layout, {0.15f, 0.72f, 0.85f, 0.8f}),
             "Scratch the silver to see your prize", 24, {255, 255, 255, 255});
  // Bound to ScratchCard, while the close buttons of the gift box and the list go to
  // GiftBoxManager.
  button(world, panel, "Close", inDialog(parts.layout, {0.4f, 0.82f, 0.6f, 0.93f}), "button_orange",
         "CLOSE", scratch, "OnCloseScratchPanel");
}

// The function runs for each copy of the entry, so each row gets its own GiftProps and its button
// calls that one. It holds the manager by reference, so the manager must outlive the prefab.
engine::Prefab giftEntry(GiftBoxManager& gifts) {
  return {"GiftEntry", [&gifts](engine::GameObject& entry) {
            auto& world = entry.world();
            auto& rect = entry.addComponent<engine::RectTransform>();
            rect.anchorMin = {0, 0.5f};
            rect.anchorMax = {1, 0.5f};
            // Stretched across the list, less 16: a list 600 wide gives a row of 584. The height
            // is fixed at 84, as both vertical anchors are equal.
            rect.sizeDelta = {-16, 84};
            tint(entry, kWalletRow).raycastTarget = false;
            auto& props = entry.addComponent<GiftProps>();
            props.GiftBoxManagerCs = &gifts;
            image(box(world, entry, "Icon", {0.09f, 0.5f}, {60, 60}), "cards_icon").preserveAspect =
                true;
            auto& game = walletText(world, entry, "Game", {0.18f, 0.06f, 0.58f, 0.94f}, "", 19);
            game.alignment = engine::TextAlign::Left;
            props.gameText = &game;
            button(world, entry, "Scratch", {0.6f, 0.16f, 0.97f, 0.84f}, "button", "SCRATCH", props,
                   "GetThisGift");
          }};
}

void buildGiftList(engine::World& world, MainSceneParts& parts, GiftBoxManager& gifts) {
  // All parts of this window must pass this same card to upright, or they drift apart on an
  // upright screen. On a 9:16 canvas the width grows by 0.96 / 0.6 = 1.6, so the card spans 0.02
  // to 0.98 across and about 0.30 to 0.70 down.
  constexpr Anchors card{0.2f, 0.1f, 0.8f, 0.9f};
  auto& panel = walletModal(world, *parts.lobbyWindow, "GiftList");
  gifts.GiftPanel = &panel;
  const auto& L = parts.layout;
  image(area(world, panel, "Card", upright(L, card, card)), "panel");
  walletText(world, panel, "Title", upright(L, card, {0.22f, 0.12f, 0.78f, 0.22f}),
             "MY SCRATCH CARDS", 30)
      .bold = true;
  auto& view = area(world, panel, "List", upright(L, card, {0.22f, 0.23f, 0.78f, 0.76f}));
  auto& content = area(world, view, "Content", {0, 0, 1, 1});
  content.addComponent<engine::ListLayout>();
  auto& scroll = view.addComponent<engine::ScrollRect>();
  scroll.content = &content;
  gifts.GiftContainer = &content;
  gifts.GiftScrollView = &scroll;
  gifts.GiftPrefab = giftEntry(gifts);
  gifts.loadingText = &walletText(world, panel, "LoadingText",
                                  upright(L, card, {0.24f, 0.4f, 0.76f, 0.52f}), "Loading...", 22);
  button(world, panel, "Close", upright(L, card, {0.4f, 0.78f, 0.6f, 0.87f}), "button_orange",
         "CLOSE", gifts, "closeGiftList");
}

}  // namespace

// Needs parts.gifts from buildWalletServices. The list is built first, so the gift box and scratch
// windows are drawn over it.
void buildGiftPanels(engine::World& world, MainSceneParts& parts, WalletParts& wallet) {
  auto& gifts = *parts.gifts;
  buildGiftList(world, parts, gifts);
  buildGiftBox(world, parts, gifts);
  buildScratchCard(world, parts, wallet, gifts);
  auto& prompt =
      area(world, *parts.lobbyWindow, "ScratchPrompt", {0.3f, 0.945f, 0.7f, 0.995f}, false);
  tint(prompt, kNoticePaper).raycastTarget = false;
  prompt.addComponent<LoadingErrorHandler>(3);
  walletText(world, prompt, "Text", {0.05f, 0.05f, 0.95f, 0.95f},
             "You earned a scratch card! Find it under your cards.", 18);
  // The handler must already be on the canvas, as its pointer is used on the next line.
  wallet.flights = parts.canvas->getComponent<ParticleEffectHandler>();
  wallet.flights->scratchPrompt = &prompt;
  // Set by buildScratchCard above. If this ran before that call, the test would skip it silently
  // and the card would have no effect handler.
  if (wallet.scratch)
    wallet.scratch->ParticleEffectHandlerCs = wallet.flights;
}

}  // namespace lottamo::scene

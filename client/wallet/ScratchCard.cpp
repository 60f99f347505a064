/*
 * Update drives the scratching frame by frame: a press on the foil starts the sparks and asks
 * GiftBoxManager for the prize, held frames then place one mark each from the pool made in Start,
 * and release pauses without losing progress. Index carries that progress between presses and also
 * picks the mark. OnCloseScratchPanel delays closeScratchPanel, which resets the shared state for
 * the next card.
 */
#include "client/wallet/ScratchCard.h"

#include "client/game/ParticleEffectHandler.h"
#include "client/wallet/GiftBoxManager.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace lottamo {

ScratchCard::ScratchCard() {
  registerMethod("OnCloseScratchPanel", [this] { OnCloseScratchPanel(); });
  registerMethod("closeScratchPanel", [this] { closeScratchPanel(); });
}

void ScratchCard::checkConnections(engine::WiringReport& report) const {
  if (!ClearBrush)
    report.fault(*this, "ClearBrush has no brush mark template");
}

void ScratchCard::Start() {
  // Marks already in ClearObjects count towards the pool: 10 present means 90 made.
  for (int i = static_cast<int>(ClearObjects.size()); i < kBrushMarks; ++i) {
    auto& mark = ClearBrush.instantiate(world(), *ParentPanel);
    mark.SetActive(false);
    ClearObjects.push_back(&mark);
  }
}

void ScratchCard::Update() {
  if (!ScratchPanel->activeInHierarchy())
    return;
  auto& pointer = engine::pointer(world());
  if (pointer.held() && !isPressed) {
    // Only a press that starts on the foil scratches.
    const auto cover = engine::worldRect(*ScratchCover, pointer.canvasSize());
    if (ScratchCover->activeInHierarchy() && cover.contains(pointer.position()))
      press();
  } else if (!pointer.held() && isPressed) {
    release();
  }
  if (!isPressed || isScratchingDone)
    return;
  scratchAt(pointer.position(), pointer.canvasSize());
  // Index starts at 0 and gains 1 a frame, so the frame that finds 99 is the hundredth held one
  // and takes the foil off.
  if (Index > kBrushMarks - 2) {
    Index = 0;
    ScratchCover->SetActive(false);
    isScratchingDone = true;
    TouchEffect->stopEmitting();
    revealBurst->burst();
  } else {
    ++Index;
  }
}

void ScratchCard::press() {
  isPressed = true;
  if (isScratchingDone)
    return;
  TouchEffect->startEmitting();
  GiftBoxManagerCs->GetScratchItem();
}

void ScratchCard::release() {
  isPressed = false;
  TouchEffect->stopEmitting();
}

void ScratchCard::scratchAt(engine::Vec2 point, engine::Vec2 canvasSize) {
  const auto panel = engine::worldRect(*ParentPanel, canvasSize);
  if (Index < static_cast<int>(ClearObjects.size())) {
    auto* mark = ClearObjects[Index];
    if (auto* rect = mark->getComponent<engine::RectTransform>()) {
      // With both anchors at 0 the position counts from the panel's origin: a point at x 250 over
      // a panel at x 100 lands at 150.
      rect->anchorMin = rect->anchorMax = {0, 0};
      rect->anchoredPosition = {point.x - panel.x, point.y - panel.y};
    }
    mark->SetActive(true);
  }
  if (auto* rect = TouchEffect->gameObject().getComponent<engine::RectTransform>()) {
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {point.x - panel.x, point.y - panel.y};
  }
  // The foil takes the point as a fraction of the cover: x 150 over a cover at 100 of width 200
  // gives 0.25.
  const auto cover = engine::worldRect(*ScratchCover, canvasSize);
  if (cover.width > 0 && cover.height > 0)
    foil->scratchAt({(point.x - cover.x) / cover.width, (point.y - cover.y) / cover.height});
}

void ScratchCard::OnCloseScratchPanel() {
  ScratchCover->SetActive(false);
  // Cancelling first leaves one pending close however often this is called, timed from the last
  // call.
  CancelInvoke("closeScratchPanel");
  Invoke("closeScratchPanel", kCloseDelay);
}

void ScratchCard::closeScratchPanel() {
  for (int i = 0; i < kBrushMarks - 1 && i < static_cast<int>(ClearObjects.size()); ++i) {
    ClearObjects[i]->setParent(ParentPanel.get());
    ClearObjects[i]->SetActive(false);
  }
  Index = 0;
  foil->restore();
  ScratchCover->SetActive(true);
  ScratchPanel->SetActive(false);
  isScratchingDone = false;
  isPressed = false;
  TouchEffect->stopEmitting();
  ParticleEffectHandlerCs->InvokeParticle();
}

}  // namespace lottamo

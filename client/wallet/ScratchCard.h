#pragma once
// The scratching surface of the scratch panel. While the primary pointer is held on the foil a
// brush mark follows it, the foil wears through under it and sparks follow the finger; after 100
// frames held down the foil comes off whole and the prize shows with a burst. The first touch
// asks the server for the card's prize. Closing the panel puts the foil back and plays the credit
// the card earned.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Particles.h"
#include "engine/ui/ScratchFoil.h"

namespace lottamo {

class GiftBoxManager;
class ParticleEffectHandler;

class ScratchCard : public engine::Component {
 public:
  static constexpr int kBrushMarks = 100;
  static constexpr double kCloseDelay = 1;

  engine::Prefab ClearBrush;
  engine::Required<engine::GameObject> ParentPanel{this, "ParentPanel"};
  engine::Required<engine::GameObject> ScratchCover{this, "ScratchCover"};
  engine::Required<engine::ScratchFoil> foil{this, "foil"};
  engine::Required<engine::GameObject> ScratchPanel{this, "ScratchPanel"};
  std::vector<engine::GameObject*> ClearObjects;
  engine::Required<engine::Particles> TouchEffect{this, "TouchEffect"};
  // The burst as the foil comes off.
  engine::Required<engine::Particles> revealBurst{this, "revealBurst"};
  engine::Required<ParticleEffectHandler> ParticleEffectHandlerCs{this, "ParticleEffectHandlerCs"};
  engine::Required<GiftBoxManager> GiftBoxManagerCs{this, "GiftBoxManagerCs"};
  bool isPressed = false;
  bool isScratchingDone = false;
  int Index = 0;

  ScratchCard();

  void Start() override;
  void Update() override;
  void OnCloseScratchPanel();
  void closeScratchPanel();

  void checkConnections(engine::WiringReport& report) const override;

 private:
  void press();
  void release();
  void scratchAt(engine::Vec2 point, engine::Vec2 canvasSize);
};

}  // namespace lottamo

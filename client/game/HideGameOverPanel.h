#pragma once
// Sits on a result panel: while the panel shows, the spoken calls are muted and the plain
// game-over panel is kept hidden (checked every half second), so a late 75th-call timer or a
// failed claim cannot cover the result.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"

namespace lottamo {

class HideGameOverPanel : public engine::Component {
 public:
  static constexpr double kEvery = 0.5;

  engine::Required<engine::GameObject> hideGameOverPanelobj{this, "hideGameOverPanelobj"};
  // The source of the spoken calls, muted while the panel shows.
  engine::Required<engine::AudioSource> bingoCallAud{this, "bingoCallAud"};

  HideGameOverPanel();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void keepHidden();
};

}  // namespace lottamo

#pragma once
// Sits on a result panel: while the panel shows, the spoken calls are muted and the plain
// game-over panel is kept hidden (checked every half second), so a late 75th-call timer or a
// failed claim cannot cover the result.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"

namespace lottamo {

class SoundManager;

class HideGameOverPanel : public engine::Component {
 public:
  static constexpr double kEvery = 0.5;

  engine::Required<engine::GameObject> hideGameOverPanelobj{this, "hideGameOverPanelobj"};
  engine::Required<engine::AudioSource> bingoCallAud{this, "bingoCallAud"};
  // The sound manager that speaks through `bingoCallAud`; muting takes the source from it.
  engine::Required<SoundManager> soundManagerCs{this, "soundManagerCs"};

  HideGameOverPanel();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void keepHidden();
  void mute(bool muted);
};

}  // namespace lottamo

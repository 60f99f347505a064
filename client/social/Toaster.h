#pragma once
// The short in-game message that slides over the lobby ("Ticket purchase about to close "). It
// is shown only while the lobby window shows; a message asked for elsewhere is dropped rather
// than queued, because it would be stale by the time the lobby returns.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace lottamo {

class SoundManager;

class Toaster : public engine::Component {
 public:
  static constexpr const char* kShowTrigger = "show";

  engine::Required<engine::Animator> inGameToasterObject{this, "inGameToasterObject"};
  engine::Required<engine::Text> inGameToasterText{this, "inGameToasterText"};
  engine::Required<SoundManager> soundManagerCs{this, "soundManagerCs"};
  engine::Required<engine::GameObject> GameLobby{this, "GameLobby"};

  // Returns whether the toast was shown.
  bool showInGameToaster(const std::string& matter);
};

}  // namespace lottamo

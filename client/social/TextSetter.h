#pragma once
// Writes the side menu's nine captions from the client's fixed texts when the lobby starts, so
// the captions live in one catalogue rather than in each scene shape.
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class TextSetter : public engine::Component {
 public:
  engine::Required<engine::Text> realPrice{this, "realPrice"};
  engine::Required<engine::Text> classicBingo{this, "classicBingo"};
  engine::Required<engine::Text> CLAIM_PRIZE_{this, "CLAIM_PRIZE_"};
  engine::Required<engine::Text> TUTORIALS_{this, "TUTORIALS_"};
  engine::Required<engine::Text> SOUND_{this, "SOUND_"};
  engine::Required<engine::Text> TandC_{this, "TandC_"};
  engine::Required<engine::Text> CREDITS{this, "CREDITS"};
  engine::Required<engine::Text> CONTACTUS{this, "CONTACTUS"};
  engine::Required<engine::Text> PRIVACY{this, "PRIVACY"};

  void Start() override;
};

}  // namespace lottamo

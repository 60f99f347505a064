#pragma once
// Writes the side menu's nine captions from the client's fixed texts when the lobby starts, so
// the captions live in one catalogue rather than in each scene shape.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace lottamo {

class TextSetter : public engine::Component {
 public:
  engine::Text* realPrice = nullptr;
  engine::Text* classicBingo = nullptr;
  engine::Text* CLAIM_PRIZE_ = nullptr;
  engine::Text* TUTORIALS_ = nullptr;
  engine::Text* SOUND_ = nullptr;
  engine::Text* TandC_ = nullptr;
  engine::Text* CREDITS = nullptr;
  engine::Text* CONTACTUS = nullptr;
  engine::Text* PRIVACY = nullptr;

  void Start() override;
};

}  // namespace lottamo

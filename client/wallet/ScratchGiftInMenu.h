#pragma once
// How many scratch cards the player holds, as the lobby shows it: kept in the settings store
// ("GiftCardsCount", saved at once) and corrected from the server whenever the gift list loads.
// It never counts below 0.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class ScratchGiftInMenu : public engine::Component {
 public:
  std::int32_t GiftCount = 0;
  engine::Required<engine::Text> GiftCountText{this, "GiftCountText"};
  // The badge the count is written on, shown while there is a card.
  engine::Required<engine::GameObject> countBadge{this, "countBadge"};

  void Start() override;

  void UpdateGiftCountUI();
  void UpdateAfterCollectOne();
  void UpdateFromServerCall(std::int32_t val);

 private:
  void set(std::int32_t count);
};

}  // namespace lottamo

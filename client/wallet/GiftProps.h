#pragma once
// One card of the gift list: which game earned it; its button opens it for scratching.
#include "client/records/Gift.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/Text.h"

namespace lottamo {

class GiftBoxManager;

class GiftProps : public engine::Component {
 public:
  engine::Required<engine::Text> gameText{this, "gameText"};
  engine::Required<GiftBoxManager> GiftBoxManagerCs{this, "GiftBoxManagerCs"};

  GiftProps();

  void SetData(const Gift& data);
  void GetThisGift(const Gift& data);
  const Gift& gift() const { return data_; }

 private:
  Gift data_;
};

}  // namespace lottamo

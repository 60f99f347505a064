#pragma once
// The interstitial: the advert's picture over the whole screen, with a close button that comes
// only after a short while, so a tap meant for the page below does not close it unseen.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/ui/Image.h"

namespace lottamo {

class FullScreenAd : public engine::Component {
 public:
  static constexpr double kCloseAfter = 2;

  engine::Required<engine::Image> picture{this, "picture"};
  engine::Required<engine::GameObject> closeButton{this, "closeButton"};

  FullScreenAd();
  void OnEnable() override;

  // Shows the picture; false when the panel could not be shown (its scene is going).
  bool show(std::shared_ptr<const engine::Picture> creative);
  void close();
  bool closable() const { return closeButton->activeSelf(); }
};

}  // namespace lottamo

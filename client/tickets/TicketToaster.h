#pragma once
// A short notice of the ticket page (nothing selected, too few coins, limit reached, failure):
// shown on demand, it takes itself down after a few seconds. The text is the scene's.
#include "engine/core/Component.h"

namespace lottamo {

class TicketToaster : public engine::Component {
 public:
  static constexpr double kShownSeconds = 2.5;

  TicketToaster();
  // Shows the notice, or keeps it up for another full period when it is already shown.
  void show();
  void hide();
};

}  // namespace lottamo

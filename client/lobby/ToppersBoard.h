#pragma once
// One page of the toppers window: a board of ranked players built from its list when the window
// opens. It keeps its scene fixtures (children named "null" and the ones it is told to keep),
// shows its message when the list is empty, and writes its sub-window to the reaction context.
#include <string>
#include <vector>

#include "client/records/MostBingoWinner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Link.h"
#include "engine/core/Prefab.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace lottamo {

class ToppersBoard : public engine::Component {
 public:
  static constexpr double kScrollToTopSeconds = 0.2;

  engine::Required<engine::GameObject> container{this, "container"};
  engine::Required<engine::GameObject> messageObject{this, "messageObject"};
  engine::Required<engine::Text> message{this, "message"};
  engine::Required<engine::ScrollRect> scroll{this, "scroll"};
  engine::Prefab entry;
  std::string messageText;
  std::vector<std::string> keep;  // children kept besides the "null" fixtures
  int subWindow = 0;
  bool ranked = false;  // entries show their rank

  ToppersBoard();
  void bind(const std::vector<MostBingoWinner>& list);
  void scrollToTop();
  void checkConnections(engine::WiringReport& report) const override;
};

}  // namespace lottamo

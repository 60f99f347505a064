#pragma once
// The side menu's first two entries: each closes the menu and brings its row of tiles (classic
// games, real-prize games) back to its first tile, where the next game is.
#include "client/panels/GamePanelManagement.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/ui/ScrollRect.h"

namespace lottamo {

class LobbyScreenMenuJumps : public engine::Component {
 public:
  static constexpr const char* kShowClassicGames = "showClassicGames";
  static constexpr const char* kShowRealGames = "showRealGames";

  engine::Required<engine::ScrollRect> classicRow{this, "classicRow"};
  engine::Required<engine::ScrollRect> realRow{this, "realRow"};
  engine::Required<GamePanelManagement> panels{this, "panels"};

  LobbyScreenMenuJumps();

  void showRow(engine::ScrollRect& row);
};

}  // namespace lottamo

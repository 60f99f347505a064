#pragma once
// The panels of players together and how a player opens them, for the panel table: a lobby with
// winners, toppers and a chat, the toppers window, the three winner viewers with reactions, the
// full list of prize winners, yesterday's topper and the game page's sticker picker.
#include <vector>

#include "tests/look/PanelTable.h"

namespace looktest {

std::vector<Panel> socialPanels();

}  // namespace looktest

#pragma once
// Builds the objects of one lobby tile under a row, wired to its tile component. The scene calls
// it ten times per row and places each tile with the returned object's RectTransform (360x220 by
// default, the shape of the tile art); everything inside is laid out as fractions of the tile.
//
// Classic tile (gameType 0): the returned object carries NormalPrizeItem, the background Image
// ("tile_classic") and the Button. Children:
//   "Prize", "Sponsor"    the prize and sponsor pictures shown in turn (Sponsor starts hidden)
//   "Time", "Date"        local start time and date
//   "PlayersLabel", "Players"   caption and player count
//   "TicketsLabel", "Tickets"   caption and tickets bought
//   "Counter"             the countdown group: "Counter/Number", "Counter/Unit"
//   "Live"                shown while the game runs: "LIVE" ("Live/Text") with a blinking light
//   "CallBall"            the last call while the game runs: "CallBall/Letter",
//                         "CallBall/Number" and the five column balls "CallBall/Balls/B" ...
//                         "CallBall/Balls/O" (hidden)
// Real-prize tile (gameType 1): the returned object holds one child "Card" that carries
// RealPrizeItem, the background Image ("tile_realprize") and the Button; "Card" has the same
// children as above plus "TimeLeft", the start time shown beside the countdown.
#include <cstdint>
#include <string>

#include "client/lobby/NormalPrizeItem.h"
#include "client/lobby/RealPrizeItem.h"
#include "engine/core/World.h"

namespace lottamo {

inline constexpr const char* kClassicTileSprite = "tile_classic";
inline constexpr const char* kRealPrizeTileSprite = "tile_realprize";

// `gameLobbyWindow` is the lobby window whose visibility lets a real-prize tile write its date and
// time; a real-prize tile requires it, classic tiles ignore it.
engine::GameObject& buildGameTile(engine::World& world, engine::GameObject& parent,
                                  std::int32_t gameType, const std::string& name,
                                  engine::GameObject* gameLobbyWindow = nullptr);

// The tile component of a built tile, or null for the other kind.
NormalPrizeItem* normalPrizeItemOf(engine::GameObject& tile);
RealPrizeItem* realPrizeItemOf(engine::GameObject& tile);

}  // namespace lottamo

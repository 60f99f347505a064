#pragma once
// The three keys a scheduled game is known by, all built from its schedule id and its UTC game
// date text as received. Each key form has its own users, so they must never be mixed up.
#include <string>

#include "client/records/BingoGame.h"

namespace lottamo {

// Schedule id, ":", game date: player counts and the purchase panel.
std::string countKey(const std::string& scheduleId, const std::string& gameDate);
// Schedule id followed directly by game date: the lobby's tile maps and the current game id.
std::string tileKey(const std::string& scheduleId, const std::string& gameDate);
std::string tileKey(const BingoGame& game);
// Schedule id, "#", game date, "#", game time: bought-ticket counts kept on the device.
std::string ticketKey(const std::string& scheduleId, const std::string& gameDate,
                      const std::string& gameTime);

}  // namespace lottamo

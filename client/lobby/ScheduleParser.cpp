#include "client/lobby/ScheduleParser.h"

#include "client/lobby/RemainingTime.h"
#include "client/lobby/ScheduleKeys.h"
#include "client/records/Constants.h"
#include "client/records/ParseFailure.h"

namespace lottamo::ResultParser {

namespace {

Json parseArray(std::string_view text, const char* what) {
  if (text.empty())
    return Json::array();
  Json parsed = jsonread::parse(text);
  if (!parsed.is_array())
    throw ParseFailure(std::string(what) + " is not a JSON array");
  return parsed;
}

// A schedule id as text or a number, and a date as text.
template <JsonValue J>
bool namesItself(const J& game) {
  if (!game.is_object() || !game.contains("scheduleid") || !game.contains("gamedateutc"))
    return false;
  const auto& id = game["scheduleid"];
  const auto& date = game["gamedateutc"];
  return (id.is_string() || id.is_number()) && !jsonread::textOf(id).empty() && date.is_string() &&
         !jsonread::textOf(date).empty();
}

}  // namespace

UpcomingGames parseGamesUpTodate(std::string_view gamesData, std::int32_t gameType,
                                 double timeDifference, const engine::DeviceClock& clock,
                                 const Json& playerCountNode) {
  Json elements = parseArray(gamesData, "game list");
  UpcomingGames result;
  Json kept = Json::array();
  for (auto& element : elements) {
    BingoGame game(element, false, gameType, clock);
    if (hasStarted(game, timeDifference, clock))
      continue;
    auto key = countKey(game.schedule_id, game.date_string);
    if (jsonread::has(playerCountNode, key))
      game.no_of_players = jsonread::int32(playerCountNode, key);
    result.games.push_back(std::move(game));
    // The text keeps the counts as received; only the records carry the live ones.
    kept.push_back(std::move(element));
  }
  result.text = kept.dump();
  return result;
}

template <JsonValue J>
std::vector<BingoGame> parseOngoingGameList(const J& data, const engine::DeviceClock& clock) {
  if (!data.is_object() || !data.contains("data") || !data["data"].is_array())
    throw ParseFailure("running games without a \"data\" array");
  std::vector<BingoGame> games;
  for (auto& element : data["data"]) {
    // A running game names itself. A list with one that does not is not the server's list of
    // running games, and taking it would end the page of every game it leaves out.
    if (!namesItself(element))
      throw ParseFailure("a running game without its \"scheduleid\" and \"gamedateutc\"");
    bool real = jsonread::equalsNumber(element, "campaignid", Constants::CAMPAIGN_ID_REAL);
    games.emplace_back(element, true,
                       real ? Constants::TYPE_GAME_REAL : Constants::TYPE_GAME_NORMAL, clock);
  }
  return games;
}

template std::vector<BingoGame> parseOngoingGameList(const Json&, const engine::DeviceClock&);
template std::vector<BingoGame> parseOngoingGameList(const JsonView&, const engine::DeviceClock&);

}  // namespace lottamo::ResultParser
